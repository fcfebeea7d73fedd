// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar's status line as screen readers meet it: a status bar named with the summary the
// line shows, through which the game speaks what each of its changes brought.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

namespace hedgeloom {

class GameController;
class SpokenNews;

// Lies over the painted status line and paints nothing. After every change notification of the
// controller, the log's new lines and the ready notice are said as one utterance, while the
// keyboard stays where it is: each utterance is a notification inside the status bar, shown once
// with the text as its name, which readers speak (Orca without the word "notification").
class StatusVoice : public QWidget {
 public:
  StatusVoice(GameController& controller, QWidget* parent);
  ~StatusVoice() override;

  // The summary the status line shows, as a reader hears it.
  void setSummary(const QString& summary);
  const QString& summary() const { return summary_; }

  // While muted (the game is hidden), nothing of the game is followed, and what was said before
  // is gone from the notifications; when it shows again, what came meanwhile is said once, as one
  // summary.
  void setMuted(bool muted);

  // Says `text` now (when an assistive client listens).
  void say(const QString& text);
  // What was said last (for tests).
  const QString& lastSaid() const { return lastSaid_; }

 private:
  void onGameChanged();
  // Says the news of the game, if any; the first time, once the window has the keyboard, the
  // greeting the log starts with and the hint to type help.
  void sayNews();
  // The shown tab and sub-tab, as one text.
  std::string shownTabKey() const;

  GameController& controller_;
  std::unique_ptr<SpokenNews> news_;
  QString summary_;
  QString lastSaid_;
  bool muted_ = false;
  bool greeted_ = false;
  QElapsedTimer started_;
  // The tab and sub-tab last said, and the count of tabs asked for by command then: a change of
  // either brings the tab's rows.
  std::string shownTab_;
  uint64_t tabsAsked_ = 0;
  // Brings the gathered ready plots when no change of the game comes in time.
  QTimer* gatherTimer_ = nullptr;
  // Utterances take turns on a few notifications, so a reader that reads one a little late still
  // finds its own text there rather than the next one's.
  std::array<QWidget*, 4> notices_{};
  size_t next_ = 0;
};

// Whether `widget` is one of the status voice's notifications.
bool isStatusNotice(const QWidget* widget);

}  // namespace hedgeloom
