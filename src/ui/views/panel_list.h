// SPDX-License-Identifier: GPL-3.0-or-later
// The scrolling list of a panel tab: entries are refreshed in place, so rows keep their hover and
// tooltip state across the once-a-second refresh.
#pragma once

#include <QScrollArea>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/views/panel_controls.h"

class QStackedLayout;
class QVBoxLayout;

namespace hedgeloom {

class GameController;

// One entry of a panel list: makes its widget, and refreshes a widget made earlier.
class PanelItem {
 public:
  virtual ~PanelItem() = default;
  virtual QWidget* create(QWidget* parent) const = 0;
  // Refreshes `widget` in place; false when it is not of this item's kind.
  virtual bool refresh(QWidget* widget) const = 0;
};

using PanelItems = std::vector<std::unique_ptr<PanelItem>>;

// An item shown by a widget type W that takes a model M through W::setModel (which repaints only
// when the model changed).
template <typename W, typename M>
class ModelItem : public PanelItem {
 public:
  using Factory = std::function<W*(QWidget*)>;
  explicit ModelItem(
      M model, Factory make = [](QWidget* parent) { return new W(parent); })
      : model_(std::move(model)), make_(std::move(make)) {}
  QWidget* create(QWidget* parent) const override {
    W* widget = make_(parent);
    widget->setModel(model_);
    return widget;
  }
  bool refresh(QWidget* widget) const override {
    auto* typed = dynamic_cast<W*>(widget);
    if (!typed) return false;
    typed->setModel(model_);
    return true;
  }

 private:
  M model_;
  Factory make_;
};

// The items for sections, notes and rows; row clicks run their action through `controller`,
// choosing the Shift variant at the moment of the click.
PanelItems panelItemsFor(const std::vector<PanelEntry>& entries, GameController& controller);
void appendPanelItems(PanelItems& items, const std::vector<PanelEntry>& entries,
                      GameController& controller);

// A vertically scrolling column of items.
class PanelList : public QScrollArea {
 public:
  explicit PanelList(QWidget* parent = nullptr);

  // Shows `items`: a widget whose position holds an item of the same kind is refreshed in place,
  // others are replaced. Replaced widgets are deleted later, as a click may be running in them.
  void setItems(const PanelItems& items);
  // The widgets shown, top to bottom.
  const std::vector<QWidget*>& itemWidgets() const { return widgets_; }
  // How many widgets were created since the list was made (tests watch for needless rebuilds).
  int createdCount() const { return created_; }

 private:
  QWidget* content_;
  QVBoxLayout* column_;
  std::vector<QWidget*> widgets_;
  int created_ = 0;
};

// The lists of a tab with sub-tabs, one per sub-tab, stacked: each keeps its own scroll position
// while the tab is shown, and a list shown for the first time opens at its top.
class SubtabLists : public QWidget {
 public:
  explicit SubtabLists(QWidget* parent = nullptr);

  // The list of sub-tab `id` (made on first use), shown in place of the others.
  PanelList* listFor(const std::string& id);

 private:
  QStackedLayout* stack_;
  std::map<std::string, PanelList*> lists_;
};

}  // namespace hedgeloom
