// SPDX-License-Identifier: GPL-3.0-or-later
// The walk through the shown tab's controls.
#include "ui/shell/tab_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <string>

#include "app/controller/game_controller.h"
#include "present/tabs.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/panel_controls.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {

namespace {

// Whether `widget` is a control of a tab the keyboard stops at.
bool walkable(const QWidget* widget) {
  return dynamic_cast<const PanelRow*>(widget) || dynamic_cast<const PanelSubtabs*>(widget) ||
         dynamic_cast<const BurnerRow*>(widget) || dynamic_cast<const SeedButton*>(widget) ||
         dynamic_cast<const PlotGrid*>(widget) || dynamic_cast<const CounterStage*>(widget) ||
         dynamic_cast<const PantryChips*>(widget) || dynamic_cast<const PanelEmpty*>(widget);
}

// Does what a click on `widget` does.
void press(QWidget* widget) {
  // A control that matches none of these branches ignores the press; the key is still consumed by
  // eventFilter().
  if (auto* row = dynamic_cast<PanelRow*>(widget)) {
    row->tap();
  } else if (auto* burner = dynamic_cast<BurnerRow*>(widget)) {
    burner->activate();
  } else if (auto* button = dynamic_cast<QAbstractButton*>(widget)) {
    button->click();
  } else if (auto* stage = dynamic_cast<CounterStage*>(widget)) {
    // Serves entry 0, and only when the model has entries.
    if (!stage->model().empty()) stage->serve(0);
  }
}

// Chooses the sub-tab `step` places to the left or right of the chosen one on `strip`.
void stepSubtab(const PanelSubtabs* strip, int step) {
  const auto& shown = strip->tabs();
  const auto at = std::find_if(shown.begin(), shown.end(),
                               [&](const auto& tab) { return tab.first == strip->current(); });
  // With no chosen tab in the list there is nothing to step from, so the strip stays as it is.
  if (at == shown.end()) return;
  // Stops at the ends instead of wrapping: with three tabs, a step of 1 from index 2 gives 3,
  // clamped back to 2.
  const auto index = std::clamp<std::ptrdiff_t>((at - shown.begin()) + step, 0,
                                                static_cast<std::ptrdiff_t>(shown.size()) - 1);
  // A copy: choosing may change the strip's tabs.
  const std::string id = shown[static_cast<size_t>(index)].first;
  strip->choose(id);
}

}  // namespace

// The pane is the QObject parent, so the walk is destroyed with it.
TabKeys::TabKeys(GameController& controller, QWidget* pane, std::function<void()> leave)
    : QObject(pane), controller_(controller), pane_(pane), leave_(std::move(leave)) {}

std::vector<QWidget*> TabKeys::controls() const {
  // The views make their controls top to bottom: the tree's order is the reading order, also
  // for rows scrolled out of sight.
  std::vector<QWidget*> found;
  // The search is recursive and lists a parent before its children. The list is built anew on each
  // call, so an index is only good until the tab's controls change.
  for (QWidget* widget : pane_->findChildren<QWidget*>()) {
    if (walkable(widget) && widget->isVisible()) found.push_back(widget);
  }
  return found;
}

int TabKeys::indexOf(QObject* widget) const {
  const std::vector<QWidget*> shown = controls();
  const auto at = std::find(shown.begin(), shown.end(), widget);
  // With -1, both Up and Down lead to control 0: max(0, -2) and min(last, 0).
  return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
}

void TabKeys::start() {
  focusAt(0);
}

void TabKeys::focusAt(int index) {
  const std::vector<QWidget*> shown = controls();
  // An empty tab hands the keyboard back at once; the clamp below also needs at least one control.
  if (shown.empty()) {
    stop();
    return;
  }
  for (QWidget* widget : shown) {
    // Controls already prepared are skipped, so each gets one entry however often the focus moves.
    // The entry of a destroyed control reads as null and matches nothing.
    if (std::find(walked_.begin(), walked_.end(), widget) != walked_.end()) continue;
    // Not by a click: a click on a row keeps the keyboard in the command field.
    widget->setFocusPolicy(Qt::TabFocus);
    widget->installEventFilter(this);
    walked_.emplace_back(widget);
  }
  // The tab may have shrunk since the index was taken: index 5 among three controls focuses the
  // last, 2.
  QWidget* target = shown[static_cast<size_t>(std::clamp<int>(index, 0, shown.size() - 1))];
  // Only the nearest enclosing scroll area is moved.
  for (QWidget* up = target->parentWidget(); up; up = up->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
      scroll->ensureWidgetVisible(target);
      break;
    }
  }
  target->setFocus(Qt::OtherFocusReason);
}

void TabKeys::stop() {
  // Undoes what focusAt() set up, passing over controls destroyed during the walk.
  for (const QPointer<QWidget>& widget : walked_) {
    if (!widget) continue;
    widget->removeEventFilter(this);
    widget->setFocusPolicy(Qt::NoFocus);
  }
  // Cleared before the callback, so active() is already false when `leave_` runs.
  walked_.clear();
  if (leave_) leave_();
}

bool TabKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  // The cast holds because focusAt() installs this filter on widgets only.
  auto* widget = static_cast<QWidget*>(watched);
  // Taken before the key acts: the position outlives a control that the action replaces.
  const int index = indexOf(watched);
  const int last = static_cast<int>(controls().size()) - 1;
  const auto again = [this](int at) {
    // After the tab is drawn anew: rows may have been made again.
    QTimer::singleShot(0, this, [this, at] { focusAt(at); });
  };
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
      focusAt(std::max(0, index - 1));
      return true;
    case Qt::Key_Down:
      focusAt(std::min(last, index + 1));
      return true;
    case Qt::Key_Home:
      focusAt(0);
      return true;
    case Qt::Key_End:
      focusAt(last);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (const auto* strip = dynamic_cast<PanelSubtabs*>(widget)) {
        stepSubtab(strip, static_cast<QKeyEvent*>(event)->key() == Qt::Key_Left ? -1 : 1);
        again(index);
      }
      // On other controls Left and Right are swallowed without effect.
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const auto all = tabs();
      const TabDef& shown = shownTab(controller_.ctx().view);
      const auto at = std::find_if(all.begin(), all.end(),
                                   [&](const TabDef& tab) { return tab.id == shown.id; });
      const std::ptrdiff_t step = static_cast<QKeyEvent*>(event)->key() == Qt::Key_PageUp ? -1 : 1;
      // Wraps around, unlike the sub-tabs: with five tabs, Page Up from 0 gives (0 - 1 + 5) % 5 =
      // 4. Adding the size keeps the remainder from going negative.
      const std::ptrdiff_t next =
          ((at - all.begin()) + step + static_cast<std::ptrdiff_t>(all.size())) %
          static_cast<std::ptrdiff_t>(all.size());
      controller_.setView(std::string(all[static_cast<size_t>(next)].id));
      again(0);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      press(widget);
      again(index);
      return true;
    case Qt::Key_Escape:
    case kKey:
      stop();
      return true;
    default:
      // Other keys go on to the focused control.
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace hedgeloom
