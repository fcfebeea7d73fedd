// SPDX-License-Identifier: GPL-3.0-or-later
// The game controller: commands, view selections, the world tick and change notification.
#include "app/controller/game_controller.h"

#include <QLocale>

#include <algorithm>
#include <utility>

#include "app/build_info.h"
#include "app/save/file_persist_store.h"
#include "app/save/save_location.h"
#include "core/commands/boot_context.h"
#include "core/content/weather.h"
#include "core/garden/care.h"
#include "core/garden/inventory.h"
#include "core/garden/quests.h"
#include "core/garden/seed_gift.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/save/game_repository.h"
#include "core/save/lang_preference.h"
#include "core/save/seed_gift_record.h"
#include "core/save/stealth_preference.h"
#include "core/util/saturating.h"
#include "core/util/text.h"
#include "core/world/away_summary.h"
#include "core/world/looks.h"
#include "core/world/new_game.h"
#include "core/world/tick.h"
#include "core/world/weather_info.h"
#include "present/plot_command.h"

namespace hedgeloom {

GameController::GameController(CommandContext ctx, std::shared_ptr<PersistStore> store,
                               WindowRequests& windowRequests, std::shared_ptr<Random> random,
                               std::chrono::milliseconds tickPeriod, QObject* parent)
    : QObject(parent),
      ctx_(std::move(ctx)),
      random_(random ? std::move(random) : std::make_shared<SystemRandom>()),
      router_(ctx_, random_),
      store_(std::move(store)),
      windowRequests_(windowRequests),
      worldTick_([](GameState& state, TimeMs now, Random& random, const GameMessages& msg) {
        return tickWorldSystems(state, now, random, msg);
      }),
      saved_(ctx_.state),
      savedLang_(ctx_.lang),
      savedStealth_(ctx_.stealth),
      savedSeedGiftAt_(ctx_.seedGiftAt) {
  // Every write of the game goes through _save, so a reset's own write counts as the save.
  if (store_) ctx_.onSave = [this](const GameState& state) { return _save(state); };
  tickTimer_.setInterval(tickPeriod);
  connect(&tickTimer_, &QTimer::timeout, this, &GameController::tickOnce);
}

GameController::~GameController() = default;

std::unique_ptr<GameController> GameController::boot(WindowRequests& windowRequests,
                                                     BootOptions options) {
  std::shared_ptr<PersistStore> store =
      options.store ? options.store : openPersistStore(std::move(options.savedFile));
  const std::string platformLang =
      options.platformLang ? *options.platformLang : QLocale::system().name().toStdString();
  std::shared_ptr<Random> random =
      options.random ? options.random : std::make_shared<SystemRandom>();
  const TimeMs bootedAt = options.clock();
  auto [ctx, isNew] = bootCommandContext(store, gardenStateRules(*random), platformLang, bootedAt);
  ctx.clock = options.clock;
  ctx.author = build_info::kAuthor;
  std::optional<AwayStart> awayStart;
  if (!isNew) awayStart = AwayStart{ctx.state, saturatingSub(bootedAt, ctx.state.lastActiveAt)};

  auto controller = std::make_unique<GameController>(std::move(ctx), store, windowRequests,
                                                     std::move(random), options.tickPeriod);
  controller->awayStart_ = std::move(awayStart);
  controller->lastTickAt_ = bootedAt;
  controller->_installCallbacks();
  controller->startTick();
  controller->requestWindowState();
  {
    const ActionScope start(*controller);
    const GameMessages& msg = controller->messages();
    controller->_logBootLines();
    // A saved game that could not be read is never dropped in silence: said once, with where it
    // was kept.
    if (const std::optional<PersistStore::UnreadableGame> lost = store->takeUnreadableGame()) {
      const MsgArgs file{{"file", store->location()}};
      controller->ctx_.log.log(
          lost->keptAs.empty()
              ? msg(lost->tooLarge ? "save_too_large" : "save_unreadable_left", file)
              : msg(lost->tooLarge ? "save_too_large_kept" : "save_unreadable_kept",
                    {{"file", store->location()}, {"copy", lost->keptAs}}),
          LogKind::warning);
    }
    // The banner names the save file; say so when there is none to keep this game in.
    if (!options.store && !store->durable()) {
      controller->ctx_.log.log(
          msg("save_memory_only", {{"folder", saveLocationFromEnvironment().directory}}),
          LogKind::error);
    }
  }
  if (options.updateSource && options.updateDelay.count() > 0) {
    QTimer::singleShot(options.updateDelay, controller.get(),
                       [controller = controller.get(), source = *options.updateSource] {
                         controller->_checkForUpdate(source);
                       });
  } else if (options.updateSource) {
    controller->_checkForUpdate(*options.updateSource);
  }
  return controller;
}

void GameController::_installCallbacks() {
  ctx_.onUiScale = [this](int) { windowSizeDue_ = true; };
  // A zoom whose window would not fit its screen would leave part of the window out of reach.
  // The smallest zoom is always taken: it is the way back.
  ctx_.refuseUiScale = [this](int percent) -> std::optional<std::string> {
    const WindowRequests& requests = windowRequests();
    if (percent == kZoomOptions.front() || requests.zoomFits(percent)) return std::nullopt;
    const WindowSize needed = overlaySize(true, percent);
    const WindowSize area = requests.availableArea().value_or(needed);
    return ctx_.messages()("zoom_too_big", {{"n", percent},
                                            {"width", needed.width},
                                            {"height", needed.height},
                                            {"free_width", area.width},
                                            {"free_height", area.height}});
  };
}

void GameController::_logBootLines() {
  const GameMessages& msg = ctx_.messages();
  ctx_.log.log(msg("boot_online"), LogKind::system);
  const TimeMs now = ctx_.now();
  const WeatherDef& weather = weatherInfo(ctx_.state, now);
  const std::optional<QuestState> quest = ensureQuest(ctx_.state, now, *random_, msg);
  relocalizeQuest(ctx_.state, msg);
  if (!quest || !ctx_.state.quest) {
    const int64_t wait = std::max<int64_t>(0, saturatingSub(ctx_.state.questReadyAt, now));
    ctx_.log.log(msg("boot_status_wait", {{"emoji", weather.emoji},
                                          {"name", weatherName(msg, weather.id)},
                                          {"dur", formatDur(msg, wait)}}),
                 LogKind::dim);
  } else {
    // The label is read after it was reworded, so it is in the language of this start.
    ctx_.log.log(msg("boot_status", {{"emoji", weather.emoji},
                                     {"name", weatherName(msg, weather.id)},
                                     {"label", ctx_.state.quest->label}}),
                 LogKind::dim);
  }
  ctx_.log.log(msg("boot_save_file"), LogKind::dim);
}

void GameController::_checkForUpdate(const UpdateSource& source) {
  // What the check found is logged when it answers; that answer is an action of its own.
  checkForUpdate(
      ctx_, [this] { const ActionScope action(*this); }, source, this);
}

CommandOutcome GameController::runCommand(std::string_view line, bool echo) {
  const std::string trimmed = trim(line);
  if (trimmed.empty()) return {};
  const ActionScope action(*this);
  history_.record(trimmed);
  CommandOutcome outcome = router_.run(trimmed, echo);
  if (outcome.openedView) ++tabsAsked_;
  return outcome;
}

std::optional<std::string> GameController::autocomplete(std::string_view line) {
  const ActionScope action(*this);
  return router_.autocomplete(line);
}

void GameController::setView(const std::string& view) {
  const ActionScope action(*this);
  ctx_.view = view;
}

void GameController::setShopMode(const std::string& mode) {
  const ActionScope action(*this);
  ctx_.shopMode = mode;
}

void GameController::setToolsMode(const std::string& mode) {
  const ActionScope action(*this);
  ctx_.toolsMode = mode;
}

void GameController::setKitchenMode(const std::string& mode) {
  const ActionScope action(*this);
  ctx_.kitchenMode = mode;
}

void GameController::setSubtab(std::string CommandContext::*mode, const std::string& id) {
  const ActionScope action(*this);
  ctx_.*mode = id;
}

void GameController::selectSeed(const std::string& id) {
  const ActionScope action(*this);
  router_.chooseSeed(id, false);
}

void GameController::toggleSeed(const std::string& id) {
  const ActionScope action(*this);
  router_.chooseSeed(id, true);
}

void GameController::clickPlot(int64_t index) {
  const ActionScope action(*this);
  if (index < 0 || index >= std::ssize(ctx_.state.slots)) return;
  finishShooIfDue(ctx_.state.slots[static_cast<size_t>(index)], ctx_.now());
  if (const std::optional<SlotClickCommand> command =
          slotClickCommand(ctx_.state, index, ctx_.now(), ctx_.selectedSeed)) {
    runCommand(command->line, command->echo);
  }
}

void GameController::logLine(const std::string& text, const std::string& kind) {
  const ActionScope action(*this);
  ctx_.log.log(text, kind);
}

void GameController::edit(const std::function<void(CommandContext&)>& change) {
  const ActionScope action(*this);
  change(ctx_);
}

std::optional<WindowPlace> GameController::keptWindowPlace(std::span<const std::string> screens) {
  if (!store_) return std::nullopt;
  return windowPlaceFromMeta(store_->loadMeta(), screens);
}

void GameController::keepWindowPlace(const WindowPlace& place) {
  if (store_) {
    _noteWrite(store_->updateMeta([place](Json& meta) { putWindowPlaceInMeta(meta, place); }));
  }
}

void GameController::requestWindowState() {
  windowRequests_.setOverlaySize(expanded_, ctx_.uiScale);
  windowRequests_.setAlwaysOnTop(false);
}

void GameController::toggleExpanded() {
  const ActionScope action(*this);
  expanded_ = !expanded_;
  windowSizeDue_ = true;
}

void GameController::startTick() {
  tickTimer_.stop();
  tickTimer_.start();
}

void GameController::_noteWrite(WriteResult write) {
  if (write.valid()) lastWrite_ = std::move(write);
}

void GameController::finishSaving(std::function<void(bool saved)> done) {
  tickTimer_.stop();
  savingWait_.stop();
  savingWait_.disconnect();
  if (store_ && store_->lastWriteFailed()) _noteWrite(store_->saveGameState(ctx_.state));
  // Writes that finish within this long end the game without a word.
  constexpr int kSavingNoticeMs = 300;
  constexpr int kPollMs = 20;
  auto waited = std::make_shared<int>(0);
  const auto check = [this, waited, done = std::move(done)] {
    const bool finished = !lastWrite_.valid() ||
                          lastWrite_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!finished) {
      if ((*waited += kPollMs) == kSavingNoticeMs) {
        const ActionScope action(*this);
        ctx_.log.log(ctx_.messages()("quit_saving"), LogKind::system);
      }
      return;
    }
    savingWait_.stop();
    done(!store_ || !store_->lastWriteFailed());
  };
  connect(&savingWait_, &QTimer::timeout, this, check);
  savingWait_.start(kPollMs);
}

void GameController::catchUp() {
  tickOnce();
  startTick();
}

void GameController::tickOnce() {
  const ActionScope action(*this);
  ticking_ = true;
  const TimeMs now = ctx_.now();
  // The game ran, but nothing happened for a long while (a suspended laptop, a stopped process):
  // this tick catches up as the first one after a start does, and is summed up the same way.
  if (!awayStart_ && lastTickAt_ && saturatingSub(now, *lastTickAt_) >= kAwaySummaryMinGapMs) {
    awayStart_ = AwayStart{ctx_.state, saturatingSub(now, *lastTickAt_)};
  }
  lastTickAt_ = now;
  for (const GameLogLine& line : worldTick_(ctx_.state, now, *random_, ctx_.messages())) {
    ctx_.log.log(line.text, line.kind);
  }
  // The first tick has caught up with the time the game was closed: say what it came to.
  if (awayStart_) {
    if (std::optional<std::string> summary =
            awaySummary(awayStart_->before, ctx_.state, awayStart_->awayMs, now, ctx_.messages())) {
      ctx_.log.log(*summary, LogKind::system);
    }
    awayStart_.reset();
  }
}

void GameController::_endAction() {
  settleLooks(ctx_.state, ctx_.now(), *random_, ctx_.messages());
  _giveSeedIfStuck();
  _pruneEmptySelectedSeed();
  const bool tick = std::exchange(ticking_, false);
  if (_changedSinceSave()) {
    _save(ctx_.state);
  } else if (tick && store_ && store_->lastWriteFailed()) {
    // While saving fails, every tick tries again, so the game is kept as soon as that works.
    _noteWrite(store_->saveGameState(ctx_.state));
  }
  const bool langChanged = ctx_.lang != savedLang_;
  if (langChanged) {
    savedLang_ = ctx_.lang;
    if (store_) _noteWrite(saveLangPreference(*store_, savedLang_));
  }
  if (ctx_.seedGiftAt != savedSeedGiftAt_) {
    savedSeedGiftAt_ = ctx_.seedGiftAt;
    if (store_ && savedSeedGiftAt_) {
      _noteWrite(store_->updateMeta(
          [at = *savedSeedGiftAt_](Json& meta) { putSeedGiftInMeta(meta, at); }));
    }
  }
  if (ctx_.stealth != savedStealth_) {
    savedStealth_ = ctx_.stealth;
    if (store_) {
      _noteWrite(store_->updateMeta(
          [settings = savedStealth_](Json& meta) { putStealthInMeta(meta, settings); }));
    }
  }
  // Writes finish in the background: the tick tells how they went.
  if (tick) _reportSaveHealth();
  if (langChanged) Q_EMIT this->langChanged();
  Q_EMIT changed();
  if (std::exchange(windowSizeDue_, false)) {
    windowRequests_.setOverlaySize(expanded_, ctx_.uiScale);
  }
}

const std::vector<PlotGrowth>& GameController::fieldGrowth() const {
  // A tick that only moves the clock leaves the revision, and the growth, as they were.
  if (growthRevision_ != revision_ || growth_.size() != ctx_.state.slots.size()) {
    growth_ = hedgeloom::fieldGrowth(ctx_.state);
    growthRevision_ = revision_;
  }
  return growth_;
}

WriteResult GameController::_save(const GameState& state) {
  ++revision_;
  saved_ = state;
  if (!store_) return finishedWrite(true);
  WriteResult write = store_->saveGameState(state);
  _noteWrite(write);
  return write;
}

bool GameController::_changedSinceSave() {
  // The kitchen's heartbeat moves with every tick; it is kept with the next real change (the pest
  // check alone makes one every 50 s), so an idle game is not written every second.
  const TimeMs savedHeartbeat = std::exchange(saved_.lastActiveAt, ctx_.state.lastActiveAt);
  const bool changed = !(saved_ == ctx_.state);
  saved_.lastActiveAt = savedHeartbeat;
  return changed;
}

void GameController::_reportSaveHealth() {
  const GameMessages& msg = ctx_.messages();
  if (!store_) return;
  const bool failing = store_->lastWriteFailed();
  if (failing == saveFailing_) return;
  saveFailing_ = failing;
  ctx_.log.log(msg(failing ? "save_failed" : "save_recovered", {{"file", store_->location()}}),
               failing ? LogKind::error : LogKind::system);
}

void GameController::_giveSeedIfStuck() {
  const TimeMs now = ctx_.now();
  std::optional<SeedGift> gift = giveSeedIfStuck(ctx_.state, now, ctx_.seedGiftAt, ctx_.messages());
  if (!gift) return;
  ctx_.seedGiftAt = now;
  // A click on an empty plot plants it, as after buying a seed.
  ctx_.selectedSeed = gift->plantId;
  ctx_.log.log(std::move(gift->line.text), gift->line.kind);
}

void GameController::_pruneEmptySelectedSeed() {
  if (ctx_.selectedSeed && !ctx_.selectedSeed->empty() &&
      seedCount(ctx_.state, *ctx_.selectedSeed) < 1) {
    ctx_.selectedSeed.reset();
  }
}

}  // namespace hedgeloom
