// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way into the shown tab: its controls one after the other, as screen readers
// follow the focus.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace hedgeloom {

class GameController;

// From the command field (F7), the keyboard walks the shown tab's controls in the order they are
// drawn: the sub-tab strip, the rows, burners, seeds, the field and the counter. Up and Down (and
// Home, End) move, Enter or Space does what a click does, Left and Right choose the sub-tab on the
// strip, Page Up and Page Down switch the tab; Esc or F7 give the keys back to the command field.
// Each control a reader meets says what a sighted player sees on it.
class TabKeys : public QObject {
 public:
  // The key that moves from the command field into the tab; Esc or the same key comes back.
  static constexpr int kKey = Qt::Key_F7;

  // `pane` holds the tab strip and the shown tab; `leave` gives the keyboard back.
  TabKeys(GameController& controller, QWidget* pane, std::function<void()> leave);

  // Takes the keyboard into the shown tab, to its first control.
  void start();
  // Whether the keyboard is in the tab.
  bool active() const { return !walked_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The shown tab's controls, top to bottom and left to right.
  std::vector<QWidget*> controls() const;
  // Focuses control `index` of the shown tab (clamped), after the tab was drawn anew.
  void focusAt(int index);
  void stop();
  // The index of `widget` among the controls, or -1.
  int indexOf(QObject* widget) const;

  GameController& controller_;
  QWidget* pane_;
  std::function<void()> leave_;
  // The controls made focusable for the walk; they take no focus otherwise.
  std::vector<QPointer<QWidget>> walked_;
};

}  // namespace hedgeloom
