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
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/window_requests.h"
#include "app/save/file_persist_store.h"
#include "app/update/update_check.h"
#include "core/commands/command_context.h"
#include "core/commands/history.h"
#include "core/commands/router.h"
#include "core/garden/grow.h"
#include "core/l10n/app_lang.h"
#include "core/save/persist_store.h"
#include "core/save/window_place_record.h"
#include "core/util/random.h"

namespace hedgeloom {

// One run of the world rules: the lines to log, in order.
using WorldTick =
    std::function<std::vector<GameLogLine>(GameState&, TimeMs, Random&, const GameMessages&)>;

// How often the world tick runs in play.
inline constexpr std::chrono::milliseconds kTickPeriod{1000};

// What a start may take from outside instead of the real environment; tests fix all of it.
struct BootOptions {
  // The store to play from; none opens the save file of the environment (or a memory store when
  // its directory cannot be prepared).
  std::shared_ptr<PersistStore> store;
  // Without `store`: the save file of the environment as read earlier at start, which the store
  // takes instead of reading and parsing it again (unless it changed meanwhile).
  std::optional<SaveFileRead> savedFile;
  // The wall clock every rule reads.
  std::function<TimeMs()> clock = systemClockMs;
  // What every rule draws from, a new game's field and first quest included; none seeds a
  // generator from the system.
  std::shared_ptr<Random> random;
  // How often the world tick runs.
  std::chrono::milliseconds tickPeriod = kTickPeriod;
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
  // The commands and the tick draw from `random`; none seeds a generator from the system.
  GameController(CommandContext ctx, std::shared_ptr<PersistStore> store,
                 WindowRequests& windowRequests, std::shared_ptr<Random> random = nullptr,
                 std::chrono::milliseconds tickPeriod = kTickPeriod, QObject* parent = nullptr);
  ~GameController() override;

  // Starts the game: opens the store, chooses the language, loads or creates the game, installs
  // the callbacks, starts the tick, asks the window host for the expanded size, writes the boot
  // lines and starts the update check without waiting for it. REQUIRES: `windowRequests` outlives
  // the controller; a QCoreApplication exists.
  static std::unique_ptr<GameController> boot(WindowRequests& windowRequests,
                                              BootOptions options = {});

  // Everything above the controller reads the game; only the controller's actions change it.
  const CommandContext& ctx() const { return ctx_; }
  // The live game; a reset replaces it, so always read it through here.
  const GameState& state() const { return ctx_.state; }
  // The language the game is played in (the `lang` command changes it) and its catalog: every
  // text above the controller is worded in it.
  AppLang lang() const { return ctx_.lang; }
  const GameMessages& messages() const { return ctx_.messages(); }
  WindowRequests& windowRequests() { return windowRequests_; }
  bool expanded() const { return expanded_; }
  TimeMs now() const { return ctx_.now(); }
  // Moves on each time an action changed the game; the game is saved at each move.
  uint64_t revision() const { return revision_; }
  // The growth of every plot of the game, in order: worked out once per revision and read by
  // every view of the field.
  const std::vector<PlotGrowth>& fieldGrowth() const;
  // Moves on each time a command line asked to see a tab ("shop", "kitchen counter"), also the
  // one already shown: a reader then hears its rows.
  uint64_t tabsAsked() const { return tabsAsked_; }

  // ---- Actions: each one is one change of the game, saved when the game changed, and one
  // `changed()` once it is over. ----

  // Runs a command line: recorded in the history, then routed. Clicks pass echo = false.
  CommandOutcome runCommand(std::string_view line, bool echo = true);
  // Tab completion; several candidates are listed in the log.
  std::optional<std::string> autocomplete(std::string_view line);
  std::optional<std::string> historyUp() { return history_.up(); }
  std::optional<std::string> historyDown() { return history_.down(); }
  const CommandHistory& history() const { return history_; }

  // View selections. No validation.
  void setView(const std::string& view);
  void setShopMode(const std::string& mode);
  void setToolsMode(const std::string& mode);
  void setKitchenMode(const std::string& mode);
  // Chooses sub-tab `id` of the tab whose chosen sub-tab the context keeps in `mode` (a tab
  // table row's mode field).
  void setSubtab(std::string CommandContext::*mode, const std::string& id);
  // Chooses seed `id` (a plant id or the beehive) for planting by click, and logs what a click on
  // an empty plot will now do.
  void selectSeed(const std::string& id);
  // As selectSeed, but choosing the seed already chosen clears the choice (the stock rail).
  void toggleSeed(const std::string& id);
  // A click on plot `index` (0-based): a shoo that is due is ended first, then the command the
  // click stands for runs, if any.
  void clickPlot(int64_t index);

  // Appends one line to the log: for clicks that only explain why nothing happens.
  void logLine(const std::string& text, const std::string& kind);

  // Flips expanded/collapsed, notifies, then asks the window host for the matching size.
  void toggleExpanded();

  // One run of the world tick: logs its lines and, after a start, the summary of the time away.
  // Public so tests can drive it without waiting.
  void tickOnce();

  // Changes the game from outside the commands (a test setting a game up): an action like any
  // other.
  void edit(const std::function<void(CommandContext&)>& change);

  // Makes the actions run while it lives one action: they are saved and announced together when
  // the outermost scope ends (a click that switches a tab and runs a command).
  class [[nodiscard]] ActionScope {
   public:
    explicit ActionScope(GameController& controller) : controller_(controller) {
      ++controller_.actionDepth_;
    }
    ~ActionScope() {
      if (--controller_.actionDepth_ == 0) controller_._endAction();
    }
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

   private:
    GameController& controller_;
  };
  ActionScope beginAction() { return ActionScope(*this); }

  // Where the window was left, among the screens connected now (named in `screens`), as kept in
  // the settings; none when nothing was kept there (or there is no store).
  std::optional<WindowPlace> keptWindowPlace(std::span<const std::string> screens);
  // Keeps where the window is now in the settings, written in the background.
  void keepWindowPlace(const WindowPlace& place);

  // Asks the window host for the size of the current mode and zoom, not kept on top: what a host
  // needs when it attaches.
  void requestWindowState();

  // Starts the world tick (first run one tick period from now).
  void startTick();

  // Ending the game: stops the tick, tries once more when saving was failing, and calls `done`
  // on this thread once every write asked for so far has finished, with whether the last one
  // landed (true without a store). While the writes take longer than a moment (a slow disk) the
  // log says "saving…", once. startTick() goes on playing (the player chose not to lose changes).
  void finishSaving(std::function<void(bool saved)> done);
  // Runs the first tick now and the one-second tick from here: a front end calls it once after
  // boot, before it reads the first command, so that command meets the world caught up with the
  // time the game was closed (and the summary of that time comes before it).
  void catchUp();
  // Replaces the world rules the tick runs.
  void setWorldTick(WorldTick tick) { worldTick_ = std::move(tick); }

 Q_SIGNALS:
  // Emitted once at the end of every action (a command, a click, a tick, a setting).
  void changed();
  // Emitted at the end of an action that changed the language, just before changed().
  void langChanged();

 private:
  // The end of the outermost action: settles what the views look at, gives a seed out of a dead
  // end, prunes the seed choice, saves the game when it changed (and the settings when the
  // language did); on a tick, tries a failed save again and tells the player when saving starts
  // or stops failing; notifies, then passes on a window request.
  void _endAction();
  void _pruneEmptySelectedSeed();
  // Out of a dead end (nothing to grow, cook, dig or sell, no money for a seed): one seed of the
  // cheapest crop, at most once a day, said in the log.
  void _giveSeedIfStuck();
  void _installCallbacks();
  void _logBootLines();
  void _checkForUpdate(const UpdateSource& source);
  // Starts a write of `state` (when there is a store), remembers it as the stored game and moves
  // the revision on.
  WriteResult _save(const GameState& state);
  // Whether the game differs from the one last written, apart from the tick's heartbeat.
  bool _changedSinceSave();
  // Tells the player when saving starts failing and when it works again.
  void _reportSaveHealth();
  // Notes `write` as the last one asked for; writes finish in the order they were asked for.
  void _noteWrite(WriteResult write);

  // A loaded game, as it was before the first tick caught up with the time the player was away.
  struct AwayStart {
    GameState before;
    int64_t awayMs = 0;
  };

  CommandContext ctx_;
  std::shared_ptr<Random> random_;  // shared by the router and the tick
  CommandRouter router_;
  std::shared_ptr<PersistStore> store_;
  WindowRequests& windowRequests_;
  bool expanded_ = true;
  CommandHistory history_;
  uint64_t tabsAsked_ = 0;
  QTimer tickTimer_;
  WorldTick worldTick_;
  // Set by boot for a loaded game, and by a tick that comes long after the one before it (the
  // computer was suspended or the process stopped); that tick logs the summary and clears it.
  std::optional<AwayStart> awayStart_;
  std::optional<TimeMs> lastTickAt_;  // the wall clock of the last tick (or of the boot)
  bool saveFailing_ = false;          // as last reported to the player
  int actionDepth_ = 0;
  uint64_t revision_ = 0;
  mutable std::vector<PlotGrowth> growth_;  // fieldGrowth, for growthRevision_
  mutable std::optional<uint64_t> growthRevision_;
  GameState saved_;               // the game as last written (or as loaded)
  AppLang savedLang_;             // the language as last written to the settings
  StealthSettings savedStealth_;  // the stealth settings as last written to the settings
  bool windowSizeDue_ = false;    // the zoom or the mode changed: the host is asked after notifying
  bool ticking_ = false;          // the action under way is the world tick
  WriteResult lastWrite_;         // the write asked for last (none before the first)
  QTimer savingWait_;             // polls lastWrite_ while the game is ending
  // The last seed gift as last written to the settings.
  std::optional<TimeMs> savedSeedGiftAt_;
};

}  // namespace hedgeloom
