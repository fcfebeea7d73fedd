// SPDX-License-Identifier: GPL-3.0-or-later
// The dark terminal look: palette, text styles, log and mood colours, fonts and tooltips.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QStringList>
#include <optional>
#include <string_view>

class QApplication;
class QPainter;

namespace hedgeloom {

// Colours by role; the views name them by these roles.
namespace palette {
inline constexpr QColor background{0x0F, 0x12, 0x16};
inline constexpr QColor panel{0x08, 0x0A, 0x0D, 128};
inline constexpr QColor field{0x0A, 0x0C, 0x0F};  // drawn at 65% or 70% opacity
inline constexpr QColor rule{0x8B, 0x94, 0x9E, 31};
inline constexpr QColor frame{0x8B, 0x94, 0x9E, 64};
inline constexpr QColor bright{0xC9, 0xD1, 0xD9};
inline constexpr QColor body{0x8B, 0x94, 0x9E};
inline constexpr QColor dim{0x6E, 0x76, 0x81};
inline constexpr QColor faint{0x48, 0x4F, 0x58};
inline constexpr QColor header{0x3D, 0x44, 0x4D};
inline constexpr QColor green{0x7E, 0xE7, 0x87};
inline constexpr QColor blue{0x79, 0xC0, 0xFF};
inline constexpr QColor yellow{0xF2, 0xCC, 0x60};
inline constexpr QColor red{0xFF, 0x7B, 0x72};
inline constexpr QColor amber{0xE3, 0xB3, 0x41};
inline constexpr QColor tooltip{0x0C, 0x0F, 0x14, 245};
}  // namespace palette

// `color` with its alpha multiplied by `opacity` (0..1).
QColor withOpacity(QColor color, double opacity);

// Tooltips appear after the pointer rests this long and stay this long.
inline constexpr int kTooltipDelayMs = 350;
inline constexpr int kTooltipShowMs = 6000;

// Font families: the monospace face first, then colour emoji for the glyphs it lacks, then any
// monospace face the system has.
QStringList monoFamilies();
// Colour emoji first, with the same fallbacks.
QStringList emojiFamilies();

// A text style: what a painter needs to draw one kind of text.
struct TextStyle {
  QColor color = palette::body;
  double size = 13;      // pixels
  double height = 1.35;  // line height as a multiple of `size`
  int weight = 400;      // 100..900, 400 regular, 500 medium
  double letterSpacing = 0;
  QStringList families = monoFamilies();

  // The font, which skips shaping: lay text out in layoutFont(font, text).
  QFont font() const;
  // The height of one line of text in pixels.
  double lineHeight() const { return size * height; }
};

// Overrides for `monoStyle`; unset fields keep the defaults (body colour, 13 px, 1.35, 400).
struct MonoStyleOptions {
  std::optional<QColor> color = std::nullopt;
  std::optional<double> height = std::nullopt;
  std::optional<double> size = std::nullopt;
  std::optional<int> weight = std::nullopt;
};

// The font to lay `text` out in: `font` itself, or for text with joined emoji (customers, the
// cook upgrade), `font` with shaping, which alone puts them together.
QFont layoutFont(const QFont& font, const QString& text);

// The monospace text style every screen uses, e.g. monoStyle({.color = palette::green}).
TextStyle monoStyle(const MonoStyleOptions& options = {});
// A terminal log row: `color`, 12 px, line height 1.4.
TextStyle logLineStyle(QColor color);
// The colour of a log line of `kind`; unknown kinds read as "dim".
QColor logColor(std::string_view kind);
// Emoji shown on their own: white, `size` px, line height 1.0, colour emoji first.
TextStyle emojiStyle(double size);

// The little circle that shows a soil mood.
struct MoodPip {
  double diameter = 0;
  QColor fill;
  std::optional<QColor> ring;  // a 0.5 px outline, blessed soil only
  static constexpr double ringWidth = 0.5;

  void paint(QPainter& painter, QPointF topLeft) const;
};
MoodPip moodPip(std::string_view moodId, double diameter);

// Makes the bundled monospace and emoji font files known to Qt when the desktop's font
// configuration lacks their families, so the look does not depend on it. Returns how many files
// were registered; missing files are skipped.
int registerThemeFonts();

// The application palette of the theme.
QPalette stealthPalette();

// Installs the theme application-wide: style, palette, default font and the tooltip window and
// timing. Call after registerThemeFonts. Installing it again cross-fades the application palette
// to the theme's colours over kThemeAnimationMs (theme_fade.h) and changes nothing else.
void installStealthTheme(QApplication& app);

}  // namespace hedgeloom
