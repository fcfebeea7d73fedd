// The building blocks of the shop, tools, kitchen and inventory tabs: sub-tabs, section headings,
// empty notes, clickable rows, and the Shift test for bulk clicks.
#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

class GameController;

// What a click on a row does, as values so row lists can be compared and tested. The parts run
// in this order: seed selection, sub-tab choices, tab choice, command (echoed), log line.
struct RowAction {
  std::optional<std::string> selectSeed = std::nullopt;
  std::optional<std::string> shopMode = std::nullopt;
  std::optional<std::string> toolsMode = std::nullopt;
  std::optional<std::string> kitchenMode = std::nullopt;
  std::optional<std::string> view = std::nullopt;
  std::optional<std::string> command = std::nullopt;
  std::optional<std::pair<std::string, std::string>> log = std::nullopt;  // text, kind

  bool empty() const {
    return !selectSeed && !shopMode && !toolsMode && !kitchenMode && !view && !command && !log;
  }
  bool operator==(const RowAction&) const = default;
};

// Runs `action` through the controller; an empty action does nothing.
void runRowAction(GameController& controller, const RowAction& action);

// One list row: emoji, name, grey detail, coloured value, state flags, tooltip and clicks.
struct PanelRowModel {
  std::string emoji = {};
  std::string title = {};
  std::optional<std::string> meta = std::nullopt;
  std::string value = {};
  QColor valueColor = palette::body;
  bool locked = false;  // not yet available; drawn at 62 %
  bool faded = false;   // available but not usable now; drawn at 45 % unless locked
  std::optional<std::string> tooltip = std::nullopt;
  RowAction tap = {};
  std::optional<RowAction> shiftTap = std::nullopt;  // the bulk variant; plain `tap` when unset

  // The opacity the whole row is drawn at.
  double opacity() const { return locked ? 0.62 : faded ? 0.45 : 1.0; }
  // What a click does with Shift held or not.
  const RowAction& actionFor(bool shift) const { return shift && shiftTap ? *shiftTap : tap; }
  bool operator==(const PanelRowModel&) const = default;
};

struct PanelSectionModel {
  std::string title;
  bool operator==(const PanelSectionModel&) const = default;
};

struct PanelEmptyModel {
  std::string text;
  bool operator==(const PanelEmptyModel&) const = default;
};

// One entry of a tab's list, top to bottom.
using PanelEntry = std::variant<PanelSectionModel, PanelEmptyModel, PanelRowModel>;

// True while either Shift key is down at the moment of the call (not when the row was drawn).
bool panelShiftHeld();

// A money reward as the rows show it: "+30$".
std::string creditGainText(int64_t credits);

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
