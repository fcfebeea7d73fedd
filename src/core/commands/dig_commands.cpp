// Dig, hive and soil commands.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdDig(const Args&) {
  _notYet("dig");
}
void CommandRouter::_cmdHive(const Args&) {
  _notYet("hive");
}
void CommandRouter::_cmdSoil(const Args&) {
  _notYet("soil");
}

}  // namespace hedgeloom
