// SPDX-License-Identifier: GPL-3.0-or-later
// The theme: log colours, mood pips, text style defaults, fonts and tooltip timing.
#include "ui/theme/stealth_theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace hedgeloom {
namespace {

// Compares the theme's colours, mood pips and text styles with literal values, then checks what Qt
// makes of the resulting fonts. Most checks call a lookup or style function and read the returned
// value; the pip is also painted and its pixels read. The font tests depend on the installed font
// faces, since they look at the matched family and at laid out widths. The last test reads the
// application's palette, font and style without setting them, so the theme must be installed
// before it runs.
TEST(LogColorTest, GivesEachKindItsColourAndDimToAnythingElse) {
  struct Case {
    const char* kind;
    QColor color;
  };
  // A misspelt, an empty and a capitalised kind all give the dim colour: names are matched
  // exactly, case included.
  const Case cases[] = {
      {"success", QColor(0x7E, 0xE7, 0x87)}, {"error", QColor(0xFF, 0x7B, 0x72)},
      {"warning", QColor(0xF2, 0xCC, 0x60)}, {"system", QColor(0x79, 0xC0, 0xFF)},
      {"cmd", QColor(0xC9, 0xD1, 0xD9)},     {"dim", QColor(0x6E, 0x76, 0x81)},
      {"sucess", QColor(0x6E, 0x76, 0x81)},  {"", QColor(0x6E, 0x76, 0x81)},
      {"Error", QColor(0x6E, 0x76, 0x81)},
  };
  for (const Case& c : cases) EXPECT_EQ(logColor(c.kind), c.color) << "kind '" << c.kind << "'";
}

TEST(MoodPipTest, ColoursEachMoodAndRingsOnlyBlessedSoil) {
  struct Case {
    const char* mood;
    QColor color;
    double opacity;
    bool ring;
  };
  // An empty mood gets the same look as soggy soil, and no ring.
  const Case cases[] = {
      {"blessed", palette::yellow, 0.90, true}, {"fresh", palette::green, 0.55, false},
      {"tired", palette::amber, 0.80, false},   {"exhausted", palette::red, 0.88, false},
      {"soggy", palette::faint, 0.65, false},   {"", palette::faint, 0.65, false},
  };
  for (const Case& c : cases) {
    const MoodPip pip = moodPip(c.mood, 7);
    EXPECT_EQ(pip.diameter, 7) << c.mood;
    // rgb() leaves the opacity out, so the colour is compared here and the alpha on its own below.
    EXPECT_EQ(pip.fill.rgb(), c.color.rgb()) << c.mood;
    // The tolerance leaves room for alpha held in steps of 1/255, where 0.55 becomes 140/255,
    // about 0.549.
    EXPECT_NEAR(pip.fill.alphaF(), c.opacity, 0.005) << c.mood;
    EXPECT_EQ(pip.ring.has_value(), c.ring) << c.mood;
  }
  const MoodPip blessed = moodPip("blessed", 7);
  // Stops the test here if there is no ring, because the lines below dereference the optional.
  ASSERT_TRUE(blessed.ring);
  EXPECT_EQ(blessed.ring->rgb(), palette::yellow.rgb());
  EXPECT_NEAR(blessed.ring->alphaF(), 0.5, 0.005);
}

TEST(MoodPipTest, PaintsAFilledCircleOfItsDiameter) {
  QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    // The point is the top left of the pip's box, not its centre: a diameter of 10 spans 5 to 15,
    // with the centre at (10, 10).
    moodPip("fresh", 10).paint(painter, QPointF(5, 5));
  }
  // The fresh pip has an opacity of 0.55, an alpha of about 140, so a full 255 is not to be
  // expected.
  EXPECT_GT(qAlpha(image.pixel(10, 10)), 100) << "centre is filled";
  EXPECT_EQ(qAlpha(image.pixel(3, 10)), 0) << "left of the circle";
  EXPECT_EQ(qAlpha(image.pixel(16, 10)), 0) << "right of the circle";
  EXPECT_EQ(qAlpha(image.pixel(5, 5)), 0) << "the corner of its box is outside the circle";
}

TEST(TextStyleTest, MonoStyleDefaultsAndOverrides) {
  const TextStyle plain = monoStyle();
  EXPECT_EQ(plain.color, palette::body);
  EXPECT_EQ(plain.size, 13);
  EXPECT_EQ(plain.height, 1.35);
  EXPECT_EQ(plain.weight, 400);
  EXPECT_EQ(plain.families.value(0), "JetBrainsMono");

  const TextStyle money = monoStyle({.color = palette::green, .size = 10, .weight = 500});
  EXPECT_EQ(money.color, palette::green);
  EXPECT_EQ(money.size, 10);
  EXPECT_EQ(money.height, 1.35) << "unset options keep their default";
  EXPECT_EQ(money.weight, 500);

  const TextStyle row = logLineStyle(palette::red);
  EXPECT_EQ(row.color, palette::red);
  EXPECT_EQ(row.size, 12);
  // The line height is the size times the height factor: 12 * 1.4 = 16.8.
  EXPECT_DOUBLE_EQ(row.lineHeight(), 12 * 1.4);

  const TextStyle emoji = emojiStyle(18);
  EXPECT_EQ(emoji.color, QColor(Qt::white));
  EXPECT_EQ(emoji.size, 18);
  EXPECT_EQ(emoji.height, 1.0);
  EXPECT_EQ(emoji.families.value(0), "Noto Color Emoji");
}

TEST(ThemeFontsTest, TheGameFamilyResolvesToTheInstalledFaces) {
  const QFont mono = monoStyle().font();
  EXPECT_EQ(mono.pixelSize(), 13);
  // QFontInfo tells which font was really matched, whereas QFont would only repeat the requested
  // name.
  EXPECT_EQ(QFontInfo(mono).family(), "JetBrains Mono")
      << "\"JetBrainsMono\" falls back to the installed family";
  EXPECT_TRUE(QFontInfo(mono).fixedPitch());
  EXPECT_EQ(QFontInfo(emojiStyle(16).font()).family(), "Noto Color Emoji");
  EXPECT_EQ(QFontInfo(monoStyle({.weight = 500}).font()).weight(), 500);
}

// Customers and the cook's upgrade are joiner sequences, which only shaping puts together: the
// theme's fonts skip shaping, and the font text is laid out in shapes it when it holds one.
TEST(ThemeFontsTest, JoinedEmojiAreLaidOutAsOne) {
  const auto width = [](const QFont& font, const QString& text) {
    QTextLayout layout(text, layoutFont(font, text));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the text never wraps, so the one line created holds all of it and its
    // natural width is the width of the whole text.
    line.setLineWidth(1e6);
    layout.endLayout();
    return line.naturalTextWidth();
  };
  const QString bearded = QString::fromUcs4(U"\U0001F9D4");
  const QString beardedMan = QString::fromUcs4(U"\U0001F9D4\u200D\u2642\uFE0F");
  const QString cook = QString::fromUcs4(U"\U0001F469\u200D\U0001F373");
  for (const QFont& font : {monoStyle().font(), emojiStyle(24).font()}) {
    SCOPED_TRACE(font.family().toStdString());
    EXPECT_DOUBLE_EQ(width(font, beardedMan), width(font, bearded));
    // The cook is measured against a different emoji, which relies on both glyphs having the same
    // advance.
    EXPECT_DOUBLE_EQ(width(font, cook), width(font, bearded));
    // With letters around it the joined emoji must still take one place, and the text after it
    // must not shift.
    EXPECT_DOUBLE_EQ(width(font, "served " + cook + " 12$"),
                     width(font, "served " + bearded + " 12$"));
    // Anything else is laid out without shaping, in the font as it is.
    EXPECT_EQ(layoutFont(font, "Carrot ×12 · 🥕 🌤"), font);
    EXPECT_TRUE(font.styleStrategy() & QFont::PreferNoShaping);
  }
}

TEST(ThemeTest, InstallsPaletteFontAndTooltipDelay) {
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), palette::background);
  EXPECT_EQ(QApplication::palette().color(QPalette::ToolTipText), palette::bright);
  EXPECT_EQ(QApplication::font().pixelSize(), 13);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 350);
}

}  // namespace
}  // namespace hedgeloom
