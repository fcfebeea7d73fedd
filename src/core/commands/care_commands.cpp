// Planting and plot care commands: plant, water, fert, spray, shoo, harvest.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdPlant(const Args&) {
  _notYet("plant");
}
void CommandRouter::_cmdWater(const Args&) {
  _notYet("water");
}
void CommandRouter::_cmdFert(const Args&) {
  _notYet("fert");
}
void CommandRouter::_cmdSpray(const Args&) {
  _notYet("spray");
}
void CommandRouter::_cmdShoo(const Args&) {
  _notYet("shoo");
}
void CommandRouter::_cmdHarvest(const Args&) {
  _notYet("harvest");
}

}  // namespace hedgeloom
