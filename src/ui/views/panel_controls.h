// SPDX-License-Identifier: GPL-3.0-or-later
// The building blocks of the shop, tools, kitchen and inventory tabs: sub-tabs, section headings,
// empty notes, clickable rows, and the Shift test for bulk clicks.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "present/panel_rows.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

class GameController;

// Runs `action` through the controller; an empty action does nothing.
void runRowAction(GameController& controller, const RowAction& action);

// The palette colour of a text tone.
QColor toneColor(Tone tone);

// True while either Shift key is down at the moment of the call (not when the row was drawn).
bool panelShiftHeld();

// A strip of equal-width sub-tab buttons. The selected one is green when it is the first, yellow
// otherwise. A click calls the select callback with the button's id, also when already selected.
class PanelSubtabs : public QWidget {
 public:
  using Tabs = std::vector<std::pair<std::string, std::string>>;  // id, label; left to right

  PanelSubtabs(std::function<void(const std::string&)> onSelect, QWidget* parent = nullptr);

  // Repaints only when the tabs or the selection changed.
  void setTabs(Tabs tabs, std::string current);
  const Tabs& tabs() const { return tabs_; }
  const std::string& current() const { return current_; }
  // Does what a click on the button of `id` does.
  void choose(const std::string& id) const {
    if (onSelect_) onSelect_(id);
  }
  // The rectangle of button `index`, in widget coordinates.
  QRect buttonRect(int index) const;
  // The border colour of button `index`.
  QColor borderColor(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(const std::string&)> onSelect_;
  Tabs tabs_;
  std::string current_;
};

// A section heading in upper case.
class PanelSection : public QWidget {
 public:
  explicit PanelSection(QWidget* parent = nullptr);
  void setModel(const PanelSectionModel& model);
  const PanelSectionModel& model() const { return model_; }
  // The text as drawn.
  QString shownText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PanelSectionModel model_;
  TextStyle style_;
};

// A faint note ("nothing here"), wrapped to the width.
class PanelEmpty : public QWidget {
 public:
  explicit PanelEmpty(QWidget* parent = nullptr);
  void setModel(const PanelEmptyModel& model);
  const PanelEmptyModel& model() const { return model_; }

  // The height the wrapped text needs at `width`.
  int heightAt(int width) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  PanelEmptyModel model_;
  TextStyle style_;
};

// A 32 px clickable row with a 5 px gap below it.
class PanelRow : public QWidget {
 public:
  static constexpr int kHeight = 32;
  static constexpr int kGap = 5;

  explicit PanelRow(QWidget* parent = nullptr);
  // Repaints and replaces the tooltip only when the row changed, so hover state survives.
  void setModel(const PanelRowModel& model);
  const PanelRowModel& model() const { return model_; }
  // Called on a click; reads the row's current model.
  void setOnTap(std::function<void(const PanelRowModel&)> onTap) { onTap_ = std::move(onTap); }
  // Does what a click does (screen readers' default action).
  void tap();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PanelRowModel model_;
  std::function<void(const PanelRowModel&)> onTap_;
};

}  // namespace hedgeloom
