// SPDX-License-Identifier: GPL-3.0-or-later
// The log for screen readers: read-only text, one line per log line, that announces the lines the
// game adds so a reader speaks its answers.
#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/l10n/l10n.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/accessible_parts.h"
#include "ui/shell/game_canvas.h"
#include "ui/terminal/terminal_pane.h"

namespace hedgeloom {

namespace {

// Lines `from` to `to` of the pane's log as readers get them, joined by '\n'.
QString joinedLines(const TerminalPane& pane, size_t from, size_t to) {
  QString text;
  for (size_t i = from; i < to; ++i) {
    if (i > from) text += QLatin1Char('\n');
    text += pane.readerLine(static_cast<int>(i));
  }
  return text;
}

// Read-only text rather than a terminal: readers hand a terminal's events to a mode of their own
// that is off while the keyboard is in the command field.
class LogAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Made whenever the toolkit asks (also when the pane is shown): nothing is read here.
  explicit LogAccessible(TerminalPane* pane)
      : QAccessibleWidget(pane, QAccessible::EditableText), pane_(pane) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return QString::fromStdString(gameMessages(pane_)("a11y_log"));
    if (kind == QAccessible::Value) return current();
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    // Taken with the review key only, never by a click or Tab.
    state.focusable = true;
    return state;
  }

  // The rows and their scroll bar are drawn parts of the text, not controls of their own.
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // Follows the log: the oldest lines that dropped out are announced as removed, the new ones
  // as inserted at the end. The first call only takes note of the log.
  void follow(const AccessibleEventSink& send) {
    const TerminalLog& log = pane_->log();
    if (!announced_) {
      announced_ = Announced{log.revision(), current()};
      return;
    }
    if (log.revision() == announced_->revision) return;
    const auto& lines = log.lines();
    // Every change bumps the revision once: a line added, or the log cleared.
    const size_t added = static_cast<size_t>(std::min<uint64_t>(
        log.revision() - announced_->revision, static_cast<uint64_t>(lines.size())));
    const QString keptText = joinedLines(*pane_, 0, lines.size() - added);
    const QString newText = joinedLines(*pane_, 0, lines.size());
    const QString oldText = std::exchange(announced_->text, newText);
    announced_->revision = log.revision();
    // The kept lines end the old text, unless the log was cleared in between.
    const bool appended = oldText.endsWith(keptText);
    const QString removed = appended ? oldText.left(oldText.size() - keptText.size()) : oldText;
    const int at = appended ? static_cast<int>(keptText.size()) : 0;
    const QString inserted = newText.mid(at);
    if (!removed.isEmpty()) {
      QAccessibleTextRemoveEvent event(pane_, 0, removed);
      send(&event);
    }
    if (!inserted.isEmpty()) {
      QAccessibleTextInsertEvent event(pane_, at, inserted);
      send(&event);
    }
  }

  // QAccessibleTextInterface: no selection; the caret rests at the end unless the log is read.
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return pane_->reviewCaret(); }
  void setCursorPosition(int position) override {
    if (pane_->reviewing()) pane_->setReviewCaret(position);
  }
  QString text(int startOffset, int endOffset) const override {
    const QString all = current();
    const int size = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, size);
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(current().size()); }
  QRect characterRect(int offset) const override { return pane_->characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return pane_->offsetAt(point); }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    return gameLanguageRun(gameMessages(widget()).lang(), offset, characterCount(), startOffset,
                           endOffset);
  }

 private:
  // The whole log as readers get it, one line per log line.
  QString current() const { return pane_->readerText(); }

  // The log as last announced.
  struct Announced {
    uint64_t revision = 0;
    QString text;
  };

  TerminalPane* pane_;
  std::optional<Announced> announced_;
};

}  // namespace

QAccessibleInterface* makeLogAccessible(TerminalPane* pane) {
  return new LogAccessible(pane);
}

void announceLogChange(QWidget* pane, const AccessibleEventSink& send) {
  auto* log = dynamic_cast<LogAccessible*>(QAccessible::queryAccessibleInterface(pane));
  if (!log) return;
  if (send) {
    log->follow(send);
  } else {
    log->follow([](QAccessibleEvent* event) { QAccessible::updateAccessibility(event); });
  }
}

QString gameLanguageRun(AppLang lang, int offset, int count, int* startOffset, int* endOffset) {
  if (offset < 0 || offset > count) {
    *startOffset = -1;
    *endOffset = -1;
    return {};
  }
  *startOffset = 0;
  *endOffset = count;
  return QStringLiteral("language:") + QString::fromLatin1(langCode(lang)) + QLatin1Char(';');
}

}  // namespace hedgeloom
