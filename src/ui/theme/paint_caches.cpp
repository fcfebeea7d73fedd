// SPDX-License-Identifier: GPL-3.0-or-later
// The owner of what painting keeps, and the one place its bounds are applied.
#include "ui/theme/paint_caches.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <cstddef>

namespace hedgeloom {

namespace {

// The live caches made current, newest last.
std::vector<PaintCaches*>& currentOnes() {
  static std::vector<PaintCaches*> ones;
  return ones;
}

}  // namespace

qsizetype imageCost(const QImage& image) {
  // Counted in whole kilobytes, rounded down, but at least 1, so that small images still use up
  // the bound: 40000 bytes cost 39, 400 bytes cost 1.
  return std::max<qsizetype>(1, image.sizeInBytes() / 1024);
}

qint64 quantized(double value) {
  // Steps of 1/4096, so that sizes differing only by floating-point noise usually give the same
  // integer, which can be compared and hashed exactly: 1.25 becomes 5120.
  return std::llround(value * 4096);
}

size_t qHash(const KeptExtent& extent, size_t seed) {
  return qHashMulti(seed, extent.width, extent.height, extent.scaleX, extent.scaleY);
}

size_t qHash(const ShapeKey& shape, size_t seed) {
  return qHashMulti(seed, shape.key, shape.extent, shape.stepX, shape.stepY);
}

size_t qHash(const TextKey& text, size_t seed) {
  return qHashMulti(seed, text.text, text.font, text.color, text.extent, text.flags);
}

// Asks the font once per character and keeps the answer. A character that does not map to exactly
// one glyph is kept as glyph 0, with that glyph's advance.
std::pair<quint32, qreal> AsciiGlyphs::glyph(char16_t c) {
  auto& known = glyphs[c];
  if (!known) {
    const QList<quint32> index = raw.glyphIndexesForString(QString(QChar(c)));
    const quint32 found = index.size() == 1 ? index.front() : 0;
    const QList<QPointF> advance = raw.advancesForGlyphIndexes({found});
    known.emplace(found, advance.isEmpty() ? 0.0 : advance.front().x());
  }
  return *known;
}

PaintCaches::PaintCaches(Scope scope, const PaintCacheBounds& bounds)
    : texts(bounds.textKilobytes),
      shapes(bounds.shapeKilobytes),
      pictures(bounds.pictureKilobytes),
      lineMetrics(bounds.lineMetrics),
      asciiFonts(bounds.fonts),
      emojiBitmaps(bounds.emojiBitmaps),
      scaledEmoji(bounds.scaledEmojiKilobytes),
      emojiFaces(bounds.emojiFaces),
      glyphPlaces(bounds.emojiFaces),
      faceIdentities(bounds.emojiFaces),
      emojiScales(bounds.emojiScales),
      plainFaces(bounds.emojiFaces),
      bounds_(bounds) {
  if (scope == Scope::current) {
    currentOnes().push_back(this);
    current_ = true;
  }
}

PaintCaches::~PaintCaches() {
  if (!current_) return;
  auto& ones = currentOnes();
  // Removed by address, not popped from the end, so caches may be destroyed in any order; the
  // newest one left is then current.
  ones.erase(std::remove(ones.begin(), ones.end(), this), ones.end());
}

PaintCaches& PaintCaches::current() {
  const auto& ones = currentOnes();
  if (!ones.empty()) return *ones.back();
  // Built at the first call that finds no live current cache, then kept until the program exits.
  static PaintCaches whole;
  return whole;
}

// Empties the contents only: the bounds stay, and a current cache stays current.
void PaintCaches::clear() {
  texts.clear();
  shapes.clear();
  pictures.clear();
  lineMetrics.clear();
  asciiFonts.clear();
  emojiBitmaps.clear();
  scaledEmoji.clear();
  emojiFaces.clear();
  glyphPlaces.clear();
  faceIdentities.clear();
  emojiScales.clear();
  plainFaces.clear();
  emojiDecodes = 0;
  fontKeys_.clear();
}

QString PaintCaches::fontKey(const QFont& font) {
  // The most recently used last, and looked for from there: a repaint draws with a few fonts.
  for (auto at = fontKeys_.size(); at-- > 0;) {
    if (fontKeys_[at].first != font) continue;
    const auto used = fontKeys_.begin() + static_cast<std::ptrdiff_t>(at);
    // Moves the entry found to the end and keeps the order of the others: with A, B, C kept,
    // asking for A leaves B, C, A.
    std::rotate(used, used + 1, fontKeys_.end());
    return fontKeys_.back().second;
  }
  // The front entry is the one unused for longest, so it makes room before the new font is added.
  if (static_cast<qsizetype>(fontKeys_.size()) >= bounds_.fonts) fontKeys_.erase(fontKeys_.begin());
  fontKeys_.emplace_back(font, font.key());
  return fontKeys_.back().second;
}

}  // namespace hedgeloom
