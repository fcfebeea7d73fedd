// SPDX-License-Identifier: GPL-3.0-or-later
// The widget factory of each tab, keyed by the tab table's ids.
#include "ui/shell/view_body.h"

#include <QWidget>
#include <string>

#include "present/tabs.h"
#include "ui/views/garden_view.h"
#include "ui/views/inv_view.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/tabbed_panel_view.h"

namespace hedgeloom {

namespace {

QWidget* gardenBody(GameController& c, QWidget* parent) {
  return new GardenView(c, parent);
}
QWidget* shopBody(GameController& c, QWidget* parent) {
  return new TabbedPanelView(c, entriesTab("shop"), parent);
}
QWidget* toolsBody(GameController& c, QWidget* parent) {
  return new TabbedPanelView(c, entriesTab("tools"), parent);
}
QWidget* kitchenBody(GameController& c, QWidget* parent) {
  return new TabbedPanelView(c, kitchenTab(), parent);
}
QWidget* invBody(GameController& c, QWidget* parent) {
  return new InvView(c, parent);
}

struct TabWidget {
  std::string_view tabId;
  QWidget* (*make)(GameController& controller, QWidget* parent);
};

// One row per row of the tab table; a tab without a row here would show the garden's widget.
// clang-format off
const TabWidget kTabWidgets[] = {
    {"garden",  gardenBody},
    {"shop",    shopBody},
    {"tools",   toolsBody},
    {"kitchen", kitchenBody},
    {"inv",     invBody},
};
// clang-format on

}  // namespace

QWidget* makeViewBody(GameController& controller, std::string_view view, QWidget* parent) {
  const TabDef& tab = shownTab(view);
  QWidget* body = nullptr;
  for (const TabWidget& row : kTabWidgets) {
    if (row.tabId == tab.id) body = row.make(controller, parent);
  }
  if (!body) body = kTabWidgets[0].make(controller, parent);
  body->setObjectName(QString::fromStdString("view:" + std::string(tab.id)));
  return body;
}

}  // namespace hedgeloom
