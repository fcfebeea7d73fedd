// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar that speaks: summary as its name, utterances as notifications inside it.
#include "ui/accessibility/status_voice.h"

#include <QAccessible>
#include <QLocale>
#include <algorithm>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "present/spoken_news.h"
#include "present/tabs.h"

namespace hedgeloom {

namespace {

// One notification: an invisible point at the bar's corner.
class StatusNotice : public QWidget {
 public:
  explicit StatusNotice(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
  }
};

}  // namespace

bool isStatusNotice(const QWidget* widget) {
  return dynamic_cast<const StatusNotice*>(widget) != nullptr;
}

StatusVoice::StatusVoice(GameController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      news_(std::make_unique<SpokenNews>(controller.ctx(), true)),
      gatherTimer_(new QTimer(this)) {
  setObjectName("status");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  for (QWidget*& notice : notices_) notice = new StatusNotice(this);
  connect(&controller_, &GameController::changed, this, [this] { onGameChanged(); });
  started_.start();
  shownTab_ = shownTabKey();
  tabsAsked_ = controller_.tabsAsked();
  gatherTimer_->setSingleShot(true);
  connect(gatherTimer_, &QTimer::timeout, this, [this] { sayNews(); });
}

StatusVoice::~StatusVoice() = default;

void StatusVoice::setSummary(const QString& summary) {
  if (summary == summary_) return;
  summary_ = summary;
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void StatusVoice::onGameChanged() {
  // Readers that ask the application for its language hear the game's.
  const QLocale locale(QString::fromLatin1(langCode(controller_.lang())));
  if (QLocale().language() != locale.language()) QLocale::setDefault(locale);
  // While the game is hidden nothing of it is followed: each second counts for the desktop then.
  if (muted_) return;
  sayNews();
}

std::string StatusVoice::shownTabKey() const {
  const CommandContext& ctx = controller_.ctx();
  const TabDef& tab = shownTab(ctx.view);
  const SubtabDef* subtab = shownSubtab(tab, ctx);
  return std::string(tab.id) + '/' + std::string(subtab ? subtab->id : std::string_view());
}

void StatusVoice::setMuted(bool muted) {
  if (muted == muted_) return;
  muted_ = muted;
  if (muted_) {
    // A reader walking the tree would still find the game's last words in them.
    for (QWidget* notice : notices_) notice->setAccessibleName(QString());
    gatherTimer_->stop();
    news_->pause();
    return;
  }
  if (const std::optional<std::string> summary =
          news_->summary(controller_.ctx(), controller_.fieldGrowth())) {
    say(QString::fromStdString(*summary));
  }
}

void StatusVoice::sayNews() {
  // The greeting waits for the window to have the keyboard, where a reader listens to it, or a
  // few seconds where no window manager gives it one; the lines the game brings meanwhile come
  // with it.
  if (!greeted_) {
    constexpr qint64 kGreetingWaitMs = 3000;
    if (!window()->isActiveWindow() && started_.elapsed() < kGreetingWaitMs) return;
    greeted_ = true;
    std::string greeting =
        news_->take(controller_.ctx(), controller_.fieldGrowth()).value_or(std::string());
    if (!greeting.empty()) greeting += ". ";
    say(QString::fromStdString(greeting + controller_.messages()("a11y_start_hint")));
    return;
  }
  // Followed even while no reader listens, so one that starts later hears only what is new.
  std::string said =
      news_->take(controller_.ctx(), controller_.fieldGrowth()).value_or(std::string());
  // A tab asked for, or switched to by a click: what it shows, as the terminal prints it.
  const std::string tab = shownTabKey();
  if (tab != shownTab_ || controller_.tabsAsked() != tabsAsked_) {
    shownTab_ = tab;
    tabsAsked_ = controller_.tabsAsked();
    const std::string rows = spokenTab(controller_.ctx());
    if (!said.empty() && !rows.empty()) said += ". ";
    said += rows;
  }
  if (!said.empty()) say(QString::fromStdString(said));
  if (const std::optional<TimeMs> due = news_->gatheredDue()) {
    const TimeMs wait = std::max<TimeMs>(0, *due - controller_.now());
    gatherTimer_->start(static_cast<int>(std::min<TimeMs>(wait, SpokenNews::kGatherMs)) + 50);
  }
}

void StatusVoice::say(const QString& text) {
  lastSaid_ = text;
  if (!QAccessible::isActive() || text.isEmpty()) return;
  QWidget* notice = notices_[next_];
  next_ = (next_ + 1) % notices_.size();
  notice->setAccessibleName(text);
  // Becoming shown is what a reader announces. Hidden again at once: a notification left shown
  // would be announced again whenever the window shows its canvas anew (a zoom), and read with
  // the status bar.
  notice->show();
  notice->hide();
}

}  // namespace hedgeloom
