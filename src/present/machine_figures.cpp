// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the kernel's figures out of the text of its files.
#include "present/machine_figures.h"

#include <algorithm>
#include <charconv>

namespace hedgeloom {

namespace {

// The line of `text` that starts with `key` followed by a blank or a colon, without the key.
std::optional<std::string_view> lineAfter(std::string_view text, std::string_view key) {
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack a newline; it then runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    // The size test comes first so that reading the character after the key stays in range. That
    // character must be a separator, which keeps "cpu" from matching a "cpu0" line.
    if (line.size() > key.size() && line.substr(0, key.size()) == key &&
        (line[key.size()] == ' ' || line[key.size()] == ':' || line[key.size()] == '\t')) {
      // The result is a view into the caller's text and lives only as long as that does. Further
      // blanks are left for take to skip.
      return line.substr(key.size() + 1);
    }
    at = end + 1;
  }
  return std::nullopt;
}

// Reads the number at the front of `text` after blanks, and moves `text` past it.
template <typename Number>
std::optional<Number> take(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // from_chars skips no blanks itself, hence the loop above. It does accept a minus sign, so
  // callers check for negative values.
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

}  // namespace

std::optional<std::array<double, 3>> parseLoadAverage(std::string_view text) {
  // Each take moves the view on, so three calls read the first three numbers; whatever follows
  // them is not looked at.
  std::array<double, 3> load{};
  for (double& figure : load) {
    const std::optional<double> value = take<double>(text);
    if (!value || *value < 0) return std::nullopt;
    figure = *value;
  }
  return load;
}

std::optional<MemoryFigures> parseMemInfo(std::string_view text) {
  // Searches from the top for each key, so the order of the lines does not matter. A figure of
  // 2048 becomes 2.0 MiB.
  const auto kib = [&](std::string_view key) -> std::optional<double> {
    std::optional<std::string_view> rest = lineAfter(text, key);
    if (!rest) return std::nullopt;
    const std::optional<int64_t> value = take<int64_t>(*rest);
    if (!value || *value < 0) return std::nullopt;
    return static_cast<double>(*value) / 1024;
  };
  const std::optional<double> total = kib("MemTotal");
  const std::optional<double> free = kib("MemFree");
  // Total and free are required and must agree; the figures below fall back instead.
  if (!total || !free || *total <= 0 || *free > *total) return std::nullopt;
  MemoryFigures memory;
  memory.totalMiB = *total;
  memory.freeMiB = *free;
  memory.cacheMiB =
      kib("Buffers").value_or(0) + kib("Cached").value_or(0) + kib("SReclaimable").value_or(0);
  // Capped so that free and cache never add up to more than the total: with 1000 total and 300
  // free, a sum of 900 becomes 700.
  memory.cacheMiB = std::min(memory.cacheMiB, *total - *free);
  // Must follow the cap, since the fallback adds the capped cache to the free memory.
  memory.availableMiB = kib("MemAvailable").value_or(*free + memory.cacheMiB);
  memory.swapTotalMiB = kib("SwapTotal").value_or(0);
  // Without a swap total this becomes 0 as well.
  memory.swapFreeMiB = std::min(kib("SwapFree").value_or(0), memory.swapTotalMiB);
  return memory;
}

std::optional<CpuTicks> parseCpuTicks(std::string_view text) {
  std::optional<std::string_view> rest = lineAfter(text, "cpu");
  if (!rest) return std::nullopt;
  CpuTicks ticks;
  // The order of the fields is the order of the numbers on the line, and these four must all be
  // there.
  for (int64_t* field : {&ticks.user, &ticks.nice, &ticks.system, &ticks.idle}) {
    const std::optional<int64_t> value = take<int64_t>(*rest);
    if (!value || *value < 0) return std::nullopt;
    *field = *value;
  }
  // Older kernels stop early; what they leave out counts as none.
  for (int64_t* field : {&ticks.iowait, &ticks.irq, &ticks.softirq, &ticks.steal}) {
    *field = std::max<int64_t>(0, take<int64_t>(*rest).value_or(0));
  }
  return ticks;
}

std::optional<int> parseRunningCount(std::string_view text) {
  std::optional<std::string_view> rest = lineAfter(text, "procs_running");
  if (!rest) return std::nullopt;
  // Zero is a valid count; only a missing or negative one gives none.
  const std::optional<int> value = take<int>(*rest);
  if (!value || *value < 0) return std::nullopt;
  return value;
}

}  // namespace hedgeloom
