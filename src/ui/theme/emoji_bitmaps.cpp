// SPDX-License-Identifier: GPL-3.0-or-later
// Colour emoji from bitmaps decoded once per emoji and scaled per size.
#include "ui/theme/emoji_bitmaps.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRectF>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>
#include <QThreadPool>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/save/save_file_io.h"
#include "ui/theme/emoji_bitmap_file.h"
#include "ui/theme/paint_caches.h"

namespace hedgeloom {

namespace {

// Bitmaps are decoded at this size: the colour emoji font's own (Noto Color Emoji's bitmaps are
// 128 pixels tall), at which Qt hands a bitmap over as it is; at any other size it first puts it
// through a general transformation, which costs more than the decoding.
constexpr int kMasterPixels = 128;
// Kept at this share of the decoded size and only ever scaled down from there: the game's emoji
// stay smaller on screen at every zoom.
constexpr int kKeptShare = 2;
// Newly decoded emoji are written to the kept file this long after the first of them.
constexpr std::chrono::seconds kStoreWriteDelay{5};

// Whether `family` is installed, from the database's list taken once (QFontDatabase::hasFamily
// costs as much as listing every family).
bool installed(const QString& family) {
  static const QSet<QString> families = [] {
    QSet<QString> names;
    for (const QString& name : QFontDatabase::families()) names.insert(name.toCaseFolded());
    return names;
  }();
  return families.contains(family.toCaseFolded());
}

// A font face at the master size, or an invalid one when `family` is not installed under that
// name. Looked up once per family: when `like` draws from `family` first, its face resized (no
// font matching, and no font loaded that drawing `like` does not load anyway); otherwise matched.
QRawFont masterFace(const QString& family, const QFont* like = nullptr) {
  BoundedCache<QString, QRawFont>& faces = PaintCaches::current().emojiFaces;
  std::optional<QRawFont> found = faces.find(family);
  if (!found) {
    QRawFont face;
    if (installed(family)) {
      if (like != nullptr) face = QRawFont::fromFont(*like);
      if (face.familyName().compare(family, Qt::CaseInsensitive) == 0) {
        face.setPixelSize(kMasterPixels);
      } else {
        QFont font;
        font.setFamilies({family});
        font.setPixelSize(kMasterPixels);
        face = QRawFont::fromFont(font);
        if (face.familyName().compare(family, Qt::CaseInsensitive) != 0) face = QRawFont();
      }
    }
    found = faces.insert(family, face);
  }
  return *found;
}

// The face Qt draws `c` from in `font`: the first of the font's families installed with a glyph
// for it. Its family name, or an empty string when none has one.
QString faceFor(const QFont& font, char32_t c) {
  for (const QString& family : font.families()) {
    const QRawFont face = masterFace(family, &font);
    if (face.isValid() && face.supportsCharacter(c)) return family;
  }
  return {};
}

// Emoji the game shows whose base character is drawn as text unless an emoji presentation
// selector follows it: a text font listed before the emoji font may have a glyph for it (the
// game's monospace font has U+26A0), and Qt takes that glyph whatever follows. These are taken
// from the emoji font.
bool defaultsToText(char32_t c) {
  static constexpr char32_t kTextDefault[] = {
      0x2600,   // sunny
      0x2618,   // clover
      0x2642,   // in the bearded man
      0x26A0,   // an unknown obstacle, the dig confirmation
      0x26C8,   // storm
      0x1F324,  // clear
      0x1F327,  // rain
      0x1F37D,  // the pantry chip
      0x1F3DC,  // drought
      0x1F575,  // the detective customer
  };
  return std::find(std::begin(kTextDefault), std::end(kTextDefault), c) != std::end(kTextDefault);
}

KeptEmoji masterBitmap(const QString& family, quint32 glyph);

// The first of `font`'s families with a colour glyph for `c`, or an empty string.
QString emojiFaceFor(const QFont& font, char32_t c) {
  for (const QString& family : font.families()) {
    const QRawFont face = masterFace(family, &font);
    if (!face.isValid() || !face.supportsCharacter(c)) continue;
    const quint32 glyph = face.glyphIndexesForString(QString::fromUcs4(&c, 1)).value(0);
    if (glyph != 0 && !masterBitmap(family, glyph).image.isNull()) return family;
  }
  return {};
}

// The family `font` draws from first: the first of its families installed.
QString primaryFamily(const QFont& font) {
  for (const QString& family : font.families()) {
    if (masterFace(family, &font).isValid()) return family;
  }
  return {};
}

// Code points that shaping joins with their neighbours: joiners, keycaps, flags, skin tones,
// tags and the text presentation selector. (The emoji presentation selector is taken apart.)
bool joins(char32_t c) {
  return c == 0x200D || c == 0xFE0E || c == 0x20E3 || (c >= 0x1F1E6 && c <= 0x1F1FF) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0000 && c <= 0xE007F);
}

constexpr char32_t kEmojiSelector = 0xFE0F;

// Each of Qt's metrics of a colour glyph decodes its bitmap once more. Colour emoji fonts draw
// every emoji on the same square (Noto Color Emoji: 136 x 128 on the ascender, advance 136), so a
// face's first glyph is measured and a later one of the same bitmap size takes its place; a glyph
// of another size is measured on its own.
GlyphPlace placeOf(const QString& family, quint32 glyph, QSize size) {
  BoundedCache<QString, GlyphPlace>& usual = PaintCaches::current().glyphPlaces;
  const std::optional<GlyphPlace> found = usual.find(family);
  if (found && found->size == size) return *found;
  const QRawFont face = masterFace(family);
  const QList<QPointF> advances = face.advancesForGlyphIndexes({glyph});
  const GlyphPlace place{size, face.boundingRect(glyph).topLeft(),
                         advances.isEmpty() ? 0 : advances.front().x()};
  if (!found) usual.insert(family, place);
  return place;
}

QString bitmapKey(const QString& family, quint32 glyph) {
  return family + QChar(0x1F) + QString::number(glyph);
}

// The identity of the font file `family` comes from: its header table, which holds the file's
// checksum, revision and dates.
QByteArray faceIdentity(const QString& family) {
  BoundedCache<QString, QByteArray>& identities = PaintCaches::current().faceIdentities;
  std::optional<QByteArray> found = identities.find(family);
  if (!found) found = identities.insert(family, masterFace(family).fontTable("head"));
  return *found;
}

// Emoji decoded in earlier runs, read from the file named by keepEmojiBitmapsIn at the first
// emoji needed, and whether emoji were decoded since it was read or written.
struct BitmapStore {
  QString path;
  bool read = false;
  bool writePending = false;
  // The files' contents, read whole: the emoji read from a file share its bytes. A copy in memory,
  // not a mapping, so the file may be truncated or rewritten (by another copy of the game, or
  // the player) while the window runs. A file read before the path changed stays for the emoji
  // already taken from it.
  std::vector<std::unique_ptr<const QByteArray>> contents;
  QHash<QString, KeptEmoji> emoji;
  QHash<QString, QByteArray> faces;
};

BitmapStore& store() {
  static BitmapStore bitmapStore;
  return bitmapStore;
}

// Whether `path` is a regular file of its own (no link) or nothing yet: the only kinds the cache
// is read from or written to. A pipe there would hold the window's start for ever, a link would
// have the cache written elsewhere.
bool regularOrMissing(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return errno == ENOENT;
  return S_ISREG(info.st_mode);
}

void readStore(BitmapStore& kept) {
  kept.read = true;
  // Read as the save file is: a regular file only, never waiting on a pipe, at most 64 MiB.
  const std::optional<std::string> text =
      readRegularFile(QFile::encodeName(kept.path).toStdString());
  if (!text || text->empty()) return;
  auto bytes = std::make_unique<const QByteArray>(QByteArray::fromStdString(*text));
  std::optional<KeptEmojiFile> read = decodeKeptEmoji(QByteArrayView(*bytes), emojiBitmapKey());
  if (!read) return;
  kept.faces = read->faces;
  for (KeptEmoji& emoji : read->emoji) {
    const QString key = bitmapKey(emoji.family, emoji.glyph);
    kept.emoji.insert(key, std::move(emoji));
  }
  kept.contents.push_back(std::move(bytes));
}

// `glyph` of `family` as read from the kept file, or none when the file lacks it or was written
// for another font file of that family.
const KeptEmoji* storedBitmap(const QString& family, quint32 glyph) {
  BitmapStore& kept = store();
  if (kept.path.isEmpty()) return nullptr;
  if (!kept.read) readStore(kept);
  auto found = kept.emoji.constFind(bitmapKey(family, glyph));
  if (found == kept.emoji.constEnd()) return nullptr;
  const auto face = kept.faces.constFind(family);
  if (face == kept.faces.constEnd() || *face != faceIdentity(family)) return nullptr;
  return &*found;
}

// Emoji were decoded: the file is written again a little later, once for a burst of them.
void storeChanged() {
  BitmapStore& kept = store();
  if (kept.path.isEmpty() || kept.writePending) return;
  kept.writePending = true;
  if (QCoreApplication::instance() != nullptr) {
    QTimer::singleShot(kStoreWriteDelay, QCoreApplication::instance(), [] {
      if (store().writePending) saveEmojiBitmaps();
    });
  }
}

// The colour bitmap of `glyph` in `family`, its size and place as decoded at the master size (the
// offset from the glyph's origin on the baseline) and its advance; the image itself is kept at a
// share of that size. A null image when the face has no colour bitmap for the glyph. Kept for
// every emoji drawn (the game shows about a hundred, some 17 kB each).
KeptEmoji masterBitmap(const QString& family, quint32 glyph) {
  PaintCaches& caches = PaintCaches::current();
  if (caches.plainFaces.find(family)) return {};
  const QString key = bitmapKey(family, glyph);
  std::optional<KeptEmoji> found = caches.emojiBitmaps.find(key);
  if (!found) {
    if (const KeptEmoji* stored = storedBitmap(family, glyph)) {
      return caches.emojiBitmaps.insert(key, *stored);
    }
    KeptEmoji bitmap;
    bitmap.family = family;
    bitmap.glyph = glyph;
    const QImage decoded = masterFace(family).alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
    if (decoded.format() != QImage::Format_ARGB32_Premultiplied) {
      caches.plainFaces.insert(family, true);
      return {};
    }
    ++caches.emojiDecodes;
    if (!decoded.isNull()) {
      const GlyphPlace place = placeOf(family, glyph, decoded.size());
      bitmap.size = place.size;
      bitmap.offset = place.offset;
      bitmap.advance = place.advance;
      bitmap.image = decoded.scaled((decoded.width() + kKeptShare - 1) / kKeptShare,
                                    (decoded.height() + kKeptShare - 1) / kKeptShare,
                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      storeChanged();
    }
    found = caches.emojiBitmaps.insert(key, bitmap);
  }
  return *found;
}

// The emoji face's size at `pixelSize` relative to the master size, as Qt sizes it (a bitmap font
// is scaled in steps, so this is not always the ratio of the pixel sizes).
qreal faceScale(const QString& family, int pixelSize) {
  BoundedCache<QString, qreal>& scales = PaintCaches::current().emojiScales;
  const QString key = family + QChar(0x1F) + QString::number(pixelSize);
  std::optional<qreal> found = scales.find(key);
  if (!found) {
    // The master face resized: no font matching, the same sizing as Qt's own engine of that size.
    QRawFont sized = masterFace(family);
    sized.setPixelSize(pixelSize);
    const qreal master = masterFace(family).ascent();
    found = scales.insert(key, master > 0 ? sized.ascent() / master : 0);
  }
  return *found;
}

// `glyph` of `family` scaled to `size` device pixels, made once per size.
QImage scaledBitmap(const QString& family, quint32 glyph, QSize size) {
  BoundedCache<QString, QImage>& scaled = PaintCaches::current().scaledEmoji;
  const QString key = bitmapKey(family, glyph) + QLatin1Char('@') + QString::number(size.width()) +
                      QLatin1Char('x') + QString::number(size.height());
  std::optional<QImage> found = scaled.find(key);
  if (!found) {
    const QImage master = masterBitmap(family, glyph).image;
    QImage image = size == master.size()
                       ? master
                       : master.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const qsizetype cost = imageCost(image);
    found = scaled.insert(key, std::move(image), cost);
  }
  return *found;
}

// A stretch of other text as Qt lays it out in `font`.
struct TextMetrics {
  qreal ascent = 0;
  qreal descent = 0;
  qreal advance = 0;
};

TextMetrics textMetrics(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return {line.ascent(), line.descent(), line.horizontalAdvance()};
}

bool plainlyStyled(const QFont& font) {
  return font.pixelSize() > 0 && font.weight() < QFont::DemiBold && !font.italic() &&
         !font.underline() && !font.strikeOut() && !font.overline() && font.letterSpacing() == 0 &&
         font.wordSpacing() == 0 && font.stretch() <= 100 &&
         font.capitalization() == QFont::MixedCase;
}

}  // namespace

std::optional<EmojiLine> emojiLine(const QFont& font, const QString& text) {
  if (text.isEmpty() || !plainlyStyled(font)) return std::nullopt;
  EmojiLine line;
  QString other;
  bool selected = false;
  auto closeOther = [&] {
    if (other.isEmpty()) return;
    const TextMetrics metrics = textMetrics(font, other);
    line.ascent = std::max(line.ascent, metrics.ascent);
    line.descent = std::max(line.descent, metrics.descent);
    line.runs.push_back({other, {}, metrics.advance});
    line.advance += metrics.advance;
    other.clear();
  };
  for (const char32_t c : text.toUcs4()) {
    if (joins(c) || QChar::isSpace(c)) return std::nullopt;
    if (c == kEmojiSelector) {
      // Right after an emoji it changes nothing there; Qt gives it no width but a face of its
      // own, whose height counts.
      if (line.runs.empty() || !line.runs.back().text.isEmpty() || !other.isEmpty()) {
        return std::nullopt;
      }
      selected = true;
      continue;
    }
    const QString face = defaultsToText(c) ? emojiFaceFor(font, c) : faceFor(font, c);
    const quint32 glyph =
        face.isEmpty() || c < 0x2000
            ? 0
            : masterFace(face).glyphIndexesForString(QString::fromUcs4(&c, 1)).value(0);
    if (glyph == 0 || masterBitmap(face, glyph).image.isNull()) {
      other += QString::fromUcs4(&c, 1);
      continue;
    }
    if (!line.face.isEmpty() && face != line.face) return std::nullopt;
    line.face = face;
    closeOther();
    if (line.runs.empty() || !line.runs.back().text.isEmpty()) line.runs.push_back({});
    line.runs.back().glyphs.push_back(glyph);
  }
  closeOther();
  if (line.face.isEmpty()) return std::nullopt;
  line.scale = faceScale(line.face, font.pixelSize());
  if (line.scale <= 0) return std::nullopt;

  const QRawFont face = masterFace(line.face);
  line.ascent = std::max(line.ascent, face.ascent() * line.scale);
  line.descent = std::max(line.descent, face.descent() * line.scale);
  if (primaryFamily(font) != line.face) {
    // The first face's height counts too (an emoji font of this size has the height above).
    const QFontMetricsF metrics(font);
    line.ascent = std::max(line.ascent, metrics.ascent());
    line.descent = std::max(line.descent, metrics.descent());
  }
  if (selected) {
    const TextMetrics selector = textMetrics(font, QString(QChar(kEmojiSelector)));
    line.ascent = std::max(line.ascent, selector.ascent);
    line.descent = std::max(line.descent, selector.descent);
  }
  for (EmojiLine::Run& run : line.runs) {
    if (!run.text.isEmpty()) continue;
    for (const quint32 glyph : run.glyphs) {
      run.advance += masterBitmap(line.face, glyph).advance * line.scale;
    }
    line.advance += run.advance;
  }
  return line;
}

bool drawEmojiLine(QPainter& painter, QPointF origin, const EmojiLine& line, const QFont& font,
                   QColor color) {
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) return false;
  // Placed first: nothing is drawn unless every emoji is a scaled-down master.
  struct Placed {
    QImage image;
    QPoint at;
  };
  std::vector<Placed> placed;
  qreal x = origin.x();
  for (const EmojiLine::Run& run : line.runs) {
    qreal pen = x;
    for (const quint32 glyph : run.glyphs) {
      const KeptEmoji master = masterBitmap(line.face, glyph);
      const QSize size(
          static_cast<int>(std::lround(master.size.width() * line.scale * device.m11())),
          static_cast<int>(std::lround(master.size.height() * line.scale * device.m22())));
      if (size.width() > master.image.width() || size.height() > master.image.height()) {
        return false;
      }
      // Where Qt puts a glyph image: the pen's pixel (its column below it, its row nearest),
      // then the bitmap's offset rounded down.
      const QPointF at = device.map(QPointF(pen, origin.y()));
      const QPointF offset(master.offset.x() * line.scale * device.m11(),
                           master.offset.y() * line.scale * device.m22());
      if (!size.isEmpty()) {
        placed.push_back({scaledBitmap(line.face, glyph, size),
                          QPoint(static_cast<int>(std::floor(at.x()) + std::floor(offset.x())),
                                 static_cast<int>(std::lround(at.y()) + std::floor(offset.y())))});
      }
      pen += master.advance * line.scale;
    }
    x += run.advance;
  }
  x = origin.x();
  painter.setFont(font);
  painter.setPen(color);
  for (const EmojiLine::Run& run : line.runs) {
    if (!run.text.isEmpty()) painter.drawText(QPointF(x, origin.y()), run.text);
    x += run.advance;
  }
  // Copied pixel for pixel: undo every transform down to the device.
  painter.save();
  painter.setWorldTransform(painter.worldTransform() * device.inverted());
  for (const Placed& emoji : placed) painter.drawImage(emoji.at, emoji.image);
  painter.restore();
  return true;
}

void drawTextLayout(QPainter& painter, const QTextLayout& layout, QPointF origin) {
  const QTransform device = painter.deviceTransform();
  if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
    layout.draw(&painter, origin);
    return;
  }
  struct Placed {
    QImage image;
    QPoint at;
  };
  std::vector<Placed> placed;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QRawFont raw = run.rawFont();
    const QString family = raw.familyName();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // A face without colour bitmaps answers its first glyph with none, once.
    const bool colour = !glyphs.isEmpty() && !masterBitmap(family, glyphs.front()).image.isNull();
    if (!colour) {
      painter.drawGlyphRun(origin, run);
      continue;
    }
    const qreal scale = faceScale(family, static_cast<int>(std::lround(raw.pixelSize())));
    std::vector<Placed> emoji;
    bool kept = scale > 0;
    for (qsizetype i = 0; kept && i < glyphs.size(); ++i) {
      const KeptEmoji master = masterBitmap(family, glyphs[i]);
      const QSize size(static_cast<int>(std::lround(master.size.width() * scale * device.m11())),
                       static_cast<int>(std::lround(master.size.height() * scale * device.m22())));
      if (master.image.isNull() || size.width() > master.image.width() ||
          size.height() > master.image.height()) {
        kept = false;
        break;
      }
      // Where Qt puts a glyph image: the pen's pixel (its column below it, its row nearest),
      // then the bitmap's offset rounded down.
      const QPointF at = device.map(origin + positions[i]);
      const QPointF offset(master.offset.x() * scale * device.m11(),
                           master.offset.y() * scale * device.m22());
      if (!size.isEmpty()) {
        emoji.push_back({scaledBitmap(family, glyphs[i], size),
                         QPoint(static_cast<int>(std::floor(at.x()) + std::floor(offset.x())),
                                static_cast<int>(std::lround(at.y()) + std::floor(offset.y())))});
      }
    }
    if (!kept) {
      painter.drawGlyphRun(origin, run);
      continue;
    }
    placed.insert(placed.end(), emoji.begin(), emoji.end());
  }
  if (placed.empty()) return;
  // Copied pixel for pixel: undo every transform down to the device.
  painter.save();
  painter.setWorldTransform(painter.worldTransform() * device.inverted());
  for (const Placed& emoji : placed) painter.drawImage(emoji.at, emoji.image);
  painter.restore();
}

bool hasJoinedEmoji(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    char32_t c = unit;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      c = QChar::surrogateToUcs4(unit, text[++i].unicode());
    }
    if (joins(c)) return true;
  }
  return false;
}

QString withoutLoneEmojiSelectors(const QString& text) {
  if (!text.contains(QChar(kEmojiSelector))) return text;
  constexpr char32_t kJoiner = 0x200D;
  constexpr char32_t kKeycap = 0x20E3;
  const QList<uint> chars = text.toUcs4();
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < chars.size(); ++i) {
    const bool lone =
        chars[i] == kEmojiSelector && i > 0 && (i < 2 || chars[i - 2] != kJoiner) &&
        (i + 1 == chars.size() || (chars[i + 1] != kJoiner && chars[i + 1] != kKeycap));
    if (lone) continue;
    const char32_t c = chars[i];
    kept += QString::fromUcs4(&c, 1);
  }
  return kept;
}

QList<QTextLayout::FormatRange> emojiPresentationRanges(const QFont& font, const QString& text) {
  QList<QTextLayout::FormatRange> ranges;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i].unicode();
    // Every such emoji lies at or above U+2600.
    if (unit < 0x2600) continue;
    char32_t c = unit;
    qsizetype length = 1;
    if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
        QChar::isLowSurrogate(text[i + 1].unicode())) {
      c = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
      length = 2;
    }
    if (defaultsToText(c)) {
      const QString emojiFace = emojiFaceFor(font, c);
      if (!emojiFace.isEmpty() && faceFor(font, c) != emojiFace) {
        if (i + length < text.size() && text[i + length].unicode() == kEmojiSelector) ++length;
        QTextCharFormat format;
        format.setFontFamilies(QStringList{emojiFace} + font.families());
        ranges.push_back({static_cast<int>(i), static_cast<int>(length), format});
      }
    }
    i += length - 1;
  }
  return ranges;
}

QString emojiBitmapKey() {
  return QStringLiteral("Qt %1, decoded at %2 px, kept at 1/%3")
      .arg(QString::fromLatin1(qVersion()))
      .arg(kMasterPixels)
      .arg(kKeptShare);
}

void keepEmojiBitmapsIn(const QString& path) {
  BitmapStore& kept = store();
  if (kept.path == path) return;
  kept.path = path;
  kept.read = false;
  kept.writePending = false;
  kept.emoji.clear();
  kept.faces.clear();
  static bool quitHooked = false;
  if (!quitHooked && QCoreApplication::instance() != nullptr) {
    quitHooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
      if (store().writePending) saveEmojiBitmaps();
    });
  }
}

void saveEmojiBitmaps() {
  BitmapStore& kept = store();
  kept.writePending = false;
  if (kept.path.isEmpty()) return;
  KeptEmojiFile file;
  const auto keep = [&file](const KeptEmoji& emoji) {
    file.emoji.push_back(emoji);
    if (!file.faces.contains(emoji.family)) {
      file.faces.insert(emoji.family, faceIdentity(emoji.family));
    }
  };
  const BoundedCache<QString, KeptEmoji>& bitmaps = PaintCaches::current().emojiBitmaps;
  QSet<QString> decoded;
  for (const QString& key : bitmaps.keys()) {
    const std::optional<KeptEmoji> emoji = bitmaps.find(key);
    if (!emoji || emoji->image.isNull()) continue;
    keep(*emoji);
    decoded.insert(key);
  }
  // What the file held and this run has not needed (yet), or no longer keeps, stays in it.
  for (auto it = kept.emoji.cbegin(); it != kept.emoji.cend(); ++it) {
    if (!decoded.contains(it.key()) && storedBitmap(it->family, it->glyph) != nullptr) keep(*it);
  }
  // The bytes are put together here; the disk is left to a worker thread, which the application
  // waits for when it ends.
  QThreadPool::globalInstance()->start(
      [path = kept.path, bytes = encodeKeptEmoji(emojiBitmapKey(), file)] {
        // The folders made for it are the user's only, as the game's other folders are.
        makeFolders(QFile::encodeName(QFileInfo(path).absolutePath()).toStdString());
        if (!regularOrMissing(path)) return;
        QSaveFile out(path);
        if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size()) out.commit();
      });
}

}  // namespace hedgeloom
