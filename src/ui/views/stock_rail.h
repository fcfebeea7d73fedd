// SPDX-License-Identifier: GPL-3.0-or-later
// The garden's left column: the "STOCK" header and one button per seed or hive in stock.
#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/l10n/app_lang.h"
#include "present/seed_stock.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace hedgeloom {

class GameController;

// One id of the rail: emoji, name and count; green when it is the locked selection.
class SeedButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kHeight = 24;

  SeedButton(GameController& controller, std::string id, QWidget* parent = nullptr);

  const std::string& id() const { return id_; }
  // What the button shows, and whether it is the locked selection, as of the last refresh.
  const SeedButtonFace& face() const { return face_; }
  bool selected() const { return selected_; }
  // Re-reads the count, the selection and the tooltip from the game.
  void refresh();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  GameController& controller_;
  std::string id_;
  SeedButtonFace face_;
  bool selected_ = false;
};

// The rail: a header over a scrolling list of seed buttons, or a hint when nothing is in stock.
class StockRail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 108;

  explicit StockRail(GameController& controller, QWidget* parent = nullptr);

  // Follows the game: the buttons are rebuilt only when the list of ids changed, and nothing is
  // looked at again while the game, its language and the chosen seed stay as they were (the
  // rail shows no time, so a tick that only moves the clock leaves it alone).
  void refresh();

  const std::vector<SeedButton*>& buttons() const { return buttons_; }
  // How far below the rail's top the list (its first seed button) starts: the header and its gap.
  int listTop() const;
  QLabel* emptyNote() const { return emptyNote_; }
  // How many refreshes looked at the game again (the others found nothing it shows changed).
  int lookedAgain() const { return lookedAgain_; }

 private:
  void rebuild(const std::vector<std::string>& ids);

  GameController& controller_;
  QLabel* header_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QLabel* emptyNote_ = nullptr;
  std::vector<SeedButton*> buttons_;
  std::vector<std::string> ids_;
  bool built_ = false;
  // What the rail last showed: the game's revision, its language and the chosen seed.
  struct Shown {
    uint64_t revision = 0;
    AppLang lang{};
    std::optional<std::string> selectedSeed;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
  int lookedAgain_ = 0;
};

}  // namespace hedgeloom
