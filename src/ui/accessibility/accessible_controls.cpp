// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessibility factory and the descriptions of its painted controls: title-bar
// buttons, tabs, sub-tabs, seed buttons, panel rows, burners and customer cards.
#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QStringList>
#include <functional>
#include <string>

#include "core/l10n/l10n.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/accessible_items.h"
#include "ui/accessibility/accessible_parts.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/panel_controls.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

QString say(const char* key, const MsgArgs& values = {}) {
  return q(msg(key, values));
}

// The parts of a name, the empty ones left out, joined by commas.
QString commaList(const QStringList& parts) {
  QStringList kept;
  for (const QString& part : parts) {
    if (!part.isEmpty()) kept << part;
  }
  return kept.join(QStringLiteral(", "));
}

// A painted control with one name, a role, its state and at most the press action.
struct ControlTraits {
  QAccessible::Role role = QAccessible::Button;
  std::function<QString()> name;
  std::function<void(QAccessible::State&)> state = {};
  std::function<bool()> pressable = [] { return true; };
  std::function<void()> press = {};
};

class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, ControlTraits traits)
      : QAccessibleWidget(widget, traits.role), traits_(std::move(traits)) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && traits_.name) return traits_.name();
    // The description is the tooltip, as the toolkit gives it.
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (traits_.state) traits_.state(state);
    return state;
  }

  QStringList actionNames() const override {
    if (traits_.press && traits_.pressable()) return {pressAction()};
    return {};
  }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction() && traits_.press && traits_.pressable()) traits_.press();
  }

  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  ControlTraits traits_;
};

QAccessibleInterface* control(QWidget* widget, ControlTraits traits) {
  return new ControlAccessible(widget, std::move(traits));
}

// Whether the canvas around `widget` shows the whole game rather than the title strip alone.
bool canvasExpanded(const QWidget* widget) {
  for (const QWidget* up = widget; up; up = up->parentWidget()) {
    if (const auto* canvas = dynamic_cast<const GameCanvas*>(up)) {
      return canvas->height() > GameCanvas::kCollapsedHeight;
    }
  }
  return true;
}

// Whether the title bar of `button` stands in front of a hidden game: its buttons then carry the
// plain names any window's buttons have.
bool titleCovered(const QWidget* button) {
  const auto* bar = dynamic_cast<const TitleBar*>(button->parentWidget());
  return bar && bar->covered();
}

QAccessibleInterface* titleButton(QAbstractButton* button, const QString& objectName) {
  std::function<QString()> name;
  if (objectName == QLatin1String("traffic:red")) {
    name = [button] { return titleCovered(button) ? QStringLiteral("close") : say("a11y_close"); };
  } else if (objectName == QLatin1String("traffic:yellow")) {
    name = [button] {
      return titleCovered(button) ? QStringLiteral("close") : say("a11y_close_too");
    };
  } else {
    name = [button] {
      if (titleCovered(button)) return QStringLiteral("resize");
      return say(canvasExpanded(button) ? "a11y_collapse" : "a11y_expand");
    };
  }
  return control(button, {.name = name, .press = [button] { button->click(); }});
}

QAccessibleInterface* tabButton(QAbstractButton* tab, const std::string& id) {
  return control(tab, {.role = QAccessible::PageTab,
                       .name = [id] { return q(msg("tab_" + id)); },
                       .state =
                           [tab](QAccessible::State& state) {
                             state.selectable = true;
                             state.selected = tab->isChecked();
                             // Selected, not checked: a tab is not a check box.
                             state.checkable = false;
                             state.checked = false;
                           },
                       .press = [tab] { tab->click(); }});
}

QAccessibleInterface* seedButton(SeedButton* button) {
  return control(
      button, {.name =
                   [button] {
                     const SeedButtonFace& face = button->face();
                     return commaList({say("a11y_seed", {{"name", face.name}, {"qty", face.count}}),
                                       button->selected() ? say("a11y_selected") : QString()});
                   },
               .state =
                   [button](QAccessible::State& state) {
                     state.checkable = true;
                     state.checked = button->selected();
                   },
               .press = [button] { button->click(); }});
}

QAccessibleInterface* panelRow(PanelRow* row) {
  return control(
      row, {.name =
                [row] {
                  const PanelRowModel& model = row->model();
                  return commaList({q(model.title), q(model.value), q(model.meta.value_or("")),
                                    model.locked ? say("a11y_locked") : QString()});
                },
            .pressable =
                [row] {
                  const PanelRowModel& model = row->model();
                  return !model.tap.empty() || (model.shiftTap && !model.shiftTap->empty());
                },
            .press = [row] { row->tap(); }});
}

QAccessibleInterface* burnerRow(BurnerRow* row) {
  return control(
      row, {.name =
                [row] {
                  const BurnerRowModel& model = row->model();
                  if (model.idle) {
                    return say("a11y_burner_idle", {{"n", model.number}, {"status", model.status}});
                  }
                  return say("a11y_burner",
                             {{"n", model.number}, {"dish", model.dish}, {"status", model.status}});
                },
            .pressable = [row] { return row->model().command.has_value(); },
            .press = [row] { row->activate(); }});
}

// The sub-tab strip of the shop, tools and kitchen tabs: a tab list of painted buttons.
class SubtabsAccessible : public ItemsAccessible {
 public:
  explicit SubtabsAccessible(PanelSubtabs* strip)
      : ItemsAccessible(strip, QAccessible::PageTabList), strip_(strip) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return say("a11y_subtabs");
    return ItemsAccessible::text(kind);
  }
  int itemCount() const override { return static_cast<int>(strip_->tabs().size()); }
  QString itemText(int index, QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    return q(strip_->tabs()[static_cast<size_t>(index)].second);
  }
  QAccessible::Role itemRole(int) const override { return QAccessible::PageTab; }
  QAccessible::State itemState(int index) const override {
    QAccessible::State state = ItemsAccessible::itemState(index);
    state.selectable = true;
    state.selected = strip_->tabs()[static_cast<size_t>(index)].first == strip_->current();
    return state;
  }
  QRect itemRect(int index) const override { return strip_->buttonRect(index); }
  bool itemPressable(int) const override { return true; }
  void pressItem(int index) override {
    // A copy: choosing may change the strip's tabs.
    const std::string id = strip_->tabs()[static_cast<size_t>(index)].first;
    strip_->choose(id);
  }

 private:
  PanelSubtabs* strip_;
};

// The counter: one button per waiting customer.
class CounterAccessible : public ItemsAccessible {
 public:
  explicit CounterAccessible(CounterStage* stage)
      : ItemsAccessible(stage, QAccessible::Grouping), stage_(stage) {}

  int itemCount() const override { return static_cast<int>(stage_->model().size()); }
  QString itemText(int index, QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    const CustomerCardModel& card = stage_->model()[static_cast<size_t>(index)];
    return say(
        "a11y_customer",
        {{"name", card.name}, {"dish", card.dishText}, {"pay", card.pay}, {"status", card.status}});
  }
  QAccessible::Role itemRole(int) const override { return QAccessible::Button; }
  QRect itemRect(int index) const override { return stage_->cardRect(index); }
  bool itemPressable(int) const override { return true; }
  void pressItem(int index) override { stage_->serve(index); }

 private:
  CounterStage* stage_;
};

QAccessibleInterface* pantry(PantryChips* chips) {
  return control(chips, {.role = QAccessible::StaticText,
                         .name =
                             [chips] {
                               QStringList dishes;
                               for (const PantryChipModel& chip : chips->model()) {
                                 dishes << q(chip.text);
                               }
                               return say(
                                   "a11y_pantry",
                                   {{"dishes", dishes.join(QStringLiteral(", ")).toStdString()}});
                             },
                         .pressable = [] { return false; }});
}

// Describes the window's own controls; anything else is left to the toolkit.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The toolkit asks once per class up the hierarchy; the most derived one answers for all.
  if (className != QLatin1String(object->metaObject()->className())) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  const QString name = widget->objectName();

  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (name.startsWith(QLatin1String("traffic:")) || name == QLatin1String("chrome")) {
      return titleButton(button, name);
    }
    if (name.startsWith(QLatin1String("tab:"))) {
      return tabButton(button, name.mid(4).toStdString());
    }
    if (auto* seed = dynamic_cast<SeedButton*>(widget)) return seedButton(seed);
    return nullptr;
  }
  if (name == QLatin1String("tabs")) {
    return control(widget, {.role = QAccessible::PageTabList,
                            .name = [] { return say("a11y_tabs"); },
                            .pressable = [] { return false; }});
  }
  if (auto* grid = dynamic_cast<PlotGrid*>(widget)) return makeFieldAccessible(grid);
  if (auto* pane = dynamic_cast<TerminalPane*>(widget)) return makeLogAccessible(pane);
  if (auto* row = dynamic_cast<PanelRow*>(widget)) return panelRow(row);
  if (auto* section = dynamic_cast<PanelSection*>(widget)) {
    return control(section, {.role = QAccessible::Heading,
                             .name = [section] { return section->shownText(); },
                             .pressable = [] { return false; }});
  }
  if (auto* note = dynamic_cast<PanelEmpty*>(widget)) {
    return control(note, {.role = QAccessible::StaticText,
                          .name = [note] { return q(note->model().text); },
                          .pressable = [] { return false; }});
  }
  if (auto* strip = dynamic_cast<PanelSubtabs*>(widget)) return new SubtabsAccessible(strip);
  if (auto* burner = dynamic_cast<BurnerRow*>(widget)) return burnerRow(burner);
  if (auto* stage = dynamic_cast<CounterStage*>(widget)) return new CounterAccessible(stage);
  if (auto* chips = dynamic_cast<PantryChips*>(widget)) return pantry(chips);
  return nullptr;
}

}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(windowFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace hedgeloom
