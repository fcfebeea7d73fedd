// SPDX-License-Identifier: GPL-3.0-or-later
// Every emoji the game can show is drawn in colour through the window's text path, also where a
// text font the window asks for first has a glyph for it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <map>
#include <string>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/shops.h"
#include "core/content/soils.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/messages.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {
namespace {

// Whether the colour emoji font has a glyph for `c`.
bool inEmojiFont(char32_t c) {
  static const QRawFont face = [] {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(32);
    return QRawFont::fromFont(font);
  }();
  return c >= 0x2000 && face.supportsCharacter(c);
}

// The emoji in `text`, each with the selector and joined parts that follow it, keyed by the
// emoji, with a place where it comes from.
void collectEmoji(std::string_view text, const std::string& from,
                  std::map<QString, std::string>& found) {
  const QList<uint> chars = QString::fromUtf8(text.data(), text.size()).toUcs4();
  for (qsizetype i = 0; i < chars.size(); ++i) {
    if (!inEmojiFont(chars[i])) continue;
    QList<uint> emoji{chars[i]};
    while (i + 1 < chars.size() && (chars[i + 1] == 0xFE0F || chars[i + 1] == 0x20E3 ||
                                    (chars[i + 1] >= 0x1F3FB && chars[i + 1] <= 0x1F3FF) ||
                                    (chars[i + 1] == 0x200D && i + 2 < chars.size()))) {
      emoji.push_back(chars[++i]);
      if (emoji.back() == 0x200D) emoji.push_back(chars[++i]);
    }
    found.emplace(QString::fromUcs4(reinterpret_cast<const char32_t*>(emoji.data()), emoji.size()),
                  from);
  }
}

// Every emoji of the content tables, both message catalogs, and the window's own chips.
std::map<QString, std::string> gameEmoji() {
  std::map<QString, std::string> found;
  for (const auto& [id, def] : plants()) collectEmoji(def.emoji, "plant " + id, found);
  for (const auto& [id, def] : items()) collectEmoji(def.emoji, "item " + id, found);
  for (const auto& [id, def] : recipes()) collectEmoji(def.emoji, "recipe " + id, found);
  for (const auto& [id, def] : upgrades()) collectEmoji(def.emoji, "upgrade " + id, found);
  for (const auto& [id, def] : weatherDefs()) collectEmoji(def.emoji, "weather " + id, found);
  for (const auto& [id, def] : soilDefs()) collectEmoji(def.emoji, "soil " + id, found);
  for (const auto& [id, def] : soilMoods()) collectEmoji(def.emoji, "mood " + id, found);
  for (const auto& [id, def] : obstacles()) collectEmoji(def.emoji, "obstacle " + id, found);
  for (const auto* shop : {&plantShop(), &toolShop(), &buyShop()}) {
    for (const auto& [id, entry] : *shop) collectEmoji(entry.emoji, "shop " + id, found);
  }
  for (const auto& entry : englishMessages()) {
    collectEmoji(entry.text, "message " + std::string(entry.key), found);
  }
  for (const auto& entry : polishMessages()) {
    collectEmoji(entry.text, "message pl " + std::string(entry.key), found);
  }
  for (const EntityCatalog* catalog : {&englishEntityCatalog(), &polishEntityCatalog()}) {
    for (const TextTable* table :
         {&catalog->plantNames, &catalog->recipeNames, &catalog->itemNames, &catalog->upgradeNames,
          &catalog->soilNames, &catalog->moodNames, &catalog->obstacleNames, &catalog->weatherNames,
          &catalog->weatherBlurbs, &catalog->soilBlurbs, &catalog->moodBlurbs, &catalog->itemBlurbs,
          &catalog->upgradeBlurbs, &catalog->recipeFlavorBlurbs}) {
      for (const auto& [key, text] : *table) collectEmoji(text, "name " + std::string(key), found);
    }
  }
  // What the window adds itself: the status line's chips, the plot tiles' marks, the counter's
  // customers (joined: farmer, cook, bearded man, their joiners spelled out) and the unknown
  // weather.
  for (const char* chip : {"🧺", "🍽️", "🐛", "🍳", "🔔", "✋", "💣", "⚠", "🤝", "🐝", "❓",
                           "🕵️", "\U0001F468\u200D\U0001F33E", "\U0001F469\u200D\U0001F373",
                           "\U0001F9D4\u200D\u2642\uFE0F"}) {
    collectEmoji(chip, std::string("chip ") + chip, found);
  }
  return found;
}

// The colour emoji font alone at `pixelSize`, shaped as Qt shapes by default: the application's
// font, which a plain QFont starts from, skips shaping, and so would leave joined sequences apart.
QFont emojiFontAlone(int pixelSize) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Color Emoji")});
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

// The inked part of `image` (anything not black), or an empty image.
QImage inked(const QImage& image) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) != 0) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink.isEmpty() ? QImage() : image.copy(ink);
}

// The average colour of `image`'s pixels.
QColor meanColor(const QImage& image) {
  qint64 red = 0;
  qint64 green = 0;
  qint64 blue = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      red += qRed(pixel);
      green += qGreen(pixel);
      blue += qBlue(pixel);
    }
  }
  const qint64 count = qint64{image.width()} * image.height();
  return QColor(int(red / count), int(green / count), int(blue / count));
}

TEST(EmojiPresentationTest, EveryGameEmojiIsDrawnFromTheEmojiFont) {
  const std::map<QString, std::string> all = gameEmoji();
  ASSERT_GT(all.size(), 60u);
  // The window's fonts at the sizes of the status line, the tiles and the log.
  const struct {
    const char* label;
    QFont font;
  } fonts[] = {
      {"monospace 10", monoStyle({.size = 10}).font()},
      {"monospace 12", monoStyle({.size = 12}).font()},
      {"emoji 13", emojiStyle(13).font()},
  };
  for (const auto& f : fonts) {
    // The same emoji drawn by Qt from the emoji font alone, with its selector.
    const QFont reference = emojiFontAlone(f.font.pixelSize());
    for (const auto& [emoji, from] : all) {
      SCOPED_TRACE(std::string(f.label) + ", " + emoji.toStdString() + " of " + from);
      QString selected = emoji;
      if (emoji.size() <= 2 && !emoji.endsWith(QChar(0xFE0F))) selected += QChar(0xFE0F);
      const auto drawn = [&](auto draw) {
        QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        draw(painter, QRectF(0, 0, 64, 48));
        painter.end();
        return inked(image);
      };
      // The window strips or keeps selectors as it likes: it is given the text as the game has it.
      const QImage window = drawn([&](QPainter& painter, const QRectF& box) {
        TextPainter(painter).draw(box, Qt::AlignCenter, emoji, f.font, Qt::magenta);
      });
      const QImage qt = drawn([&](QPainter& painter, const QRectF& box) {
        painter.setFont(reference);
        painter.setPen(Qt::magenta);
        painter.drawText(box, Qt::AlignCenter, selected);
      });
      ASSERT_FALSE(qt.isNull());
      ASSERT_FALSE(window.isNull());
      // A glyph of a text font has another size, and the pen's colour.
      EXPECT_LE(std::abs(window.width() - qt.width()), 2);
      EXPECT_LE(std::abs(window.height() - qt.height()), 2);
      const QColor windowMean = meanColor(window);
      const QColor qtMean = meanColor(qt);
      EXPECT_LE(std::abs(windowMean.red() - qtMean.red()), 24) << windowMean.name().toStdString();
      EXPECT_LE(std::abs(windowMean.green() - qtMean.green()), 24) << qtMean.name().toStdString();
      EXPECT_LE(std::abs(windowMean.blue() - qtMean.blue()), 24);
    }
  }
}

// Pixels that the magenta pen of the text cannot have made: a colour emoji's.
int offPenPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      count += qGreen(pixel) > 40 || std::abs(qRed(pixel) - qBlue(pixel)) > 40;
    }
  }
  return count;
}

// In a line of text (with spaces, which the window lays out as Qt does) every emoji is still
// drawn from the emoji font.
TEST(EmojiPresentationTest, AnEmojiInALineOfTextIsDrawnFromTheEmojiFont) {
  const QFont font = monoStyle({.size = 12}).font();
  const QFont reference = emojiFontAlone(12);
  for (const auto& [emoji, from] : gameEmoji()) {
    SCOPED_TRACE(emoji.toStdString() + " of " + from);
    const auto drawn = [&](auto draw) {
      QImage image(160, 24, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::black);
      QPainter painter(&image);
      draw(painter, QRectF(0, 0, 160, 24));
      painter.end();
      return image;
    };
    const int line = offPenPixels(drawn([&](QPainter& painter, const QRectF& box) {
      TextPainter(painter).draw(box, Qt::AlignLeft | Qt::AlignVCenter,
                                "clear " + emoji + " for 10$", font, Qt::magenta);
    }));
    const int alone = offPenPixels(drawn([&](QPainter& painter, const QRectF& box) {
      painter.setFont(reference);
      painter.setPen(Qt::magenta);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, emoji + QChar(0xFE0F));
    }));
    EXPECT_GT(alone, 0);
    EXPECT_GE(line, alone / 2);
  }
}

}  // namespace
}  // namespace hedgeloom
