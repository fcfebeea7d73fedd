// SPDX-License-Identifier: GPL-3.0-or-later
// The file that keeps decoded colour emoji between runs. Decoding an emoji's bitmap (a PNG inside
// the emoji font) costs about a million instructions; the first screen shows twenty to thirty of
// them, and a start reads them back from here instead: the file is read whole and its images are
// used where they lie in that copy.
//
// Layout: an 8-byte big-endian length, then the index in that many bytes (a QDataStream: the
// format's mark and version, the key of the program that wrote it, the faces and each emoji's
// metrics and place in the pixel section), then the pixel section, 16-byte aligned: each image's
// premultiplied ARGB rows, also 16-byte aligned.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace hedgeloom {

// One decoded emoji: glyph `glyph` of the face `family`.
struct KeptEmoji {
  QString family;
  quint32 glyph = 0;
  // The bitmap's size where it was decoded, and its place relative to the glyph's origin on the
  // baseline, and the glyph's advance, all at that size.
  QSize size;
  QPointF offset;
  qreal advance = 0;
  // The bitmap, kept at a share of `size` (premultiplied ARGB).
  QImage image;
};

struct KeptEmojiFile {
  // Each face's identity (its font file's header table), to tell whether the installed font is
  // still the one the emoji were decoded from.
  QHash<QString, QByteArray> faces;
  std::vector<KeptEmoji> emoji;
};

// The file's bytes. `key` names what else the bitmaps depend on (the toolkit's version, the sizes
// they were decoded and kept at); emoji of a face missing from `faces` are left out.
QByteArray encodeKeptEmoji(const QString& key, const KeptEmojiFile& kept);

// The emoji in `data` when it is a whole file of this format written under `key`; none when
// anything in it is out of place. The images share `data`'s bytes, which must outlive them.
std::optional<KeptEmojiFile> decodeKeptEmoji(QByteArrayView data, const QString& key);

}  // namespace hedgeloom
