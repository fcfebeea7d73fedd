// SPDX-License-Identifier: GPL-3.0-or-later
// A controller over a small game for the panel tab tests, and helpers to find and click rows.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "core/content/progression.h"
#include "ui/views/panel_controls.h"
#include "ui/views/panel_list.h"

namespace hedgeloom::paneltest {

inline constexpr TimeMs kNow = 1'700'000'000'000;

// A game at farmer level `level` with nothing owned, no money, an idle kitchen and no quest due
// for an hour.
inline GameState gameAt(int64_t level) {
  GameState state;
  state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
  state.kitchen.counter.nextAt = kNow + 3600000;
  state.lastActiveAt = kNow;
  state.questReadyAt = kNow + 3600000;
  return state;
}

// A controller over `state` whose clock stands at `now` until a test moves it.
class ViewGame {
 public:
  explicit ViewGame(GameState state, TimeMs start = kNow) : now(start) {
    CommandContext ctx;
    ctx.state = std::move(state);
    ctx.clock = [this] { return now; };
    // Hand-made games are often dead ends (nothing in stock, no money): today's seed gift counts
    // as given, so the log holds only what the test does.
    ctx.seedGiftAt = start;
    controller = std::make_unique<GameController>(std::move(ctx), nullptr, windowRequests);
  }

  const GameState& state() const { return controller->state(); }
  const CommandContext& ctx() const { return controller->ctx(); }
  // Changes the game through the controller, as one action.
  void edit(const std::function<void(CommandContext&)>& change) { controller->edit(change); }
  const std::vector<std::string>& history() const { return controller->history().entries(); }
  // The last log line, or an empty one.
  LogLine lastLog() const {
    const auto& lines = controller->ctx().log.lines();
    return lines.empty() ? LogLine{} : lines.back();
  }
  size_t logSize() const { return controller->ctx().log.lines().size(); }

  TimeMs now;
  WindowRequests windowRequests;
  std::unique_ptr<GameController> controller;
};

// The rows of a list of entries.
inline std::vector<PanelRowModel> rowsOf(const std::vector<PanelEntry>& entries) {
  std::vector<PanelRowModel> rows;
  for (const PanelEntry& entry : entries) {
    if (const auto* row = std::get_if<PanelRowModel>(&entry)) rows.push_back(*row);
  }
  return rows;
}

// The row titled `title`; fails the test when there is none.
inline PanelRowModel rowTitled(const std::vector<PanelEntry>& entries, const std::string& title) {
  for (const PanelRowModel& row : rowsOf(entries)) {
    if (row.title == title) return row;
  }
  ADD_FAILURE() << "no row titled " << title;
  return {};
}

// A short description of each entry: "# title" for sections, "~ text" for notes, the title for
// rows.
inline std::vector<std::string> outline(const std::vector<PanelEntry>& entries) {
  std::vector<std::string> lines;
  for (const PanelEntry& entry : entries) {
    if (const auto* section = std::get_if<PanelSectionModel>(&entry)) {
      lines.push_back("# " + section->title);
    } else if (const auto* empty = std::get_if<PanelEmptyModel>(&entry)) {
      lines.push_back("~ " + empty->text);
    } else {
      lines.push_back(std::get<PanelRowModel>(entry).title);
    }
  }
  return lines;
}

// The row widget of `list` titled `title`, or nullptr.
inline PanelRow* rowWidget(const PanelList& list, const std::string& title) {
  for (QWidget* widget : list.itemWidgets()) {
    auto* row = dynamic_cast<PanelRow*>(widget);
    if (row && row->model().title == title) return row;
  }
  return nullptr;
}

// Clicks the middle of `widget`'s top 20 px, with Shift held or not.
inline void clickWidget(QWidget* widget, bool shift = false, QPoint at = {}) {
  ASSERT_NE(widget, nullptr);
  if (at.isNull()) at = QPoint(widget->width() / 2, 12);
  QTest::mouseClick(widget, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier, at);
}

// Saves a picture of `widget` when HEDGELOOM_SHOTS names a folder, for looking at by eye.
inline void saveShot(QWidget& widget, const std::string& name) {
  const QString folder = qEnvironmentVariable("HEDGELOOM_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();  // lets pending layout requests settle
  widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

}  // namespace hedgeloom::paneltest
