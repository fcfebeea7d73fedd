// Tab completion of command words and first arguments.
#include "core/commands/router.h"

namespace hedgeloom {

std::optional<std::string> CommandRouter::autocomplete(std::string_view) {
  return std::nullopt;
}

}  // namespace hedgeloom
