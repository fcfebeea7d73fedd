// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line command prompt: "pm ~/jobs $" and the input, with Tab completion, history on
// Up/Down and Enter to run.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace hedgeloom {

class PromptInput;

class CommandField : public QWidget {
 public:
  // What the field asks of the game; typically the controller's operations.
  struct Actions {
    // Runs a typed line, given as typed (not trimmed). Returns when the command has finished.
    std::function<void(const std::string&)> run;
    // The completed line for the current text, or none.
    std::function<std::optional<std::string>(const std::string&)> autocomplete;
    // An older / newer history entry, or none when the history is empty.
    std::function<std::optional<std::string>()> historyUp;
    std::function<std::optional<std::string>()> historyDown;
    // Scrolls the log by `pages` screens (PageUp −1, PageDown +1), with or without Shift.
    std::function<void(int pages)> scrollLog;
    // Hands the keyboard to the log, to read it line by line (F6).
    std::function<void()> reviewLog;
    // Hands the keyboard to the shown tab, to walk its controls (F7).
    std::function<void()> walkTab;
  };

  // The key that moves from the field into the log; Esc or the same key comes back.
  static constexpr int kReviewKey = Qt::Key_F6;
  // The key that moves from the field into the shown tab.
  static constexpr int kTabKey = Qt::Key_F7;

  explicit CommandField(Actions actions, QWidget* parent = nullptr);
  ~CommandField() override;

  // The editing line (for focus handling and tests).
  QLineEdit* input() const;
  // Looks the hint up again in the current language.
  void retranslate();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class PromptInput;
  // The keys the field handles itself (Tab, Up, Down, Enter, PageUp, PageDown, F6); false when
  // the event goes on to ordinary editing.
  bool handleKey(int key);
  void submit();
  // Whether `widget` is a control of this field's canvas that took the focus when clicked.
  bool clickTookFocus(const QWidget* widget) const;
  void replaceText(const std::optional<std::string>& text);

  Actions actions_;
  PromptInput* input_;  // owned as a child widget
};

}  // namespace hedgeloom
