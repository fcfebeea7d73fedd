// Kitchen commands: kitchen, cook, claim, serve.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdKitchen(const Args&) {
  _notYet("kitchen");
}
void CommandRouter::_cmdCook(const Args&) {
  _notYet("cook");
}
void CommandRouter::_cmdClaim(const Args&) {
  _notYet("claim");
}
void CommandRouter::_cmdServe(const Args&) {
  _notYet("serve");
}

}  // namespace hedgeloom
