// SPDX-License-Identifier: GPL-3.0-or-later
// The theme's tooltip: a dark rounded box with a soft shadow, shown one at a time near the pointer.
#pragma once

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace hedgeloom {

class ThemeTip : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPaddingX = 8;
  static constexpr int kPaddingY = 6;
  static constexpr int kRadius = 5;
  static constexpr double kTextSize = 10;
  static constexpr double kLineHeight = 1.45;
  static constexpr int kShadowBlur = 14;
  static constexpr int kShadowOffsetY = 4;
  static constexpr double kShadowOpacity = 0.45;
  // Where the box's top-left corner goes from the pointer when shown below it.
  static constexpr QPoint kPointerOffset{2, 16};

  enum class Placement {
    belowPointer,  // the box's top-left corner just below and right of `anchor`
    aboveCentred,  // the box's bottom edge on `anchor`, centred on it
  };

  // Shows `text` (lines split at line breaks) for `owner` near `anchor` (global coordinates),
  // kept on the screen, replacing any tip that is shown. The tip hides after kTooltipShowMs, when
  // the pointer leaves `owner` (or `area`, in `owner` coordinates, when it is not empty), on a
  // click, a key or the wheel, and when `owner` is hidden or destroyed. An empty text hides it.
  static void showText(QPoint anchor, const QString& text, QWidget* owner, QRect area = {},
                       Placement placement = Placement::belowPointer);
  static void hideText();
  // The tip on the screen, or nullptr.
  static ThemeTip* shown();

  const QString& text() const { return text_; }
  // The box in widget coordinates; around it is room for the shadow.
  QRect boxRect() const;
  // Whether the tip is drawn with its translucent shadow (a compositor ran when it was made), or
  // opaque with a one-pixel border.
  bool composited() const { return composited_; }
  // Hides the tip when it runs out.
  const QTimer& hideTimer() const { return hideTimer_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ThemeTip(bool composited);
  static ThemeTip& instance();

  void setText(const QString& text);
  void place(QPoint anchor, Placement placement);
  void dismiss();
  const QImage& shadow();
  // Room around the box for the shadow, none without a compositor.
  QMargins margins() const;
  void paintShadowedBox(QPainter& painter, const QRectF& box);

  QString text_;
  QStringList lines_;
  QSize boxSize_;
  QPointer<QWidget> owner_;
  QRect area_;
  QTimer hideTimer_;
  QImage shadow_;  // for the current size
  bool composited_ = true;
};

}  // namespace hedgeloom
