// SPDX-License-Identifier: GPL-3.0-or-later
// Emoji drawn from decoded bitmaps are measured and placed as Qt measures and draws them.
#include "ui/theme/emoji_bitmaps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QThreadPool>

#include <functional>
#include <memory>

#include "ui/theme/emoji_bitmap_file.h"
#include "ui/theme/image_diff.h"
#include "ui/theme/paint_caches.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {
namespace {

// Checks emoji drawing against Qt's own result on offscreen images. A font and a text go through
// emojiLine, which gives a measured line or nothing, and drawEmojiLine paints that line; wrapped
// text goes through drawTextLayout instead. The KeptEmojiTest cases add a file on disk: a test
// sets its path, draws so that bitmaps are read or decoded, saves, waits for the thread pool and
// decodes the file again. Decoded bitmaps outlive a test, so those cases depend on which emoji
// were drawn before.
struct Layout {
  qreal ascent = 0;
  qreal descent = 0;
  qreal advance = 0;
};

// Creates a single line, so the text must fit on it: the width of 1e6 is far beyond the test
// strings and keeps Qt from wrapping them.
Layout qtLayout(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  // naturalTextWidth is the width the text takes up; width() would give back the 1e6 set above.
  return {line.ascent(), line.descent(), line.naturalTextWidth()};
}

// Pixels with ink (anything not transparent).
int inked(const QImage& image) {
  // The comparison adds 1 or 0, so a faint antialiased edge counts as much as a solid pixel. The
  // image must start transparent, or its background is counted too.
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
  }
  return count;
}

// A line qualifies or is refused as a whole. A symbol from another face passes next to emoji but
// not alone, and "🥕x" passes while "🥕 x" fails because of the space.
TEST(EmojiBitmapsTest, OnlyLinesOfLoneColourEmojiQualify) {
  const QFont mono = monoStyle({.size = 10}).font();
  const QFont emoji = emojiStyle(13).font();
  const struct {
    const char* label;
    QFont font;
    QString text;
    bool qualifies;
  } cases[] = {
      {"one emoji in the monospace font", mono, "🥕", true},
      {"one emoji in the emoji font", emoji, "🧺", true},
      {"two emoji", mono, "🐝🤝", true},
      {"an emoji presentation symbol", emoji, "✋", true},
      {"an emoji with its selector", mono, "🌤️", true},
      {"a symbol of another face before emoji", mono, "✦🤝🐝", true},
      {"text after an emoji", mono, "🥕x", true},
      {"a joined emoji", mono, "👨‍🍳", false},
      {"a skin tone", mono, "👍🏽", false},
      {"a flag", mono, "🇵🇱", false},
      {"a keycap", mono, "1️⃣", false},
      {"a selector after text", mono, "x️", false},
      {"a space", mono, "🥕 x", false},
      {"a symbol the monospace font has", mono, "✓", false},
      {"a symbol only another face has", mono, "✦", false},
      {"plain text", mono, "12", false},
      {"nothing", mono, "", false},
      {"bold", monoStyle({.size = 10, .weight = 700}).font(), "🥕", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(emojiLine(c.font, c.text).has_value(), c.qualifies);
  }
}

TEST(EmojiBitmapsTest, LinesMeasureAsQtLaysThemOut) {
  // Both font styles are tried, since the font asked for first affects the line's ascent and
  // descent as well as its glyphs.
  for (const bool emojiFirst : {false, true}) {
    for (const double size : {6.0, 9.0, 10.0, 13.0, 16.0, 24.0}) {
      for (const QString& text :
           {QStringLiteral("🥕"), QStringLiteral("🐝🤝🧺"), QStringLiteral("🌤️"),
            QStringLiteral("✦🤝🐝"), QStringLiteral("🧺12")}) {
        SCOPED_TRACE(
            QStringLiteral("%1 px %2 %3").arg(size).arg(emojiFirst).arg(text).toStdString());
        const QFont font = emojiFirst ? emojiStyle(size).font() : monoStyle({.size = size}).font();
        const std::optional<EmojiLine> line = emojiLine(font, text);
        // Stops the test here, because reading an empty optional below would be undefined.
        ASSERT_TRUE(line);
        const Layout expected = qtLayout(font, text);
        EXPECT_NEAR(line->ascent, expected.ascent, 0.01);
        EXPECT_NEAR(line->descent, expected.descent, 0.01);
        EXPECT_NEAR(line->advance, expected.advance, 0.01);
      }
    }
  }
}

// Each case is drawn twice with the same painter setup, once by Qt and once from the bitmaps.
// Fractional origins and scales put glyphs between pixels: {0.3, 8.6} at 1.75 lands at (0.525,
// 15.05).
TEST(EmojiBitmapsTest, LinesLookAsDrawnByQt) {
  const struct {
    const char* label;
    bool emojiFirst;
    double size;
    QString text;
    double scale;
    QPointF origin;
  } cases[] = {
      {"a crop on a tile", true, 13, "🥕", 1.0, {3, 14}},
      {"a seed at zoom 150", true, 16, "🧅", 1.5, {2, 16}},
      {"markers in a timer line", false, 6, "🤝🐝", 1.0, {4.5, 9.25}},
      {"weather at zoom 125", false, 10, "🧺", 1.25, {1.5, 11.2}},
      {"a large emoji", true, 24, "🐛", 1.75, {2, 26}},
      {"weather with its selector", false, 10, "🌤️", 1.0, {2, 12}},
      {"a seed with its selector", true, 16, "☘️", 1.25, {2.5, 15}},
      {"markers after a symbol", false, 6, "✦🤝🐝", 1.75, {0.3, 8.6}},
      {"a count after an emoji", false, 10, "🧺12", 1.0, {1, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QFont font =
        c.emojiFirst ? emojiStyle(c.size).font() : monoStyle({.size = c.size}).font();
    const std::optional<EmojiLine> line = emojiLine(font, c.text);
    ASSERT_TRUE(line);
    auto draw = [&](bool ours) {
      // The size sets how strict the last check is: 96 x 72 is 6912 pixels, so a share below 0.002
      // lets at most 13 of them differ.
      QImage image(96, 72, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
      // Set before drawing, so the origin is in unscaled units: {2, 16} at 1.5 puts the baseline
      // at (3, 24) in the image.
      painter.scale(c.scale, c.scale);
      if (ours) {
        // EXPECT and not ASSERT, as a fatal assertion returns without a value and this lambda
        // returns an image.
        EXPECT_TRUE(drawEmojiLine(painter, c.origin, *line, font, palette::faint));
      } else {
        painter.setFont(font);
        painter.setPen(palette::faint);
        painter.drawText(c.origin, c.text);
      }
      // The returned image is made before the local painter is destroyed, so painting has to be
      // finished by hand first.
      painter.end();
      return image;
    };
    const QImage qt = draw(false);
    const QImage ours = draw(true);
    // Without enough ink in Qt's picture, two blank images would pass the comparisons below.
    ASSERT_GT(inked(qt), 20);
    // The tolerance is an integer division: 215 inked pixels allow a difference of 21. The check
    // above guarantees at least 21 pixels, and so a tolerance of at least 2.
    EXPECT_NEAR(inked(ours), inked(qt), inked(qt) / 10);
    // The same pixels, give or take the scaling of a large emoji's finest detail.
    EXPECT_LT(differingShare(qt, ours, 40), 0.002);
  }
}

// Laid-out text (the log's rows, wrapped, with emoji between words and joined ones) drawn with
// the kept bitmaps looks as Qt draws the same layout, at every zoom; each emoji is decoded once
// however often the row is drawn.
TEST(EmojiBitmapsTest, LaidOutTextLooksAsDrawnByQtAndDecodesEachEmojiOnce) {
  const struct {
    const char* label;
    QString text;
    double scale;
    QPointF origin;
    int emoji;  // different colour emoji in the text, each decoded once
  } cases[] = {
      {"a planting line",
       "🥕 carrot planted on plot 3 · 🟫 loam, ✨ blessed",
       1.0,
       {4, 2},
       3},
      {"the same at zoom 125",
       "🥕 carrot planted on plot 3 · 🟫 loam, ✨ blessed",
       1.25,
       {4, 2},
       3},
      {"a customer at zoom 175", "👵 Barbara wants onion soup ×1 · 23$", 1.75, {4, 2.5}, 1},
      {"a joined face at zoom 150", "🧑‍🍳 the cook upgrade is yours", 1.5, {3.5, 2}, 1},
      {"a wrapped line",
       "🐛 pests on 4 · 🐛 pests on 5 · 🐛 pests on 6 · spray or shoo them",
       1.0,
       {4, 2},
       1},
      {"no emoji at all", "$ stats", 1.25, {4, 2}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew for each case, so the decode count starts over: the first two rows share their
    // text and both expect 3.
    PaintCaches caches(PaintCaches::Scope::current);
    const QFont font = monoStyle({.size = 11}).font();
    const std::unique_ptr<QTextLayout> layout = emojiTextLayout(c.text, font);
    layout->beginLayout();
    int lines = 0;
    // createLine gives an invalid line once the text is used up, which ends the loop.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      // Width and position are in layout units, before the painter's scale. At 1.75 a line takes
      // up to 315 pixels, which still fits the 400 pixel image with its offset.
      line.setLineWidth(180);
      // The counter goes up after use, so the lines sit at 0, 16, 32 and so on.
      line.setPosition(QPointF(0, 16 * lines++));
    }
    layout->endLayout();
    auto draw = [&](bool ours) {
      QImage image(400, 160, QImage::Format_ARGB32_Premultiplied);
      image.fill(palette::background);
      QPainter painter(&image);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                             QPainter::SmoothPixmapTransform);
      painter.scale(c.scale, c.scale);
      painter.setPen(palette::bright);
      if (ours) {
        // Both branches draw the same finished layout, so line breaks and positions cannot differ
        // and what remains is how the glyphs are painted.
        drawTextLayout(painter, *layout, c.origin);
      } else {
        layout->draw(&painter, c.origin);
      }
      painter.end();
      return image;
    };
    const QImage qt = draw(false);
    EXPECT_LT(differingShare(qt, draw(true), 40), 0.002);
    EXPECT_EQ(caches.emojiDecodes, c.emoji);
    // Three more draws must leave the count as it was; a higher one would mean that bitmaps are
    // decoded again on redraw.
    for (int i = 0; i < 3; ++i) draw(true);
    EXPECT_EQ(caches.emojiDecodes, c.emoji) << "drawn again";
  }
}

TEST(EmojiBitmapsTest, NothingIsDrawnLargerThanTheDecodedBitmap) {
  const QFont font = emojiStyle(24).font();
  const std::optional<EmojiLine> line = emojiLine(font, "🥕");
  ASSERT_TRUE(line);
  QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // At 8 times, the 24 px emoji would cover about 192 pixels, and the call must refuse by
  // returning false.
  painter.scale(8, 8);
  EXPECT_FALSE(drawEmojiLine(painter, {2, 30}, *line, font, Qt::white));
  // Clears the scale so that the rotation is tested alone. Size cannot be the reason for the
  // second refusal, as the same font is accepted at 1.75 in LinesLookAsDrawnByQt.
  painter.resetTransform();
  painter.rotate(30);
  EXPECT_FALSE(drawEmojiLine(painter, {2, 30}, *line, font, Qt::white));
  painter.end();
  // A refusal has to come before any painting, so neither call may leave a pixel behind.
  EXPECT_EQ(inked(image), 0);
}

TEST(EmojiBitmapsTest, OnlySelectorsAfterLoneEmojiAreDropped) {
  // Spelled as code points because the selector U+FE0F and the joiner U+200D cannot be seen in a
  // literal. The selector goes after a lone emoji, but stays next to a joiner, in a keycap, or
  // with no emoji before it.
  const struct {
    const char32_t* text;
    const char32_t* shown;
  } cases[] = {
      {U"\U0001F324\uFE0F Clear", U"\U0001F324 Clear"},
      {U"\u2618\uFE0F", U"\u2618"},
      {U"\U0001F324\uFE0F\U0001F327\uFE0F", U"\U0001F324\U0001F327"},
      {U"\U0001F9D4\u200D\u2642\uFE0F", U"\U0001F9D4\u200D\u2642\uFE0F"},
      {U"\u2764\uFE0F\u200D\U0001F525", U"\u2764\uFE0F\u200D\U0001F525"},
      {U"1\uFE0F\u20E3", U"1\uFE0F\u20E3"},
      {U"\uFE0F at the start", U"\uFE0F at the start"},
      {U"no selector \u00B7 \u2014", U"no selector \u00B7 \u2014"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withoutLoneEmojiSelectors(QString::fromUcs4(c.text)), QString::fromUcs4(c.shown));
  }
  // What is left is drawn the same.
  const QFont font = monoStyle({.size = 12}).font();
  // Font, pen, ground and baseline are fixed, so two pictures can differ through the text alone.
  const auto drawn = [&](const QString& text) {
    QImage image(160, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(2, 17), text);
    return image;
  };
  const QString weather = QString::fromUcs4(U"\U0001F324\uFE0F Clear 12");
  // Compared exactly, without a tolerance, since Qt draws both texts the same way and the selector
  // should leave no trace.
  EXPECT_EQ(drawn(withoutLoneEmojiSelectors(weather)), drawn(weather));
}

// The emoji drawn here are drawn by no other test: what is decoded stays in memory for the run.
class KeptEmojiTest : public ::testing::Test {
 protected:
  // The path is set through a free function and would outlast the test. TearDown runs before the
  // fixture's members are destroyed, so it is withdrawn before dir_ deletes the folder.
  void TearDown() override { keepEmojiBitmapsIn({}); }

  // `text` drawn at 24 px with the emoji face's kept file at `path`.
  static QImage drawn(const QString& path, const QString& text) {
    // Must come before the draw, which is when a bitmap is looked for in the file or decoded.
    keepEmojiBitmapsIn(path);
    const std::optional<EmojiLine> line = emojiLine(font(), text);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A line that does not qualify gives a blank image, so callers see a failed ink or colour
    // check instead of a read from an empty optional.
    if (!line) return image;
    QPainter painter(&image);
    // The baseline starts at (4, 30), so pixel (16, 20), which later tests sample, lies 12 right
    // of it and 10 above, inside a 24 px emoji.
    drawEmojiLine(painter, {4, 30}, *line, font(), Qt::white);
    return image;
  }

  static QFont font() { return emojiStyle(24).font(); }
  static QRawFont face() { return QRawFont::fromFont(font()); }
  // Kept emoji are found by glyph index and not by text. value(0) gives 0 if the face returns no
  // glyphs.
  static quint32 glyph(const QString& text) { return face().glyphIndexesForString(text).value(0); }

  // A kept file as read back: the images share `bytes`.
  struct Read {
    QByteArray bytes;
    std::optional<KeptEmojiFile> kept;
    // Reads `kept` without a check, so callers assert it first. The pointer leads into this Read
    // and is valid no longer than it.
    const KeptEmoji* find(const QString& text) const {
      for (const KeptEmoji& emoji : kept->emoji) {
        if (emoji.glyph == glyph(text)) return &emoji;
      }
      return nullptr;
    }
  };

  // Writes what was decoded to the kept file and reads it back.
  static Read saved(const QString& path) {
    saveEmojiBitmaps();
    // The save finishes on the global thread pool; reading the file without waiting could find the
    // old content or no file.
    QThreadPool::globalInstance()->waitForDone();
    Read read;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) read.bytes = file.readAll();
    read.kept = decodeKeptEmoji(read.bytes, emojiBitmapKey());
    return read;
  }

  static void write(const QString& path, const KeptEmojiFile& kept) {
    // QFile does not create missing folders, and some tests use a path inside "cache".
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Closed by its destructor on return, so the bytes are written out before the next draw reads
    // the path.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(encodeKeptEmoji(emojiBitmapKey(), kept));
  }

  // A new folder for each test, removed with all its files when the fixture is destroyed.
  QTemporaryDir dir_;
};

TEST_F(KeptEmojiTest, NewlyDecodedEmojiAreWrittenWithTheirFontsIdentity) {
  const QString path = dir_.filePath("cache/emoji-bitmaps");
  // The file already holds an emoji this run does not draw: it stays.
  KeptEmojiFile earlier;
  earlier.faces.insert(face().familyName(), face().fontTable("head"));
  // A plain blue picture that no decoded emoji would match, so finding it again shows that the old
  // entry was carried over and not decoded anew.
  QImage blue(4, 4, QImage::Format_ARGB32_Premultiplied);
  blue.fill(Qt::blue);
  earlier.emoji.push_back(
      {face().familyName(), glyph("🦭"), QSize(8, 8), QPointF(0, -8), 8, blue});
  write(path, earlier);

  // Drawing comes before saving, as it is what decodes the flamingo that the file should gain.
  ASSERT_GT(inked(drawn(path, "🦩")), 0);
  const Read read = saved(path);
  ASSERT_TRUE(read.kept);
  EXPECT_EQ(read.kept->faces.value(face().familyName()), face().fontTable("head"));
  const KeptEmoji* flamingo = read.find("🦩");
  ASSERT_NE(flamingo, nullptr);
  EXPECT_EQ(flamingo->family, face().familyName());
  EXPECT_FALSE(flamingo->image.isNull());
  EXPECT_FALSE(flamingo->size.isEmpty());
  const KeptEmoji* seal = read.find("🦭");
  ASSERT_NE(seal, nullptr);
  EXPECT_EQ(seal->image, blue);
}

// A regression: an emoji cache that was a named pipe hung the window at its first emoji (a black
// window deaf to SIGTERM, holding the save's lock). The cache is read and written as the save
// file is: a regular file only, never through a link, never waiting.
TEST_F(KeptEmojiTest, ACacheThatIsNoRegularFileIsNeitherReadNorWritten) {
  const struct {
    const char* label;
    const char* emoji;  // drawn by no other test
    std::function<bool(const std::string& path)> make;
  } cases[] = {
      {"a named pipe", "🦫",
       [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
      {"a link to a file elsewhere", "🦥",
       [](const std::string& path) {
         // Creates the target empty, so that any byte written through the link shows in its size
         // at the end.
         QFile elsewhere(QString::fromStdString(path + "-elsewhere"));
         return elsewhere.open(QIODevice::WriteOnly) &&
                ::symlink((path + "-elsewhere").c_str(), path.c_str()) == 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString path = dir_.filePath(QString("cache-") + c.label);
    ASSERT_TRUE(c.make(path.toStdString()));
    struct stat before {};
    // lstat looks at the link itself; stat would follow it and report the target's inode.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);

    // Opening a pipe to read normally blocks until something opens it to write, so a careless read
    // would hang the test here.
    EXPECT_GT(inked(drawn(path, QString::fromUtf8(c.emoji))), 0) << "drawn all the same";
    // The saved() helper cannot be used, because it opens the path to read and would itself block
    // on the pipe.
    saveEmojiBitmaps();
    QThreadPool::globalInstance()->waitForDone();

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    // A save that replaced the pipe or link with a new file would show up as another inode.
    EXPECT_EQ(after.st_ino, before.st_ino) << "left as it is";
    EXPECT_EQ(QFileInfo(path + "-elsewhere").size(), 0) << "nothing written through a link";
  }
}

TEST_F(KeptEmojiTest, TheFoldersMadeForTheFileAreTheUsersOnly) {
  // As on a first start: neither the cache folder nor the game's folder in it exists yet.
  const QString path = dir_.filePath("cache/hedgeloom/emoji-bitmaps");
  ASSERT_GT(inked(drawn(path, "🦩")), 0);
  ASSERT_TRUE(saved(path).kept);
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  for (const QString& folder : {dir_.filePath("cache"), dir_.filePath("cache/hedgeloom")}) {
    // Qt reports the current user's rights beside the owner's. Those are masked out, so any group
    // or other right left over makes the comparison fail.
    const QFile::Permissions mode =
        QFileInfo(folder).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(mode, ownerOnly) << folder.toStdString();
  }
}

TEST_F(KeptEmojiTest, TheFileStandsInForDecodingOnlyForTheSameFont) {
  // A red square in the kept file where the real bitmap would be, placed like a real one.
  const QString measured = dir_.filePath("measured");
  // Drawn and saved for real first, to get an entry whose size and placement the red square can
  // borrow.
  drawn(measured, "🦢");
  const Read real = saved(measured);
  ASSERT_TRUE(real.kept && !real.kept->emoji.empty());
  KeptEmoji red = real.kept->emoji.front();
  red.image = QImage(red.image.size(), QImage::Format_ARGB32_Premultiplied);
  red.image.fill(Qt::red);

  // Gives the red square the glyph of another emoji. Each file needs one not drawn yet, since a
  // bitmap already in memory would hide what the file does.
  const auto fileWith = [&](const QString& name, const QString& text, const QByteArray& identity) {
    KeptEmojiFile kept;
    kept.faces.insert(face().familyName(), identity);
    kept.emoji.push_back(red);
    kept.emoji.back().glyph = glyph(text);
    write(dir_.filePath(name), kept);
    return dir_.filePath(name);
  };
  // Red at this pixel shows that the picture came from the file, as the stored font header matches
  // the face's own.
  const QImage kept = drawn(fileWith("same", "🦚", face().fontTable("head")), "🦚");
  EXPECT_EQ(kept.pixelColor(16, 20), QColor(Qt::red));

  const QImage decoded = drawn(fileWith("other", "🦜", "another font's header"), "🦜");
  // Needed beside the colour check, because a blank image is not red either.
  EXPECT_GT(inked(decoded), 0);
  EXPECT_NE(decoded.pixelColor(16, 20), QColor(Qt::red));
}

TEST_F(KeptEmojiTest, ADamagedFileIsDecodedAround) {
  QFile file(dir_.filePath("damaged"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1000, '\xff'));
  // Closed before the draw, so that the junk is in the file and not still in QFile's buffer.
  file.close();
  EXPECT_GT(inked(drawn(file.fileName(), "🦤")), 0);
}

// The file is the player's to delete, truncate or overwrite while the window runs (another copy
// of the game rewrites it too): the emoji read from it keep drawing.
TEST_F(KeptEmojiTest, TheFileMayBeTruncatedOrRewrittenWhileInUse) {
  const QString measured = dir_.filePath("measured-again");
  drawn(measured, "🦘");
  const Read real = saved(measured);
  ASSERT_TRUE(real.kept && !real.kept->emoji.empty());
  KeptEmoji red = real.kept->emoji.front();
  red.image = QImage(red.image.size(), QImage::Format_ARGB32_Premultiplied);
  red.image.fill(Qt::red);
  red.glyph = glyph("🦗");
  KeptEmojiFile kept;
  kept.faces.insert(face().familyName(), face().fontTable("head"));
  kept.emoji.push_back(red);
  // One this run never draws: it is carried from the read file into the next write.
  kept.emoji.push_back(red);
  // Changes the second copy alone; the first keeps the glyph set above and is the one drawn.
  kept.emoji.back().glyph = glyph("🦂");
  const QString path = dir_.filePath("in-use");
  write(path, kept);
  // Loads the file while it is whole. The changes below then hit a file whose content is already
  // in use.
  ASSERT_EQ(drawn(path, "🦗").pixelColor(16, 20), QColor(Qt::red));

  struct Change {
    const char* label;
    std::function<void(QFile&)> apply;
  };
  const Change changes[] = {
      {"truncated", [](QFile& file) { file.resize(0); }},
      {"overwritten with junk",
       [](QFile& file) {
         if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(1 << 16, '\x5a'));
         file.close();
       }},
      {"deleted", [](QFile& file) { file.remove(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.label);
    QFile file(path);
    change.apply(file);
    // The file no longer holds the picture, so red here must come from what was read earlier.
    EXPECT_EQ(drawn(path, "🦗").pixelColor(16, 20), QColor(Qt::red));
    // Saving also restores a whole file, so each change starts from a good one and not from the
    // damage of the last.
    const Read rewritten = saved(path);
    ASSERT_TRUE(rewritten.kept);
    const KeptEmoji* carried = rewritten.find("🦂");
    ASSERT_NE(carried, nullptr);
    // Checks a pixel as well as the entry, since the glyph could be carried over while its picture
    // was lost with the file.
    EXPECT_EQ(carried->image.pixelColor(0, 0), QColor(Qt::red));
  }
}

}  // namespace
}  // namespace hedgeloom
