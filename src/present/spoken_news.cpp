// SPDX-License-Identifier: GPL-3.0-or-later
// The screen reader's news: new log lines and the ready notice, without emoji.
#include "present/spoken_news.h"

#include <algorithm>
#include <string>

#include "core/commands/command_context.h"
#include "core/l10n/l10n.h"
#include "present/ready_counts.h"
#include "present/ready_notice.h"

namespace hedgeloom {

// Pictographs and what only shapes them: a listener hears "carrot emoji" for each, not the word.
bool isEmojiPart(char32_t cp) {
  return (cp >= 0x1F000 && cp <= 0x1FAFF)      // pictographs, flags, skin tones
         || (cp >= 0x2300 && cp <= 0x23FF)     // watch, hourglass, alarm clock
         || (cp >= 0x2600 && cp <= 0x27BF)     // weather symbols, dingbats
         || (cp >= 0x2B00 && cp <= 0x2BFF)     // stars, squares, circles
         || (cp >= 0xFE00 && cp <= 0xFE0F)     // variation selectors
         || cp == 0x200D                       // zero-width joiner
         || cp == 0x20E3                       // keycap
         || (cp >= 0xE0000 && cp <= 0xE007F);  // tags
}

namespace {

// The length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

char32_t decode(std::string_view bytes) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
  switch (bytes.size()) {
    case 2:
      return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
      return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    case 4:
      return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
             (byte(3) & 0x3Fu);
    default:
      return byte(0);
  }
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Appends `line` to `said` as a sentence of its own, so the reader pauses between lines.
void appendSentence(std::string& said, const std::string& line) {
  if (line.empty()) return;
  if (!said.empty()) {
    const char last = said.back();
    if (last != '.' && last != '!' && last != '?' && last != ':') said += '.';
    said += ' ';
  }
  said += line;
}

}  // namespace

std::string withoutEmoji(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t length =
        std::min(sequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
    const std::string_view sequence = text.substr(at, length);
    if (!isEmojiPart(decode(sequence))) kept += sequence;
    at += length;
  }
  replaceAll(kept, " · ", ", ");
  replaceAll(kept, "\n", " ");
  // One space between words, none at the ends.
  std::string out;
  for (const char c : kept) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  // A separator left at the end by a removed pictograph.
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view tail : {" ", ",", "·"}) {
      if (out.ends_with(tail)) {
        out.erase(out.size() - tail.size());
        trimmed = true;
      }
    }
  }
  // A separator left at the start by a removed pictograph.
  while (!out.empty() && (out.front() == ',' || out.front() == ' ')) out.erase(0, 1);
  return out;
}

SpokenNews::SpokenNews(const CommandContext& ctx)
    : follower_(ctx.log), readyShown_(readyCounts(ctx)) {
  follower_.skipToEnd();
}

std::optional<std::string> SpokenNews::take(const CommandContext& ctx) {
  return take(ctx, fieldGrowth(ctx.state));
}

std::optional<std::string> SpokenNews::take(const CommandContext& ctx,
                                            const std::vector<PlotGrowth>& growth) {
  std::string said;
  for (const LogLine& line : follower_.takeNew()) {
    if (line.kind == LogKind::cmd) continue;
    appendSentence(said, withoutEmoji(line.text));
  }
  const ReadyCounts ready = readyCounts(ctx.state, ctx.now(), growth);
  if (readyShown_) {
    if (std::optional<std::string> notice = readyNotice(*readyShown_, ready, L10n::lang())) {
      appendSentence(said, withoutEmoji(*notice));
    }
  }
  readyShown_ = ready;
  if (said.empty()) return std::nullopt;
  return said;
}

void SpokenNews::skip() {
  follower_.takeNew();
  readyShown_.reset();
}

}  // namespace hedgeloom
