// SPDX-License-Identifier: GPL-3.0-or-later
// A window host whose every request fails, as a window system that went away would.
#pragma once

#include <stdexcept>

#include "app/platform/window_requests.h"

namespace hedgeloom {

class FailingHost : public WindowHost {
 public:
  void setSize(int, int) override { throw std::runtime_error("no window"); }
  void setAlwaysOnTop(bool) override { throw std::runtime_error("no window"); }
  void startDrag() override { throw std::runtime_error("no window"); }
  void quit() override { throw std::runtime_error("no window"); }
};

}  // namespace hedgeloom
