// SPDX-License-Identifier: GPL-3.0-or-later
// The palette cross-fade: one animation at a time, mixing every colour role.
#include "ui/theme/theme_fade.h"

#include <QApplication>
#include <QPointer>
#include <QVariantAnimation>

namespace hedgeloom {

namespace {

// Each channel moves in a straight line from `from` to `to`, alpha included: red 0.2 and 0.6 at t
// = 0.25 give 0.3. Both colours become RGB first, so that one kept as HSV is mixed by the same
// channels. `t` is not clamped here.
QColor mix(const QColor& from, const QColor& to, double t) {
  auto channel = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
  const QColor a = from.toRgb();
  const QColor b = to.toRgb();
  return QColor::fromRgbF(channel(a.redF(), b.redF()), channel(a.greenF(), b.greenF()),
                          channel(a.blueF(), b.blueF()), channel(a.alphaF(), b.alphaF()));
}

}  // namespace

QPalette blendPalettes(const QPalette& from, const QPalette& to, double t) {
  QPalette mixed = to;
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      const auto colorRole = static_cast<QPalette::ColorRole>(role);
      // NoRole has a number within the loop's range but stands for no colour.
      if (colorRole == QPalette::NoRole) continue;
      mixed.setColor(group, colorRole,
                     mix(from.color(group, colorRole), to.color(group, colorRole), t));
    }
  }
  return mixed;
}

QVariantAnimation* fadePaletteTo(QApplication& app, const QPalette& target) {
  static QPointer<QVariantAnimation> running;
  // Stopping leaves the palette at its last mixed colours, which the new fade then reads as its
  // start, so an interrupted fade goes on without a jump.
  if (running) running->stop();

  auto* fade = new QVariantAnimation(&app);
  fade->setDuration(kThemeAnimationMs);
  fade->setStartValue(0.0);
  fade->setEndValue(1.0);
  const QPalette from = QApplication::palette();
  QObject::connect(fade, &QVariantAnimation::valueChanged, fade, [from, target](const QVariant& t) {
    const double at = t.toDouble();
    // The last step sets `target` itself, not a blend, so no rounding is left in the final
    // colours.
    QApplication::setPalette(at >= 1 ? target : blendPalettes(from, target, at));
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  running = fade;
  return fade;
}

}  // namespace hedgeloom
