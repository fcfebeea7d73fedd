// SPDX-License-Identifier: GPL-3.0-or-later
// The kept-emoji file: an index read with QDataStream, then the images' rows as they lie in memory.
#include "ui/theme/emoji_bitmap_file.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace hedgeloom {

namespace {

constexpr quint32 kMark = 0x484C454D;  // "HLEM"
constexpr quint32 kVersion = 1;
// Pinned so that the encoding of strings, sizes and points stays the same when a newer Qt reads or
// writes the index.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
constexpr qsizetype kLengthBytes = 8;
constexpr qsizetype kAlignment = 16;
// Far beyond anything the game keeps; a file claiming more is not one of ours.
constexpr quint32 kMaxFaces = 64;
constexpr quint32 kMaxEmoji = 1 << 16;
constexpr int kMaxImageSide = 512;
constexpr int kMaxGlyphSide = 4096;

// Rounds up to the next multiple of 16: 108 becomes 112, while 112 stays as it is.
qsizetype aligned(qsizetype bytes) {
  return (bytes + kAlignment - 1) / kAlignment * kAlignment;
}

// Four bytes a pixel. The product is taken in qsizetype so that it does not overflow int; the
// decoder bounds both sides before calling this.
qsizetype imageBytes(QSize size) {
  return qsizetype{size.width()} * size.height() * 4;
}

bool finite(QPointF point) {
  return std::isfinite(point.x()) && std::isfinite(point.y());
}

}  // namespace

QByteArray encodeKeptEmoji(const QString& key, const KeptEmojiFile& kept) {
  // A hash has no fixed order, so the names are sorted. An emoji refers to its face by position in
  // this list, which the decoder rebuilds in the order read.
  QStringList families = kept.faces.keys();
  families.sort();
  struct Written {
    const KeptEmoji* emoji;
    QImage image;
  };
  std::vector<Written> written;
  for (const KeptEmoji& emoji : kept.emoji) {
    if (!kept.faces.contains(emoji.family) || emoji.image.isNull()) continue;
    written.push_back({&emoji, emoji.image.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
  }

  QByteArray index;
  {
    QDataStream out(&index, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMark << kVersion << key << static_cast<quint32>(families.size());
    for (const QString& family : families) out << family << kept.faces.value(family);
    out << static_cast<quint32>(written.size());
    // Counted from the start of the pixel section, so offsets don't depend on the index's own
    // length. A 5 x 3 image takes 60 bytes, which puts the next one at 64.
    quint64 at = 0;
    for (const Written& entry : written) {
      const KeptEmoji& emoji = *entry.emoji;
      // The decoder reads these fields in this same order. The advance is written as a double
      // because qreal may be a float in some Qt builds.
      out << static_cast<quint32>(families.indexOf(emoji.family)) << emoji.glyph << emoji.size
          << emoji.offset << static_cast<double>(emoji.advance) << entry.image.size() << at;
      at += aligned(imageBytes(entry.image.size()));
    }
  }

  QByteArray file(kLengthBytes, '\0');
  // The length covers the index alone, without these 8 bytes or the padding. With an index of 100
  // bytes, 108 is padded to 112, where the pixels begin; the decoder repeats that sum.
  qToBigEndian<quint64>(index.size(), file.data());
  file += index;
  file.resize(aligned(file.size()), '\0');
  for (const Written& entry : written) {
    const QImage& image = entry.image;
    // Copied row by row so that padding at the end of a scan line is left out: the decoder takes
    // width * 4 as the distance between rows.
    for (int y = 0; y < image.height(); ++y) {
      file.append(reinterpret_cast<const char*>(image.constScanLine(y)),
                  qsizetype{image.width()} * 4);
    }
    file.resize(aligned(file.size()), '\0');
  }
  return file;
}

std::optional<KeptEmojiFile> decodeKeptEmoji(QByteArrayView data, const QString& key) {
  if (data.size() < kLengthBytes) return std::nullopt;
  const quint64 indexBytes = qFromBigEndian<quint64>(data.data());
  // Compared while still unsigned: a huge length would turn negative once cast to qsizetype. The
  // size check above keeps the subtraction from going below zero.
  if (indexBytes > static_cast<quint64>(data.size() - kLengthBytes)) return std::nullopt;
  const qsizetype pixels = aligned(kLengthBytes + static_cast<qsizetype>(indexBytes));
  const QByteArray index =
      QByteArray::fromRawData(data.data() + kLengthBytes, static_cast<qsizetype>(indexBytes));
  QDataStream in(index);
  in.setVersion(kStreamVersion);

  quint32 mark = 0;
  quint32 version = 0;
  in >> mark >> version;
  if (in.status() != QDataStream::Ok || mark != kMark || version != kVersion) return std::nullopt;
  QString fileKey;
  quint32 faceCount = 0;
  in >> fileKey >> faceCount;
  if (in.status() != QDataStream::Ok || fileKey != key || faceCount > kMaxFaces) {
    return std::nullopt;
  }

  KeptEmojiFile kept;
  QStringList families;
  for (quint32 i = 0; i < faceCount; ++i) {
    QString family;
    QByteArray identity;
    in >> family >> identity;
    // A repeated family is refused, since the hash would keep one identity for two positions in
    // the list.
    if (in.status() != QDataStream::Ok || kept.faces.contains(family)) return std::nullopt;
    families += family;
    kept.faces.insert(family, identity);
  }
  quint32 count = 0;
  in >> count;
  // Bounded before the reserve below, so a damaged count can't ask for a huge allocation.
  if (in.status() != QDataStream::Ok || count > kMaxEmoji) return std::nullopt;

  kept.emoji.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    quint32 face = 0;
    KeptEmoji emoji;
    double advance = 0;
    QSize imageSize;
    quint64 at = 0;
    in >> face >> emoji.glyph >> emoji.size >> emoji.offset >> advance >> imageSize >> at;
    if (in.status() != QDataStream::Ok || face >= static_cast<quint32>(families.size())) {
      return std::nullopt;
    }
    // The image needs at least one pixel, but the glyph size may be zero. With sides up to 512, an
    // image takes at most 1 MiB.
    const bool sized = imageSize.width() > 0 && imageSize.height() > 0 &&
                       imageSize.width() <= kMaxImageSide && imageSize.height() <= kMaxImageSide &&
                       emoji.size.width() >= 0 && emoji.size.height() >= 0 &&
                       emoji.size.width() <= kMaxGlyphSide && emoji.size.height() <= kMaxGlyphSide;
    if (!sized || !finite(emoji.offset) || !std::isfinite(advance) || at % kAlignment != 0) {
      return std::nullopt;
    }
    // `at` is checked against the file's size before anything is added to it.
    const quint64 room = static_cast<quint64>(std::max<qsizetype>(0, data.size() - pixels));
    // With 100 bytes of room, a 60-byte image at 64 is refused, as only 36 remain.
    if (at > room || static_cast<quint64>(imageBytes(imageSize)) > room - at) return std::nullopt;
    emoji.family = families.at(face);
    emoji.advance = advance;
    // Built from a const pointer, the image copies its pixels before a change instead of writing
    // into `data`.
    emoji.image =
        QImage(reinterpret_cast<const uchar*>(data.data() + pixels + at), imageSize.width(),
               imageSize.height(), imageSize.width() * 4, QImage::Format_ARGB32_Premultiplied);
    kept.emoji.push_back(std::move(emoji));
  }
  // Bytes left over in the index mean it doesn't match its own counts, so the whole file is
  // refused.
  if (!in.atEnd()) return std::nullopt;
  return kept;
}

}  // namespace hedgeloom
