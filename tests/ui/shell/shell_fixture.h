// SPDX-License-Identifier: GPL-3.0-or-later
// A controller over a fresh game with a fixed clock, whose window requests are recorded.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/controller/game_controller.h"
#include "app/platform/recording_window_host.h"
#include "core/garden/new_game.h"
#include "core/l10n/l10n.h"
#include "ui/terminal/command_field.h"

namespace hedgeloom {

class ShellFixture {
 public:
  static constexpr TimeMs kStart = 1'700'000'000'000;

  ShellFixture() {
    L10n::setInitial(AppLang::en);
    windowRequests.attachHost(&host);
    CommandContext ctx;
    SystemRandom random;
    ctx.state = createDefaultState(kStart, random);
    ctx.clock = [this] { return now; };
    controller = std::make_unique<GameController>(std::move(ctx), nullptr, windowRequests);
  }

  // The child of `root` named `name`, e.g. "tab:shop" or "traffic:red".
  template <typename T = QAbstractButton>
  static T* part(const QWidget& root, const char* name) {
    T* found = root.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The command prompt inside `root`, or null. (The field has no meta-object of its own, so it is
  // found by name.)
  static CommandField* promptOf(const QWidget& root) {
    return static_cast<CommandField*>(root.findChild<QWidget*>("commandField"));
  }

  TimeMs now = kStart;
  RecordingWindowHost host;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> controller;
};

}  // namespace hedgeloom
