// SPDX-License-Identifier: GPL-3.0-or-later
// The kept-emoji file reads back what was written, and nothing from a file that is damaged,
// foreign or written under another key.
#include "ui/theme/emoji_bitmap_file.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <functional>
#include <limits>

namespace hedgeloom {
namespace {

// Writes emoji pictures to bytes with encodeKeptEmoji and reads them back with decodeKeptEmoji,
// which needs the same key and gives either the whole content or nothing. sample() feeds the round
// trips; withIndex and oneEmoji lay out a file by hand, so that a single field can be spoiled
// while the rest stays valid. That layout has to match what the decoder reads, and the well-formed
// case among the spoiled ones shows that it does.
const QString kKey = QStringLiteral("test key");

QImage filled(QSize size, QColor color) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // fill() converts the colour to the premultiplied format: red 255 at alpha 128 is stored as red
  // 128.
  image.fill(color);
  return image;
}

KeptEmojiFile sample() {
  KeptEmojiFile kept;
  // Each emoji names its face by family, and one whose family is missing here is left out when the
  // file is written.
  kept.faces.insert("Emoji Face", QByteArray("head table one"));
  kept.faces.insert("Other Face", QByteArray("head table two"));
  // The glyph's own size, 136 x 128, and the picture's, 6 x 4, are separate fields and must both
  // come back.
  kept.emoji.push_back({"Emoji Face", 7, QSize(136, 128), QPointF(0, -118.5), 136,
                        filled(QSize(6, 4), QColor(255, 0, 0, 128))});
  // An odd width: its rows are not a multiple of the alignment.
  kept.emoji.push_back({"Other Face", 1234, QSize(9, 11), QPointF(-1.25, -10), 9.5,
                        filled(QSize(5, 6), QColor(0, 200, 0))});
  kept.emoji.push_back({"Emoji Face", 8, QSize(136, 128), QPointF(0, -118.5), 136,
                        filled(QSize(6, 4), QColor(0, 0, 255))});
  return kept;
}

TEST(EmojiBitmapFileTest, ReadsBackWhatWasWritten) {
  const KeptEmojiFile kept = sample();
  // Kept in a variable because the pictures read back lie inside these bytes, as the address
  // checks below require.
  const QByteArray bytes = encodeKeptEmoji(kKey, kept);
  const std::optional<KeptEmojiFile> read = decodeKeptEmoji(bytes, kKey);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->faces, kept.faces);
  ASSERT_EQ(read->emoji.size(), kept.emoji.size());
  for (size_t i = 0; i < kept.emoji.size(); ++i) {
    SCOPED_TRACE(i);
    const KeptEmoji& want = kept.emoji[i];
    const KeptEmoji& got = read->emoji[i];
    EXPECT_EQ(got.family, want.family);
    EXPECT_EQ(got.glyph, want.glyph);
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.offset, want.offset);
    EXPECT_EQ(got.advance, want.advance);
    EXPECT_EQ(got.image, want.image);
    // Read in place: the image's pixels are the file's bytes.
    EXPECT_GE(reinterpret_cast<const char*>(got.image.constBits()), bytes.constData());
    EXPECT_LT(reinterpret_cast<const char*>(got.image.constBits()),
              bytes.constData() + bytes.size());
  }
}

TEST(EmojiBitmapFileTest, LeavesOutWhatCannotBeReadBack) {
  KeptEmojiFile kept = sample();
  // Drops glyph 1234, which has lost its face; the null picture added next drops glyph 9. Of four
  // emoji, 7 and 8 remain, in their old order.
  kept.faces.remove("Other Face");
  kept.emoji.push_back({"Emoji Face", 9, QSize(136, 128), QPointF(), 136, QImage()});
  const std::optional<KeptEmojiFile> read = decodeKeptEmoji(encodeKeptEmoji(kKey, kept), kKey);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->emoji.size(), 2u);
  EXPECT_EQ(read->emoji[0].glyph, 7u);
  EXPECT_EQ(read->emoji[1].glyph, 8u);
}

TEST(EmojiBitmapFileTest, AnEmptyFileHoldsNoEmoji) {
  const std::optional<KeptEmojiFile> read = decodeKeptEmoji(encodeKeptEmoji(kKey, {}), kKey);
  // Holding nothing is a valid result, distinct from the nullopt of a file that cannot be read.
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->faces.isEmpty());
  EXPECT_TRUE(read->emoji.empty());
}

TEST(EmojiBitmapFileTest, NoPrefixOfAFileIsRead) {
  const QByteArray bytes = encodeKeptEmoji(kKey, sample());
  // Tries each length from nothing to one byte short, so cuts in the length field, the index and
  // the pictures are all covered.
  for (qsizetype size = 0; size < bytes.size(); ++size) {
    ASSERT_FALSE(decodeKeptEmoji(QByteArrayView(bytes.constData(), size), kKey)) << size;
  }
}

// An index in the file's layout; `write` puts its fields after the mark and version.
QByteArray withIndex(const std::function<void(QDataStream&)>& write, quint32 mark = 0x484C454D,
                     quint32 version = 1) {
  QByteArray index;
  QDataStream out(&index, QIODevice::WriteOnly);
  // The stream version fixes how strings, sizes and points are encoded, whatever Qt the test is
  // built with.
  out.setVersion(QDataStream::Qt_6_0);
  out << mark << version;
  write(out);
  QByteArray file(8, '\0');
  // The first eight bytes hold the length of the index alone, in big-endian order.
  qToBigEndian<quint64>(index.size(), file.data());
  file += index;
  // Pads to the next multiple of 16, where the pictures start: 44 bytes become 48.
  file.resize((file.size() + 15) / 16 * 16, '\0');
  file += QByteArray(4 * 4 * 4, '\x7f');  // room for one 4 x 4 image
  return file;
}

// One emoji of face 0, with the given fields.
std::function<void(QDataStream&)> oneEmoji(quint32 face, QSize size, QPointF offset, double advance,
                                           QSize imageSize, quint64 at) {
  // Captures by value, since the function runs after these parameters are gone.
  return [=](QDataStream& out) {
    out << kKey << quint32(1) << QString("Face") << QByteArray("id") << quint32(1);
    // The order of the fields is the format. The last one is the picture's place, counted from the
    // end of the padding.
    out << face << quint32(5) << size << offset << advance << imageSize << at;
  };
}

TEST(EmojiBitmapFileTest, AFileIsReadOnlyWhenEverythingIsInPlace) {
  const QSize four(4, 4);
  const QPointF origin(0, -3);
  const double inf = std::numeric_limits<double>::infinity();
  // The picture area holds 64 bytes, just enough for 4 x 4 pixels of 4 bytes. So 4 x 5 needs 80, a
  // 4 x 4 picture placed at 16 would end at 80, and place 4 is not a multiple of 16. The wrapping
  // place is 2^64 - 16: adding 64 gives 48, which would pass a plain check against the end.
  const struct {
    const char* what;
    QByteArray file;
    bool read;
  } cases[] = {
      {"a well-formed file", withIndex(oneEmoji(0, four, origin, 4, four, 0)), true},
      {"a foreign mark", withIndex(oneEmoji(0, four, origin, 4, four, 0), 0x89504E47), false},
      {"a later version", withIndex(oneEmoji(0, four, origin, 4, four, 0), 0x484C454D, 2), false},
      {"another key",
       withIndex([](QDataStream& out) { out << QString("other key") << quint32(0) << quint32(0); }),
       false},
      {"a face out of range", withIndex(oneEmoji(1, four, origin, 4, four, 0)), false},
      {"an image past the end", withIndex(oneEmoji(0, four, origin, 4, QSize(4, 5), 0)), false},
      {"an image placed past the end", withIndex(oneEmoji(0, four, origin, 4, four, 16)), false},
      {"an image placed out of line", withIndex(oneEmoji(0, four, origin, 4, four, 4)), false},
      {"an offset that would wrap around",
       withIndex(oneEmoji(0, four, origin, 4, four, ~quint64{0} - 15)), false},
      {"an empty image", withIndex(oneEmoji(0, four, origin, 4, QSize(0, 4), 0)), false},
      {"a giant image", withIndex(oneEmoji(0, four, origin, 4, QSize(100000, 100000), 0)), false},
      {"a negative size", withIndex(oneEmoji(0, QSize(-1, 4), origin, 4, four, 0)), false},
      {"an endless advance", withIndex(oneEmoji(0, four, origin, inf, four, 0)), false},
      {"an endless offset", withIndex(oneEmoji(0, four, QPointF(inf, 0), 4, four, 0)), false},
      {"more emoji claimed than written",
       withIndex([](QDataStream& out) { out << kKey << quint32(0) << quint32(3); }), false},
      {"a string longer than the file",
       withIndex([](QDataStream& out) { out << quint32(0x7ffffffe); }), false},
      {"a face named twice", withIndex([](QDataStream& out) {
         // Both entries are complete and no emoji follow, so the repeated name is the only thing
         // wrong.
         out << kKey << quint32(2) << QString("Face") << QByteArray("a") << QString("Face")
             << QByteArray("b") << quint32(0);
       }),
       false},
      {"bytes left in the index",
       withIndex([](QDataStream& out) { out << kKey << quint32(0) << quint32(0) << quint32(0); }),
       false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeKeptEmoji(c.file, kKey).has_value(), c.read) << c.what;
  }
  QByteArray longer = withIndex(oneEmoji(0, four, origin, 4, four, 0));
  // The length now counts the whole file, its own eight bytes included, so the index would end
  // eight bytes past the end.
  qToBigEndian<quint64>(longer.size(), longer.data());
  EXPECT_FALSE(decodeKeptEmoji(longer, kKey)) << "an index longer than the file";
}

}  // namespace
}  // namespace hedgeloom
