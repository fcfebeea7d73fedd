// SPDX-License-Identifier: GPL-3.0-or-later
// A window host that only writes down what it was asked, in order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/window_requests.h"

namespace hedgeloom {

class RecordingWindowHost : public WindowHost {
 public:
  struct Request {
    std::string method;              // "setSize", "setAlwaysOnTop", "startDrag", "quit"
    std::vector<int64_t> arguments;  // width, height / value (0 or 1) / none
    bool operator==(const Request&) const = default;
  };

  void setSize(int width, int height) override { requests.push_back({"setSize", {width, height}}); }
  void setAlwaysOnTop(bool value) override { requests.push_back({"setAlwaysOnTop", {value}}); }
  void startDrag() override { requests.push_back({"startDrag", {}}); }
  void quit() override { requests.push_back({"quit", {}}); }
  std::optional<WindowSize> availableArea() const override { return area; }

  std::vector<Request> requests;
  std::optional<WindowSize> area;  // what the screen has room for; none: unknown
};

}  // namespace hedgeloom
