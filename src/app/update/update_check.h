// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the product's web site once per start whether a newer version has been published.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/terminal_log.h"

class QObject;

namespace hedgeloom {

// The version this program was built as ("1.1.0").
std::string_view currentVersion();
// The product web site's home page address, a build-time setting.
std::string_view siteUrl();

// The trimmed "version" text of a JSON object body, cut to 32 cells (cutToWidth), or none when
// the body is not a JSON object or "version" is missing, not a text, or blank.
std::optional<std::string> parseRemoteVersion(std::string_view body);

// The step below is exposed only so tests can pin it down.
namespace detail {

// Numeric parts of a version text: one leading "v"/"V" and anything from the first "-" or "+" on
// are ignored; a piece that is not a decimal integer (also an empty one) counts as 0.
std::vector<int64_t> versionParts(std::string_view text);

}  // namespace detail

// Positive when `remote` is newer than `current`, 0 when equal, negative when older. Missing parts
// count as 0, so "1.1" equals "1.1.0".
int compareVersions(std::string_view remote, std::string_view current = currentVersion());

// Where and how long to ask; tests point it at a local server and shorten the limit.
struct UpdateSource {
  std::string siteUrl{hedgeloom::siteUrl()};
  std::chrono::milliseconds limit{6000};  // for the whole answer, not just between packets
};

// The address of the version document: the site address followed by "/version.json".
std::string versionDocumentUrl(std::string_view site);

using NewerVersionCallback = std::function<void(std::optional<std::string>)>;

// One GET of the version document; `done` runs once, from the event loop, with the remote version
// when it is newer than this build, else none. Every failure (no connection, certificate error,
// time-out, status other than 200, oversized or unusable body) gives none. Needs a running
// QCoreApplication event loop. When `owner` is destroyed first, the request is aborted and `done`
// never runs.
void fetchNewerVersion(NewerVersionCallback done, const UpdateSource& source = {},
                       QObject* owner = nullptr);

// Logs the update notice: "boot_update" of kind system, linking to the site.
void announceUpdate(TerminalLog& log, const std::string& version, const std::string& site);

// What the start-up check does with its answer: a newer version is announced in `log`, then
// `notify` runs; none does nothing. When `owner` is given and has been destroyed by the time the
// answer arrives (the log usually dies with it), the answer is dropped.
NewerVersionCallback updateAnnouncer(TerminalLog& log, std::function<void()> notify,
                                     std::string site, const QObject* owner = nullptr);

// The whole start-up check: fetchNewerVersion answered by updateAnnouncer, both tied to `owner`.
void checkForUpdate(TerminalLog& log, std::function<void()> notify, const UpdateSource& source = {},
                    QObject* owner = nullptr);

}  // namespace hedgeloom
