// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the terminal on standard output for its size.
#include "frontends/tty/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace hedgeloom {

TerminalSize terminalSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return {};
  return {.rows = size.ws_row, .columns = size.ws_col};
}

int terminalColumns() {
  const int columns = terminalSize().columns;
  return columns > 0 ? columns : 80;
}

}  // namespace hedgeloom
