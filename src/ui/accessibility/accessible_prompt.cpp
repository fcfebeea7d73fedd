// SPDX-License-Identifier: GPL-3.0-or-later
// The command input for screen readers: an editable line whose text reports the game's language
// as one run. The toolkit's own description gives every character a run of its own and no length,
// and readers that read a line run by run then leave out its last character.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "ui/accessibility/accessible_parts.h"
#include "ui/shell/game_canvas.h"

namespace hedgeloom {

namespace {

// The toolkit's gap between a line edit's frame and its text.
constexpr int kLineEditMargin = 2;

// Three bases share one object: the widget part gives name, value and state, the text part reads
// offsets, and the editable part changes the text. Nothing is cached; every answer is taken from
// `input_` at the time of the call, so it can't go stale.
class PromptAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
 public:
  explicit PromptAccessible(QLineEdit* input)
      : QAccessibleWidget(input, QAccessible::EditableText), input_(input) {
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return input_->text();
    if (kind == QAccessible::Name) {
      const QString name = input_->accessibleName();
      // A field with no accessible name of its own is announced by its placeholder.
      return name.isEmpty() ? input_->placeholderText() : name;
    }
    return QAccessibleWidget::text(kind);
  }
  void setText(QAccessible::Text kind, const QString& text) override {
    if (kind == QAccessible::Value) input_->setText(text);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    // Both flags come from the same property, so exactly one of them is set.
    state.editable = !input_->isReadOnly();
    state.readOnly = input_->isReadOnly();
    state.focusable = true;
    state.selectableText = true;
    state.hasPopup = false;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast must come before the conversion to `void*`: each base lies at its own address
    // within the object, and the caller gets no further adjustment.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) {
      return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // QAccessibleTextInterface.
  void selection(int index, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so any index but 0 gets the empty range 0 to 0.
    if (index != 0 || !input_->hasSelectedText()) return;
    *startOffset = input_->selectionStart();
    *endOffset = *startOffset + static_cast<int>(input_->selectedText().size());
  }
  int selectionCount() const override { return input_->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override {
    setSelection(0, startOffset, endOffset);
  }
  void removeSelection(int) override { input_->deselect(); }
  void setSelection(int, int startOffset, int endOffset) override {
    // The line edit wants a length, not an end: offsets 2 and 5 become start 2, length 3.
    input_->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return input_->cursorPosition(); }
  void setCursorPosition(int position) override { input_->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    const QString all = input_->text();
    const int size = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, size);
    // A negative end means the end of the text: for "help", 1 and -1 give "elp". An end before the
    // start gives an empty string.
    const int end = endOffset < 0 ? size : std::clamp(endOffset, start, size);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(input_->text().size()); }
  QRect characterRect(int offset) const override {
    const QString all = input_->text();
    // The offset just past the last character, where the caret may rest, has no character and so
    // gets an empty rectangle.
    if (offset < 0 || offset >= all.size()) return {};
    // Measured from the text's start; the prompt's short lines are not scrolled.
    const QFontMetrics metrics(input_->font());
    const QRect box = input_->contentsRect().marginsRemoved(input_->textMargins());
    const int left = box.left() + kLineEditMargin + metrics.horizontalAdvance(all.left(offset));
    // At least one pixel wide, so that a character without an advance still has a rectangle.
    const int width = std::max(1, metrics.horizontalAdvance(all.mid(offset, 1)));
    const int top = box.top() + (box.height() - metrics.height()) / 2;
    return QRect(input_->mapToGlobal(QPoint(left, top)), QSize(width, metrics.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return input_->cursorPositionAt(input_->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    // Passing the full length makes the run end after the last character.
    return gameLanguageRun(gameMessages(widget()).lang(), offset, characterCount(), startOffset,
                           endOffset);
  }

  // QAccessibleEditableTextInterface.
  void deleteText(int startOffset, int endOffset) override {
    replaceText(startOffset, endOffset, {});
  }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    // Needed because QLineEdit::setText also changes a read-only field.
    if (input_->isReadOnly()) return;
    QString all = input_->text();
    const int size = static_cast<int>(all.size());
    const int start = std::clamp(startOffset, 0, size);
    // Unlike in reading, a negative end is raised to the start here, so deleting from 2 to -1
    // removes nothing.
    const int end = std::clamp(endOffset, start, size);
    all.replace(start, end - start, text);
    input_->setText(all);
    // Must follow setText, which leaves the caret at the end. Inserting "e" at 4 in "harvst" gives
    // "harvest" with the caret at 5, right after the new letter.
    input_->setCursorPosition(start + static_cast<int>(text.size()));
  }

 private:
  QLineEdit* input_;
};

}  // namespace

QAccessibleInterface* makePromptAccessible(QLineEdit* input) {
  return new PromptAccessible(input);
}

}  // namespace hedgeloom
