// SPDX-License-Identifier: GPL-3.0-or-later
// The one object the windows and the terminal front end talk to: it owns the command context, the
// router, the world tick and the command history, and announces every change.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/window_requests.h"
#include "app/update/update_check.h"
#include "core/commands/command_context.h"
#include "core/commands/history.h"
#include "core/commands/router.h"
#include "core/save/persist_store.h"
#include "core/util/random.h"

namespace hedgeloom {

// One run of the world rules: the lines to log, in order.
using WorldTick = std::function<std::vector<GameLogLine>(GameState&, TimeMs, Random&)>;

// What a start may take from outside instead of the real environment; tests fix all of it.
struct BootOptions {
  // The store to play from; none opens the save file of the environment (or a memory store when
  // its directory cannot be prepared).
  std::shared_ptr<PersistStore> store;
  // The wall clock every rule reads.
  std::function<TimeMs()> clock = systemClockMs;
  // The platform language code such as "pl_PL"; none asks the system.
  std::optional<std::string> platformLang;
  // Where the update check asks; none skips it.
  std::optional<UpdateSource> updateSource = UpdateSource{};
  // How long after boot the update check starts. Its first request sets up TLS, which would
  // otherwise hold back the window's first frame.
  std::chrono::milliseconds updateDelay{0};
};

class GameController : public QObject {
  Q_OBJECT

 public:
  // REQUIRES: `windowRequests` outlives the controller. `store` may be null (nothing is saved).
  GameController(CommandContext ctx, std::shared_ptr<PersistStore> store,
                 WindowRequests& windowRequests, QObject* parent = nullptr);
  ~GameController() override;

  // Starts the game: opens the store, chooses the language, loads or creates the game, installs
  // the callbacks, starts the tick, asks the window host for the expanded size, writes the boot
  // lines and starts the update check without waiting for it. REQUIRES: `windowRequests` outlives
  // the controller; a QCoreApplication exists.
  static std::unique_ptr<GameController> boot(WindowRequests& windowRequests,
                                              BootOptions options = {});

  CommandContext& ctx() { return ctx_; }
  const CommandContext& ctx() const { return ctx_; }
  // The live game; a reset replaces it, so always read it through here.
  GameState& state() { return ctx_.state; }
  const GameState& state() const { return ctx_.state; }
  CommandRouter& router() { return router_; }
  WindowRequests& windowRequests() { return windowRequests_; }
  bool expanded() const { return expanded_; }
  TimeMs now() const { return ctx_.now(); }

  // Runs a command line: recorded in the history, then routed. Clicks pass echo = false.
  void runCommand(std::string_view line, bool echo = true);
  std::optional<std::string> autocomplete(std::string_view line);
  std::optional<std::string> historyUp() { return history_.up(); }
  std::optional<std::string> historyDown() { return history_.down(); }
  const CommandHistory& history() const { return history_; }

  // View selections: stored in the context, then listeners are notified. No validation.
  void setView(const std::string& view);
  void setShopMode(const std::string& mode);
  void setToolsMode(const std::string& mode);
  void setKitchenMode(const std::string& mode);
  void selectSeed(std::optional<std::string> id);

  // Appends one line to the log and notifies: for clicks that only explain why nothing happens.
  void logLine(const std::string& text, const std::string& kind);

  // Asks the window host for the size of the current mode and zoom, not kept on top: what a host
  // needs when it attaches.
  void requestWindowState();

  // Flips expanded/collapsed, notifies, then asks the window host for the matching size.
  void toggleExpanded();

  // Starts the one-second world tick (first run one second from now).
  void startTick();
  // One run of the world tick: logs its lines, saves when there were any or when the last save
  // failed, tells the player when saving starts or stops failing, prunes the seed selection and
  // notifies. Public so tests can drive it without waiting.
  void tickOnce();
  // Replaces the world rules the tick runs, and the random source it hands them.
  void setWorldTick(WorldTick tick) { worldTick_ = std::move(tick); }
  void setTickRandom(std::unique_ptr<Random> random) { tickRandom_ = std::move(random); }

 Q_SIGNALS:
  // Emitted after every command, every tick and every view change.
  void changed();

 private:
  void _onRefresh();
  void _pruneEmptySelectedSeed();
  void _installCallbacks();
  void _logBootLines();
  void _checkForUpdate(const UpdateSource& source);
  // Tells the player when saving starts failing and when it works again.
  void _reportSaveHealth();
  void notify() { Q_EMIT changed(); }

  // A loaded game, as it was before the first tick caught up with the time the player was away.
  struct AwayStart {
    GameState before;
    int64_t awayMs = 0;
  };

  CommandContext ctx_;
  CommandRouter router_;
  std::shared_ptr<PersistStore> store_;
  WindowRequests& windowRequests_;
  bool expanded_ = true;
  CommandHistory history_;
  QTimer tickTimer_;
  WorldTick worldTick_;
  std::unique_ptr<Random> tickRandom_;
  // Set by boot for a loaded game, and by a tick that comes long after the one before it (the
  // computer was suspended or the process stopped); that tick logs the summary and clears it.
  std::optional<AwayStart> awayStart_;
  std::optional<TimeMs> lastTickAt_;  // the wall clock of the last tick (or of the boot)
  bool saveFailing_ = false;          // as last reported to the player
};

}  // namespace hedgeloom
