// Market commands: buy, sell, shop, tools.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdShop(const Args&) {
  _notYet("shop");
}
void CommandRouter::_cmdTools(const Args&) {
  _notYet("tools");
}
void CommandRouter::_cmdSell(const Args&) {
  _notYet("sell");
}

void CommandRouter::buyItem(std::optional<std::string>) {
  _notYet("buy");
}

}  // namespace hedgeloom
