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

namespace hedgeloom {

namespace {

// clang-format off
// The font files installed with the system packages; the weights the screens use.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf",
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Medium.ttf",
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-SemiBold.ttf",
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

struct KindColor {
  std::string_view kind;
  QColor color;
};
constexpr KindColor kLogColors[] = {
    {"success", palette::green},
    {"error",   palette::red},
    {"warning", palette::yellow},
    {"system",  palette::blue},
    {"cmd",     palette::bright},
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

// Tooltip look; Qt styles tooltips only through a style sheet.
constexpr const char* kTooltipSheet =
    "QToolTip { color: #C9D1D9; background-color: rgba(12, 15, 20, 245);"
    " border: 1px solid rgba(139, 148, 158, 64); border-radius: 5px; padding: 6px 8px;"
    " font-family: \"JetBrainsMono\", \"JetBrains Mono\", monospace; font-size: 10px;"
    " font-weight: 400; }";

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

// Shows every plain widget tooltip for the theme's fixed time instead of Qt's length-based one.
class TooltipTiming : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty() || widget->toolTipDuration() > 0) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kTooltipShowMs);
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
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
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
  int registered = 0;
  for (const char* path : kFontFiles) {
    if (!QFile::exists(path)) continue;
    if (QFontDatabase::addApplicationFont(QString::fromUtf8(path)) >= 0) ++registered;
  }
  return registered;
}

void installStealthTheme(QApplication& app) {
  app.setStyle(new StealthStyle);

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
  app.setPalette(colors);

  app.setFont(monoStyle().font());
  // The prompt paints and blinks its own green caret; Qt's would keep repainting an idle window.
  QGuiApplication::styleHints()->setCursorFlashTime(0);
  app.setStyleSheet(kTooltipSheet);
  app.installEventFilter(new TooltipTiming(&app));
}

}  // namespace hedgeloom
