// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of a queued write, shared by the stores and the command context.
#pragma once

#include <future>

namespace hedgeloom {

// True once the write is stored, false when it failed. Nobody has to wait for it; a failed write
// is simply retried with the whole state by the next save.
using WriteResult = std::shared_future<bool>;

// An already finished write.
WriteResult finishedWrite(bool ok);

}  // namespace hedgeloom
