// System commands: zoom, author, lang, reset.
#include "core/commands/router.h"

namespace hedgeloom {

void CommandRouter::_cmdZoom(const Args&) {
  _notYet("zoom");
}
void CommandRouter::_cmdAuthor(const Args&) {
  _notYet("author");
}
void CommandRouter::_cmdLang(const Args&) {
  _notYet("lang");
}
void CommandRouter::_cmdReset(const Args&) {
  _notYet("reset");
}

}  // namespace hedgeloom
