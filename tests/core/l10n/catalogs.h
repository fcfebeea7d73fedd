// SPDX-License-Identifier: GPL-3.0-or-later
// The two catalogs tests hand to the rules and displays: each call says which language it words in.
#pragma once

#include "core/l10n/messages.h"

namespace hedgeloom {

inline const GameMessages& english = GameMessages::forLang(AppLang::en);
inline const GameMessages& polish = GameMessages::forLang(AppLang::pl);

}  // namespace hedgeloom
