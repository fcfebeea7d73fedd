// SPDX-License-Identifier: GPL-3.0-or-later
// The game controller: commands, view selections, the world tick and change notification.
#include "app/controller/game_controller.h"

#include <QLocale>

#include <algorithm>

#include "app/build_info.h"
#include "app/save/file_persist_store.h"
#include "app/save/save_location.h"
#include "core/content/weather.h"
#include "core/garden/inventory.h"
#include "core/garden/new_game.h"
#include "core/garden/quests.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/save/game_repository.h"
#include "core/util/saturating.h"
#include "core/util/text.h"
#include "core/world/away_summary.h"
#include "core/world/tick.h"
#include "core/world/weather_info.h"

namespace hedgeloom {

GameController::GameController(CommandContext ctx, std::shared_ptr<PersistStore> store,
                               WindowRequests& windowRequests, QObject* parent)
    : QObject(parent),
      ctx_(std::move(ctx)),
      router_(ctx_),
      store_(std::move(store)),
      windowRequests_(windowRequests),
      worldTick_([](GameState& state, TimeMs now, Random& random) {
        return tickWorldSystems(state, now, random);
      }),
      tickRandom_(std::make_unique<SystemRandom>()) {
  ctx_.onRefresh = [this] { _onRefresh(); };
  tickTimer_.setInterval(1000);
  connect(&tickTimer_, &QTimer::timeout, this, &GameController::tickOnce);
}

GameController::~GameController() {
  // The language callback is process-wide; it must not outlive the controller it calls.
  L10n::onLangApplied = nullptr;
}

std::unique_ptr<GameController> GameController::boot(WindowRequests& windowRequests,
                                                     BootOptions options) {
  std::shared_ptr<PersistStore> store = options.store ? options.store : openPersistStore();
  const std::string platformLang =
      options.platformLang ? *options.platformLang : QLocale::system().name().toStdString();
  const StateRules rules{
      [](GameState& state, TimeMs now) { hydrate(state, now); },
      [](TimeMs now) { return createDefaultState(now); },
  };
  const TimeMs bootedAt = options.clock();
  auto [ctx, isNew] = bootCommandContext(store, rules, platformLang, bootedAt);
  ctx.clock = options.clock;
  ctx.author = build_info::kAuthor;
  std::optional<AwayStart> awayStart;
  if (!isNew) awayStart = AwayStart{ctx.state, saturatingSub(bootedAt, ctx.state.lastActiveAt)};

  auto controller = std::make_unique<GameController>(std::move(ctx), store, windowRequests);
  controller->awayStart_ = std::move(awayStart);
  controller->_installCallbacks();
  controller->startTick();
  controller->requestWindowState();
  controller->_logBootLines();
  // A saved game that could not be read is never dropped in silence: said once, with where it
  // was kept.
  if (const std::optional<PersistStore::UnreadableGame> lost = store->takeUnreadableGame()) {
    controller->ctx_.log.log(
        lost->keptAs.empty()
            ? msg("save_unreadable_left", {{"file", store->location()}})
            : msg("save_unreadable_kept", {{"file", store->location()}, {"copy", lost->keptAs}}),
        LogKind::warning);
  }
  // The banner names the save file; say so when there is none to keep this game in.
  if (!options.store && !store->durable()) {
    controller->ctx_.log.log(
        msg("save_memory_only", {{"folder", saveLocationFromEnvironment().directory}}),
        LogKind::error);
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
  ctx_.onUiScale = [this](int percent) {
    notify();
    windowRequests_.setOverlaySize(expanded_, percent);
  };
  L10n::onLangApplied = [this](AppLang) {
    if (store_) L10n::saveToStore(*store_).wait();
    notify();
  };
  ctx_.onLangChanged = [this] {
    if (store_) L10n::saveToStore(*store_);
  };
}

void GameController::_logBootLines() {
  ctx_.log.log(msg("boot_online"), LogKind::system);
  const TimeMs now = ctx_.now();
  const WeatherDef& weather = weatherInfo(ctx_.state, now);
  const std::optional<QuestState> quest = ensureQuest(ctx_.state, now);
  relocalizeQuest(ctx_.state);
  if (!quest || !ctx_.state.quest) {
    const int64_t wait = std::max<int64_t>(0, saturatingSub(ctx_.state.questReadyAt, now));
    ctx_.log.log(msg("boot_status_wait", {{"emoji", weather.emoji},
                                          {"name", weatherName(weather.id)},
                                          {"dur", formatDur(wait)}}),
                 LogKind::dim);
  } else {
    // The label is read after it was reworded, so it is in the language of this start.
    ctx_.log.log(msg("boot_status", {{"emoji", weather.emoji},
                                     {"name", weatherName(weather.id)},
                                     {"label", ctx_.state.quest->label}}),
                 LogKind::dim);
  }
  ctx_.log.log(msg("boot_save_file"), LogKind::dim);
}

void GameController::_checkForUpdate(const UpdateSource& source) {
  checkForUpdate(
      ctx_.log, [this] { notify(); }, source, this);
}

void GameController::runCommand(std::string_view line, bool echo) {
  const std::string trimmed = trim(line);
  if (trimmed.empty()) return;
  history_.record(trimmed);
  router_.run(trimmed, echo);
  _pruneEmptySelectedSeed();
  notify();
}

std::optional<std::string> GameController::autocomplete(std::string_view line) {
  auto result = router_.autocomplete(line);
  notify();
  return result;
}

void GameController::setView(const std::string& view) {
  ctx_.view = view;
  notify();
}

void GameController::setShopMode(const std::string& mode) {
  ctx_.shopMode = mode;
  notify();
}

void GameController::setToolsMode(const std::string& mode) {
  ctx_.toolsMode = mode;
  notify();
}

void GameController::setKitchenMode(const std::string& mode) {
  ctx_.kitchenMode = mode;
  notify();
}

void GameController::selectSeed(std::optional<std::string> id) {
  ctx_.selectedSeed = std::move(id);
  notify();
}

void GameController::logLine(const std::string& text, const std::string& kind) {
  ctx_.log.log(text, kind);
  notify();
}

void GameController::requestWindowState() {
  windowRequests_.setOverlaySize(expanded_, ctx_.uiScale);
  windowRequests_.setAlwaysOnTop(false);
}

void GameController::toggleExpanded() {
  expanded_ = !expanded_;
  notify();
  windowRequests_.setOverlaySize(expanded_, ctx_.uiScale);
}

void GameController::startTick() {
  tickTimer_.stop();
  tickTimer_.start();
}

void GameController::tickOnce() {
  const TimeMs now = ctx_.now();
  const std::vector<GameLogLine> lines = worldTick_(ctx_.state, now, *tickRandom_);
  for (const GameLogLine& line : lines) ctx_.log.log(line.text, line.kind);
  // While saving fails, every tick tries again, so the game is kept as soon as that works.
  if (store_ && (!lines.empty() || store_->lastWriteFailed())) store_->saveGameState(ctx_.state);
  // The first tick has caught up with the time the game was closed: say what it came to.
  if (awayStart_) {
    if (std::optional<std::string> summary =
            awaySummary(awayStart_->before, ctx_.state, awayStart_->awayMs, now)) {
      ctx_.log.log(*summary, LogKind::system);
    }
    awayStart_.reset();
  }
  _reportSaveHealth();
  _pruneEmptySelectedSeed();
  notify();
}

void GameController::_reportSaveHealth() {
  if (!store_) return;
  const bool failing = store_->lastWriteFailed();
  if (failing == saveFailing_) return;
  saveFailing_ = failing;
  ctx_.log.log(msg(failing ? "save_failed" : "save_recovered", {{"file", store_->location()}}),
               failing ? LogKind::error : LogKind::system);
}

void GameController::_onRefresh() {
  _pruneEmptySelectedSeed();
  notify();
}

void GameController::_pruneEmptySelectedSeed() {
  if (!ctx_.selectedSeed || ctx_.selectedSeed->empty()) return;
  if (*ctx_.selectedSeed == "beehive") {
    if (itemCount(ctx_.state, "beehive") < 1) ctx_.selectedSeed.reset();
  } else if (stockCount(ctx_.state, *ctx_.selectedSeed) < 1) {
    ctx_.selectedSeed.reset();
  }
}

}  // namespace hedgeloom
