// SPDX-License-Identifier: GPL-3.0-or-later
// The stealth theme: colours, text styles, fonts and tooltip behaviour.
#include "ui/theme/stealth_theme.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QToolTip>
#include <QWidget>
#include <cmath>

#include "core/models/log_kind.h"
#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/theme_fade.h"
#include "ui/theme/theme_tip.h"

namespace hedgeloom {

namespace {

// clang-format off
// The font files installed with the system packages (the weights the screens use) and the
// family each one holds.
struct FontFile {
  const char* path;
  const char* family;
};
constexpr FontFile kFontFiles[] = {
    {"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf",  "JetBrains Mono"},
    {"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Medium.ttf",   "JetBrains Mono"},
    {"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-SemiBold.ttf", "JetBrains Mono"},
    {"/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Bold.ttf",     "JetBrains Mono"},
    {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",                   "Noto Color Emoji"},
};

struct KindColor {
  std::string_view kind;
  QColor color;
};
constexpr KindColor kLogColors[] = {
    {LogKind::success, palette::green},
    {LogKind::error,   palette::red},
    {LogKind::warning, palette::yellow},
    {LogKind::system,  palette::blue},
    {LogKind::cmd,     palette::bright},
};

struct MoodLook {
  std::string_view mood;
  QColor color;
  double opacity;
  bool ring;
};
constexpr MoodLook kMoodLooks[] = {
    {"blessed",   palette::yellow, 0.90, true},
    {"fresh",     palette::green,  0.55, false},
    {"tired",     palette::amber,  0.80, false},
    {"exhausted", palette::red,    0.88, false},
};
// clang-format on

const QStringList& emojiFallbacks() {
  static const QStringList families = {"Segoe UI Emoji", "Apple Color Emoji", "Noto Color Emoji",
                                       "Android Emoji"};
  return families;
}

// Fusion with the tooltip delay of the theme.
class StealthStyle : public QProxyStyle {
 public:
  StealthStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return kTooltipDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Shows every widget tooltip in the theme's own tip window, for the theme's fixed time.
class TooltipTiming : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    ThemeTip::showText(help->globalPos(), widget->toolTip(), widget);
    return true;
  }
};

}  // namespace

QColor withOpacity(QColor color, double opacity) {
  color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
  return color;
}

QStringList monoFamilies() {
  // "JetBrainsMono" is the name the game asks for; the installed family is "JetBrains Mono".
  QStringList families = {"JetBrainsMono", "JetBrains Mono"};
  families += emojiFallbacks();
  families += "monospace";
  return families;
}

QStringList emojiFamilies() {
  QStringList families = {"Noto Color Emoji"};
  families += emojiFallbacks();
  families += "monospace";
  families.removeDuplicates();
  return families;
}

QFont TextStyle::font() const {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::Monospace);
  // No ligatures, as in a terminal, and Latin text laid out straight from the character map
  // instead of through JetBrains Mono's long substitution tables. Joined emoji need shaping:
  // text is laid out in layoutFont(font, text).
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}

QFont layoutFont(const QFont& font, const QString& text) {
  if (!(font.styleStrategy() & QFont::PreferNoShaping) || !hasJoinedEmoji(text)) return font;
  QFont shaped = font;
  shaped.setStyleStrategy(
      static_cast<QFont::StyleStrategy>(font.styleStrategy() & ~QFont::PreferNoShaping));
  return shaped;
}

TextStyle monoStyle(const MonoStyleOptions& options) {
  TextStyle style;
  if (options.color) style.color = *options.color;
  if (options.height) style.height = *options.height;
  if (options.size) style.size = *options.size;
  if (options.weight) style.weight = *options.weight;
  return style;
}

TextStyle logLineStyle(QColor color) {
  return monoStyle({.color = color, .height = 1.4, .size = 12});
}

QColor logColor(std::string_view kind) {
  for (const KindColor& entry : kLogColors) {
    if (entry.kind == kind) return entry.color;
  }
  return palette::dim;
}

TextStyle emojiStyle(double size) {
  TextStyle style;
  style.color = Qt::white;
  style.size = size;
  style.height = 1.0;
  style.families = emojiFamilies();
  return style;
}

MoodPip moodPip(std::string_view moodId, double diameter) {
  for (const MoodLook& look : kMoodLooks) {
    if (look.mood != moodId) continue;
    MoodPip pip{diameter, withOpacity(look.color, look.opacity), std::nullopt};
    if (look.ring) pip.ring = withOpacity(look.color, 0.5);
    return pip;
  }
  return MoodPip{diameter, withOpacity(palette::faint, 0.65), std::nullopt};
}

void MoodPip::paint(QPainter& painter, QPointF topLeft) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(topLeft, QSizeF(diameter, diameter));
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(box);
  if (ring) {
    // The ring lies inside the circle, like a border.
    painter.setPen(QPen(*ring, ringWidth));
    painter.setBrush(Qt::NoBrush);
    const double inset = ringWidth / 2;
    painter.drawEllipse(box.adjusted(inset, inset, -inset, -inset));
  }
  painter.restore();
}

int registerThemeFonts() {
  // Reading a font file costs start-up time; the desktop's font configuration usually has them.
  const QStringList known = QFontDatabase::families();
  int registered = 0;
  for (const FontFile& file : kFontFiles) {
    if (known.contains(QString::fromUtf8(file.family)) || !QFile::exists(file.path)) continue;
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(file.path)) >= 0) ++registered;
  }
  return registered;
}

QPalette stealthPalette() {
  QPalette colors;
  colors.setColor(QPalette::Window, palette::background);
  colors.setColor(QPalette::WindowText, palette::body);
  colors.setColor(QPalette::Base, palette::field);
  colors.setColor(QPalette::AlternateBase, palette::background);
  colors.setColor(QPalette::Text, palette::bright);
  colors.setColor(QPalette::PlaceholderText, palette::faint);
  colors.setColor(QPalette::Button, palette::background);
  colors.setColor(QPalette::ButtonText, palette::body);
  colors.setColor(QPalette::BrightText, palette::bright);
  colors.setColor(QPalette::Highlight, withOpacity(palette::green, 0.35));
  colors.setColor(QPalette::HighlightedText, palette::bright);
  colors.setColor(QPalette::Link, palette::blue);
  colors.setColor(QPalette::ToolTipBase, palette::tooltip);
  colors.setColor(QPalette::ToolTipText, palette::bright);
  return colors;
}

void installStealthTheme(QApplication& app) {
  // Marks the application once the theme is in; a second install only fades to its colours.
  static constexpr const char* kInstalled = "hedgeloomThemeInstalled";
  if (app.property(kInstalled).toBool()) {
    fadePaletteTo(app, stealthPalette());
    return;
  }
  app.setProperty(kInstalled, true);
  app.setStyle(new StealthStyle);
  app.setPalette(stealthPalette());
  app.setFont(monoStyle().font());
  // The prompt paints and blinks its own green caret; Qt's would keep repainting an idle window.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  app.installEventFilter(new TooltipTiming(&app));
  // Any tip Qt shows on its own (none of the screens asks it to) still looks dark.
  QToolTip::setPalette(stealthPalette());
  QToolTip::setFont(monoStyle({.size = ThemeTip::kTextSize}).font());
}

}  // namespace hedgeloom
