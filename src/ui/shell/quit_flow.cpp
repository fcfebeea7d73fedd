// SPDX-License-Identifier: GPL-3.0-or-later
// The window's quit: saves finished first, a failed one asked about.
#include "ui/shell/quit_flow.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <utility>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "ui/shell/game_window.h"

namespace hedgeloom {

QuitFlow::QuitFlow(GameController& controller, GameWindow& window,
                   std::function<void(bool)> announce, std::string program, std::string saveFile)
    : QObject(nullptr),
      controller_(controller),
      window_(window),
      announce_(std::move(announce)),
      program_(std::move(program)),
      saveFile_(std::move(saveFile)),
      ask_([this] { return _askToLoseChanges(); }) {}

void QuitFlow::_start(bool mayAsk) {
  // A second close while the saves finish changes nothing: the game ends once they have.
  if (std::exchange(quitting_, true)) return;
  if (announce_) announce_(true);
  controller_.finishSaving([this, mayAsk](bool saved) { _finished(saved, mayAsk); });
}

void QuitFlow::_finished(bool saved, bool mayAsk) {
  if (saved) {
    QCoreApplication::exit(0);
    return;
  }
  if (mayAsk && !ask_()) {
    // Keep playing: the tick tries the save again every second and says when it lands.
    quitting_ = false;
    if (announce_) announce_(false);
    controller_.startTick();
    return;
  }
  std::fprintf(stderr, "%s: %s\n", program_.c_str(),
               msg("quit_unsaved", {{"file", saveFile_}}).c_str());
  QCoreApplication::exit(1);
}

bool QuitFlow::_askToLoseChanges() {
  // Titled as the window is (its disguise too).
  QMessageBox box(QMessageBox::Warning, window_.windowTitle(),
                  QString::fromStdString(msg("quit_unsaved_question", {{"file", saveFile_}})),
                  QMessageBox::NoButton, &window_);
  QPushButton* keep =
      box.addButton(QString::fromStdString(msg("quit_keep_playing")), QMessageBox::RejectRole);
  QPushButton* lose =
      box.addButton(QString::fromStdString(msg("quit_lose_changes")), QMessageBox::DestructiveRole);
  box.setDefaultButton(keep);
  box.setEscapeButton(keep);
  box.exec();
  return box.clickedButton() == lose;
}

}  // namespace hedgeloom
