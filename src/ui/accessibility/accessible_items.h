// SPDX-License-Identifier: GPL-3.0-or-later
// Screen-reader descriptions of painted controls: a widget that paints several items (tiles,
// sub-tab buttons, customer cards) shows each one as a child of its own.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace hedgeloom {

// A widget with painted items; subclasses say how many there are and what each one is.
class ItemsAccessible : public QAccessibleWidget {
 public:
  ItemsAccessible(QWidget* widget, QAccessible::Role role);
  ~ItemsAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The widget that paints the items.
  QWidget* paintedWidget() const { return widget(); }

  virtual int itemCount() const = 0;
  virtual QString itemText(int index, QAccessible::Text kind) const = 0;
  virtual QAccessible::Role itemRole(int index) const = 0;
  virtual QAccessible::State itemState(int index) const;
  // In the widget's coordinates.
  virtual QRect itemRect(int index) const = 0;
  // The press action; nothing by default.
  virtual bool itemPressable(int index) const;
  virtual void pressItem(int index);

 protected:
  // Makes the child for item `index`; the default is a plain item.
  virtual QAccessibleInterface* makeItem(int index) const;

 private:
  mutable std::vector<QAccessible::Id> ids_;  // registered children, by index (0: not yet)
};

// One painted item of an ItemsAccessible.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ItemAccessible(const ItemsAccessible* owner, int index) : owner_(owner), index_(index) {}

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_->window(); }
  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation) const override {
    return {};
  }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text kind) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  int index() const { return index_; }

 protected:
  const ItemsAccessible* owner_;
  int index_;
};

}  // namespace hedgeloom
