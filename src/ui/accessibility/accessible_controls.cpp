// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessibility factory and the descriptions of its painted controls: title-bar
// buttons, tabs, sub-tabs, seed buttons, panel rows, burners and customer cards.
#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QStringList>
#include <QWindow>
#include <functional>
#include <string>

#include "core/l10n/l10n.h"
#include "present/spoken_text.h"
#include "present/tabs.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/accessible_items.h"
#include "ui/accessibility/accessible_parts.h"
#include "ui/accessibility/status_voice.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/game_window.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/command_field.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/panel_controls.h"
#include "ui/views/plot_grid.h"
#include "ui/views/q_text.h"
#include "ui/views/stock_rail.h"

namespace hedgeloom {

namespace {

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

// A name as it is said: the emoji in it as the names they stand for.
QString spoken(const QString& name) {
  return q(spokenText(name.toStdString()));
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
    if (kind == QAccessible::Name && traits_.name) return spoken(traits_.name());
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
  } else if (objectName == QLatin1String("traffic:green")) {
    // The green dot and the button at the far end do the same; their names tell them apart.
    name = [button] {
      if (titleCovered(button)) return QStringLiteral("zoom");
      return say(canvasExpanded(button) ? "a11y_dot_collapse" : "a11y_dot_expand");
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
                       .name = [&def = shownTab(id)] { return q(msg(def.labelKey)); },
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

// A toggle: the locked seed is checked, and the name stays the seed's.
QAccessibleInterface* seedButton(SeedButton* button) {
  return control(button, {.role = QAccessible::CheckBox,
                          .name =
                              [button] {
                                const SeedButtonFace& face = button->face();
                                return say("a11y_seed", {{"name", face.name}, {"qty", face.count}});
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
                  const QString shown = spoken(
                      commaList({q(model.title), q(model.value), q(model.meta.value_or(""))}));
                  // The lock the row shows is said once.
                  const QString locked = say("a11y_locked");
                  if (!model.locked || shown.contains(locked)) return shown;
                  return commaList({shown, locked});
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
            // Claiming is the row's one action, offered while a dish is on the burner; before
            // its timer ends the row says how long is left.
            .pressable = [row] { return !row->model().idle; },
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
    return spoken(q(strip_->tabs()[static_cast<size_t>(index)].second));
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

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return say("a11y_customers");
    return ItemsAccessible::text(kind);
  }

  int itemCount() const override { return static_cast<int>(stage_->model().size()); }
  QString itemText(int index, QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return {};
    const CustomerCardModel& card = stage_->model()[static_cast<size_t>(index)];
    return spoken(say("a11y_customer", {{"name", card.name},
                                        {"dish", card.dishText},
                                        {"pay", card.pay},
                                        {"status", card.status}}));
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

// The canvas shown through the window's stretch is a top-level widget of its own to the toolkit.
// Readers must meet it inside the window all the same, at every size: one window, the canvas in
// it, and nothing of the stretch between them.
const GameCanvas* stretchedCanvas(const QObject* object) {
  const auto* canvas = dynamic_cast<const GameCanvas*>(object);
  return canvas && canvas->graphicsProxyWidget() ? canvas : nullptr;
}

QWidget* windowShowing(const GameCanvas* canvas) {
  const QGraphicsProxyWidget* proxy = canvas->graphicsProxyWidget();
  if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return nullptr;
  return proxy->scene()->views().first()->window();
}

// The application: its windows, without the stretched canvas.
class AppAccessible : public QAccessibleApplication {
 public:
  int childCount() const override { return static_cast<int>(windows().size()); }
  QAccessibleInterface* child(int index) const override {
    const QObjectList shown = windows();
    if (index < 0 || index >= shown.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(shown[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child ? static_cast<int>(windows().indexOf(child->object())) : -1;
  }

 private:
  static QObjectList windows() {
    QObjectList shown;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->type() == Qt::Popup || window->type() == Qt::Desktop) continue;
      QAccessibleInterface* root = window->accessibleRoot();
      if (!root || !root->object() || stretchedCanvas(root->object())) continue;
      shown << root->object();
    }
    return shown;
  }
};

// The game window: the canvas is its one child, however it is shown.
class GameWindowAccessible : public QAccessibleWidget {
 public:
  explicit GameWindowAccessible(GameWindow* window)
      : QAccessibleWidget(window, QAccessible::Window), window_(window) {}

  int childCount() const override { return 1; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 ? QAccessible::queryAccessibleInterface(window_->canvas()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && child->object() == window_->canvas() ? 0 : -1;
  }
  QAccessibleInterface* focusChild() const override {
    QAccessibleInterface* canvas = child(0);
    return canvas ? canvas->focusChild() : nullptr;
  }

 private:
  GameWindow* window_;
};

// The canvas: inside the game window even while the stretch shows it.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(GameCanvas* canvas)
      : QAccessibleWidget(canvas, QAccessible::Client), canvas_(canvas) {}

  QAccessibleInterface* parent() const override {
    if (QWidget* window = windowShowing(canvas_)) {
      return QAccessible::queryAccessibleInterface(window);
    }
    return QAccessibleWidget::parent();
  }

 private:
  GameCanvas* canvas_;
};

// Describes the window's own controls; anything else is left to the toolkit.
QAccessibleInterface* windowFactory(const QString& className, QObject* object) {
  if (object && object == qApp && className == QLatin1String(object->metaObject()->className())) {
    return new AppAccessible;
  }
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
  // The command field with its history, as readers know a line with a history: an editable combo
  // box. Orca speaks a line recalled with Up or Down only in one, also when the recalled line is
  // as long as the one before (when the caret does not move).
  if (auto* field = dynamic_cast<CommandField*>(widget)) {
    return control(field, {.role = QAccessible::ComboBox,
                           .name = [] { return QString(); },
                           .pressable = [] { return false; }});
  }
  if (name == QLatin1String("prompt")) {
    if (auto* input = qobject_cast<QLineEdit*>(widget)) return makePromptAccessible(input);
  }
  if (auto* window = dynamic_cast<GameWindow*>(widget)) return new GameWindowAccessible(window);
  if (auto* canvas = dynamic_cast<GameCanvas*>(widget)) return new CanvasAccessible(canvas);
  if (auto* voice = dynamic_cast<StatusVoice*>(widget)) {
    return control(voice, {.role = QAccessible::StatusBar,
                           .name = [voice] { return voice->summary(); },
                           .pressable = [] { return false; }});
  }
  if (isStatusNotice(widget)) return new QAccessibleWidget(widget, QAccessible::Notification);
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
