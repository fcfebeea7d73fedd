// SPDX-License-Identifier: GPL-3.0-or-later
// Everything painting keeps between repaints, in one owner: the pictures of texts and shapes, the
// measures of lines, the fonts' glyph tables and the decoded emoji. Each store is bounded; past
// its bound the least recently used entries go first, so a window resize that brings new sizes
// pushes out the old ones without starting over. The game canvas owns the caches it paints with;
// painting outside a canvas (a widget on its own, a picture made before the window) uses one set
// kept for the whole run.
#pragma once

#include <QByteArray>
#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/theme/emoji_bitmap_file.h"

namespace hedgeloom {

// How much each store may hold. Pictures are bounded by their pixels' kilobytes, everything else
// by its number of entries. A new tab or zoom brings a few hundred kept pictures at most.
struct PaintCacheBounds {
  // Texts drawn once and copied from then on.
  qsizetype textKilobytes = 4096;
  // Tiles, glows and other antialiased shapes.
  qsizetype shapeKilobytes = 8192;
  // Decoded emoji scaled to the sizes they are drawn at.
  qsizetype scaledEmojiKilobytes = 4096;
  // Pictures the views make for themselves (muted soil emoji, the glow of an exhausted plot).
  qsizetype pictureKilobytes = 2048;
  // Measured lines of symbols and emoji.
  qsizetype lineMetrics = 1024;
  // Fonts' descriptions and ASCII glyph tables.
  qsizetype fonts = 64;
  // Emoji decoded once each: the game shows about a hundred.
  qsizetype emojiBitmaps = 512;
  // Emoji faces: the face at the decoding size, its glyph place, its file's identity.
  qsizetype emojiFaces = 64;
  // An emoji face's scale per pixel size.
  qsizetype emojiScales = 256;
};

// A store of values by key holding at most `maxCost` (each entry costs 1 unless told otherwise);
// the least recently used entries leave first. Values come out as copies (images and fonts are
// shared, so a copy is cheap) and stay valid whatever the store drops later.
template <typename Key, typename Value>
class BoundedCache {
 public:
  explicit BoundedCache(qsizetype maxCost) : cache_(maxCost) {}

  // The value kept for `key`, now the most recently used; none when there is none.
  std::optional<Value> find(const Key& key) const {
    if (const Value* value = cache_.object(key)) return *value;
    return std::nullopt;
  }

  // Keeps `value` for `key` (replacing what was kept), and returns it. A value that costs more
  // than the whole bound is returned without being kept.
  Value insert(const Key& key, Value value, qsizetype cost = 1) {
    Value kept = value;
    cache_.insert(key, new Value(std::move(value)), cost);
    return kept;
  }

  void clear() { cache_.clear(); }
  qsizetype size() const { return cache_.size(); }
  qsizetype totalCost() const { return cache_.totalCost(); }
  qsizetype maxCost() const { return cache_.maxCost(); }
  QList<Key> keys() const { return cache_.keys(); }

 private:
  QCache<Key, Value> cache_;
};

// The cost of keeping `image`: its pixels in kilobytes, at least 1.
qsizetype imageCost(const QImage& image);

// A size or scale in a cache key: fine enough to tell any two apart that draw differently.
qint64 quantized(double value);

// What a kept image was made for besides its content: the logical size it covers and the device
// scale. Keys are made for every draw, so they hold numbers rather than write them out.
struct KeptExtent {
  qint64 width = 0;
  qint64 height = 0;
  qint64 scaleX = 0;
  qint64 scaleY = 0;
  KeptExtent(QSizeF size, QPointF scale)
      : width(quantized(size.width())),
        height(quantized(size.height())),
        scaleX(quantized(scale.x())),
        scaleY(quantized(scale.y())) {}
  friend bool operator==(const KeptExtent&, const KeptExtent&) = default;
};
size_t qHash(const KeptExtent& extent, size_t seed = 0);

// A kept shape: the caller's key, its extent and its position inside a device pixel (in sub-pixel
// steps).
struct ShapeKey {
  QString key;
  KeptExtent extent;
  int stepX = 0;
  int stepY = 0;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};
size_t qHash(const ShapeKey& shape, size_t seed = 0);

// A kept text: the text, its font, colour, extent and alignment flags.
struct TextKey {
  QString text;
  QString font;
  QRgb color = 0;
  KeptExtent extent;
  int flags = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};
size_t qHash(const TextKey& text, size_t seed = 0);

// How a single line sits on its baseline and how far it reaches.
struct LineMetrics {
  qreal ascent = 0;
  qreal descent = 0;
  qreal advance = 0;
};

// A font's ASCII glyphs and advances, looked up once per character.
struct AsciiGlyphs {
  QRawFont raw;
  bool monospaced = false;
  std::array<std::optional<std::pair<quint32, qreal>>, 128> glyphs;

  // The glyph and advance of `c`; glyph 0 when the font lacks it.
  std::pair<quint32, qreal> glyph(char16_t c);
};

// Where a colour glyph's bitmap sits and how far it moves the pen, as Qt measures it.
struct GlyphPlace {
  QSize size;
  QPointF offset;
  qreal advance = 0;
};

class PaintCaches {
 public:
  // Whether new caches become the ones painting uses (until they are destroyed).
  enum class Scope { local, current };

  explicit PaintCaches(Scope scope = Scope::local, const PaintCacheBounds& bounds = {});
  ~PaintCaches();
  PaintCaches(const PaintCaches&) = delete;
  PaintCaches& operator=(const PaintCaches&) = delete;

  // The caches painting goes through: the newest live ones made current (the game canvas's),
  // otherwise the set kept for the whole run.
  static PaintCaches& current();

  // Forgets everything kept; what is drawn next is made afresh, with the same pixels.
  void clear();

  const PaintCacheBounds& bounds() const { return bounds_; }

  // QFont::key() of `font`: it writes out every attribute each time, and the screens draw with a
  // handful of fonts.
  QString fontKey(const QFont& font);

  BoundedCache<TextKey, QImage> texts;
  BoundedCache<ShapeKey, QImage> shapes;
  BoundedCache<QString, QImage> pictures;
  BoundedCache<QString, LineMetrics> lineMetrics;
  BoundedCache<QString, std::shared_ptr<AsciiGlyphs>> asciiFonts;
  // Decoded emoji by face and glyph, and scaled by face, glyph and size.
  BoundedCache<QString, KeptEmoji> emojiBitmaps;
  BoundedCache<QString, QImage> scaledEmoji;
  // Per emoji face (by family): the face at the decoding size, the place of its usual glyph, its
  // font file's identity, and its scale per pixel size.
  BoundedCache<QString, QRawFont> emojiFaces;
  BoundedCache<QString, GlyphPlace> glyphPlaces;
  BoundedCache<QString, QByteArray> faceIdentities;
  BoundedCache<QString, qreal> emojiScales;
  // Faces known to have no colour bitmaps, from their first glyph.
  BoundedCache<QString, bool> plainFaces;
  // How many colour emoji bitmaps were decoded from the font since these caches were made or
  // cleared (for the tests and benchmarks: each is decoded once per run while it stays kept).
  int emojiDecodes = 0;

 private:
  PaintCacheBounds bounds_;
  // Most recently used last.
  std::vector<std::pair<QFont, QString>> fontKeys_;
  bool current_ = false;
};

}  // namespace hedgeloom
