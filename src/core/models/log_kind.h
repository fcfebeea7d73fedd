// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of log lines. Each decides the colour of its line; the terminal program's --kinds
// prints them, so their spellings stay as they are.
#pragma once

namespace hedgeloom::LogKind {

inline constexpr const char* cmd = "cmd";
inline constexpr const char* dim = "dim";
inline constexpr const char* system = "system";
inline constexpr const char* success = "success";
inline constexpr const char* warning = "warning";
inline constexpr const char* error = "error";

}  // namespace hedgeloom::LogKind
