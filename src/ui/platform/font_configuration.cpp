// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace hedgeloom {

std::jthread readFontConfigurationAhead() {
  // FcInit loads the default configuration once per process; Qt's own call then finds it loaded.
  return std::jthread([] { FcInit(); });
}

}  // namespace hedgeloom
