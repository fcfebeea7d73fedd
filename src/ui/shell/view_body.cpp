// SPDX-License-Identifier: GPL-3.0-or-later
// Chooses the widget of each tab from the shown view id.
#include "ui/shell/view_body.h"

#include <QWidget>
#include <algorithm>
#include <iterator>

#include "ui/views/garden_view.h"
#include "ui/views/inv_view.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/shop_view.h"
#include "ui/views/tools_view.h"

namespace hedgeloom {

// Turns a requested view id into a tab body in two steps, first normalising the id and then
// building the widget, so "foo" yields a GardenView named "view:garden".
std::string shownViewId(const std::string& view) {
  const bool known = std::any_of(std::begin(kTabIds), std::end(kTabIds),
                                 [&](const char* id) { return view == id; });
  // The fallback is whichever id stands first in kTabIds, so reordering that array changes the
  // default.
  return known ? view : std::string(kTabIds[0]);
}

QWidget* makeViewBody(GameController& controller, const std::string& view, QWidget* parent) {
  const std::string id = shownViewId(view);
  QWidget* body = nullptr;
  if (id == "shop") {
    body = new TabbedPanelView(controller, shopTab(), parent);
  } else if (id == "tools") {
    body = new TabbedPanelView(controller, toolsTab(), parent);
  } else if (id == "kitchen") {
    body = new TabbedPanelView(controller, kitchenTab(), parent);
  } else if (id == "inv") {
    body = new InvView(controller, parent);
  } else {
    // Also catches an id added to kTabIds without its own branch above, which would get a garden
    // body named after the new id.
    body = new GardenView(controller, parent);
  }
  body->setObjectName(QString::fromStdString("view:" + id));
  return body;
}

}  // namespace hedgeloom
