// SPDX-License-Identifier: GPL-3.0-or-later
// A controller over a chosen game state with a clock the test sets, for the garden view tests.
#pragma once

#include <memory>

#include "app/controller/game_controller.h"
#include "app/platform/window_requests.h"
#include "core/garden/garden_fixture.h"
#include "core/l10n/l10n.h"

namespace hedgeloom::testing {

inline constexpr TimeMs kNow = 10'000'000;

class ControllerHarness {
 public:
  explicit ControllerHarness(GameState state) {
    L10n::setInitial(AppLang::en);
    CommandContext ctx;
    ctx.state = std::move(state);
    ctx.clock = [this] { return now; };
    // Hand-made games are often dead ends (nothing in stock, no money): today's seed gift counts
    // as given, so the log holds only what the test does.
    ctx.seedGiftAt = now;
    controller = std::make_unique<GameController>(std::move(ctx), nullptr, windowRequests);
  }
  ControllerHarness(const ControllerHarness&) = delete;
  ControllerHarness& operator=(const ControllerHarness&) = delete;

  GameController& operator*() { return *controller; }
  GameController* operator->() { return controller.get(); }

  TimeMs now = kNow;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> controller;
};

// Texts of the log, oldest first.
inline std::vector<std::string> logTexts(const GameController& controller) {
  std::vector<std::string> texts;
  for (const LogLine& line : controller.ctx().log.lines()) texts.push_back(line.text);
  return texts;
}

}  // namespace hedgeloom::testing
