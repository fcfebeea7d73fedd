// Status commands: inv, stats, quest, weather, forecast.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdInv(const Args&) {
  _notYet("inv");
}
void CommandRouter::_cmdStats(const Args&) {
  _notYet("stats");
}
void CommandRouter::_cmdQuest(const Args&) {
  _notYet("quest");
}
void CommandRouter::_cmdWeather(const Args&) {
  _notYet("weather");
}
void CommandRouter::_cmdForecast(const Args&) {
  _notYet("forecast");
}

}  // namespace hedgeloom
