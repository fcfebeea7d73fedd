// The help command.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdHelp(const Args&) {
  _notYet("help");
}

}  // namespace hedgeloom
