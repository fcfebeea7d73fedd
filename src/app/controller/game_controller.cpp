// The game controller: commands, view selections, the world tick and change notification.
#include "app/controller/game_controller.h"

#include "core/garden/inventory.h"
#include "core/util/text.h"

namespace hedgeloom {

GameController::GameController(CommandContext ctx, std::shared_ptr<PersistStore> store,
                               DesktopShell& shell, QObject* parent)
    : QObject(parent),
      ctx_(std::move(ctx)),
      router_(ctx_),
      store_(std::move(store)),
      shell_(shell) {
  ctx_.onRefresh = [this] { _onRefresh(); };
  tickTimer_.setInterval(1000);
  connect(&tickTimer_, &QTimer::timeout, this, &GameController::tickOnce);
}

GameController::~GameController() = default;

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

void GameController::toggleExpanded() {
  expanded_ = !expanded_;
  notify();
  shell_.setOverlaySize(expanded_, ctx_.uiScale);
}

void GameController::startTick() {
  tickTimer_.stop();
  tickTimer_.start();
}

void GameController::tickOnce() {
  // The world tick itself is wired in with the world rules.
  _pruneEmptySelectedSeed();
  notify();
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
