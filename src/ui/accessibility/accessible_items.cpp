// SPDX-License-Identifier: GPL-3.0-or-later
// Painted items as children of their widget's description.
#include "ui/accessibility/accessible_items.h"

#include <QWidget>

namespace hedgeloom {

// Shows each item a widget paints as a child object, made on first request and registered with the
// toolkit under an id kept by index. The owner turns an index into a child, and the child sends
// its queries back to the owner's item methods after checking that its index still exists. The
// number of items can therefore shrink while a reader still holds a child.
ItemsAccessible::ItemsAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

ItemsAccessible::~ItemsAccessible() {
  // The children are registered on their own; they go with the widget's description.
  for (const QAccessible::Id id : ids_) {
    if (id != 0) QAccessible::deleteAccessibleInterface(id);
  }
}

int ItemsAccessible::childCount() const {
  return itemCount();
}

QAccessibleInterface* ItemsAccessible::child(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  // Grows only as far as asked: a first request for index 5 makes six entries, five of them still
  // 0. It must come before the reference below is taken, since resizing can move the entries.
  if (ids_.size() <= static_cast<size_t>(index)) ids_.resize(static_cast<size_t>(index) + 1, 0);
  QAccessible::Id& id = ids_[static_cast<size_t>(index)];
  if (id == 0) id = QAccessible::registerAccessibleInterface(makeItem(index));
  return QAccessible::accessibleInterface(id);
}

int ItemsAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const ItemAccessible*>(child);
  // Turns away null, children of other widgets, and items whose index has dropped out of the
  // current count.
  if (!item || item->parent() != this || item->index() >= itemCount()) return -1;
  return item->index();
}

QAccessibleInterface* ItemsAccessible::childAt(int x, int y) const {
  const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < itemCount(); ++i) {
    if (itemRect(i).contains(local)) return child(i);
  }
  return nullptr;
}

QAccessible::State ItemsAccessible::itemState(int) const {
  QAccessible::State state;
  if (!widget()->isVisible()) state.invisible = true;
  return state;
}

bool ItemsAccessible::itemPressable(int) const {
  return false;
}

void ItemsAccessible::pressItem(int) {}

QAccessibleInterface* ItemsAccessible::makeItem(int index) const {
  return new ItemAccessible(this, index);
}

// Checked on each query, because a child stays registered when the count falls. If the count rises
// again, the same child becomes valid for that index.
bool ItemAccessible::isValid() const {
  return owner_->isValid() && index_ < owner_->itemCount();
}

QAccessibleInterface* ItemAccessible::parent() const {
  return const_cast<ItemsAccessible*>(owner_);
}

QString ItemAccessible::text(QAccessible::Text kind) const {
  return isValid() ? owner_->itemText(index_, kind) : QString();
}

QRect ItemAccessible::rect() const {
  if (!isValid()) return {};
  const QRect local = owner_->itemRect(index_);
  // Only the corner is mapped to the screen; the size is carried over as it is.
  return QRect(owner_->paintedWidget()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role ItemAccessible::role() const {
  return isValid() ? owner_->itemRole(index_) : QAccessible::NoRole;
}

QAccessible::State ItemAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  return owner_->itemState(index_);
}

void* ItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList ItemAccessible::actionNames() const {
  if (!isValid() || !owner_->itemPressable(index_)) return {};
  return {pressAction()};
}

void ItemAccessible::doAction(const QString& actionName) {
  // Checks again what actionNames checked, as the item may have gone or changed since the reader
  // listed its actions.
  if (actionName != pressAction() || !isValid() || !owner_->itemPressable(index_)) return;
  const_cast<ItemsAccessible*>(owner_)->pressItem(index_);
}

}  // namespace hedgeloom
