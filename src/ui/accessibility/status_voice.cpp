// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar that speaks: summary as its name, utterances as notifications inside it.
#include "ui/accessibility/status_voice.h"

#include <QAccessible>
#include <QLocale>

#include "app/controller/game_controller.h"
#include "core/l10n/l10n.h"
#include "present/spoken_news.h"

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
      news_(std::make_unique<SpokenNews>(controller.ctx())) {
  setObjectName("status");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  for (QWidget*& notice : notices_) notice = new StatusNotice(this);
  connect(&controller_, &GameController::changed, this, [this] { onGameChanged(); });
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
  const QLocale locale(QString::fromLatin1(langCode(L10n::lang())));
  if (QLocale().language() != locale.language()) QLocale::setDefault(locale);
  // While the game is hidden nothing of it is said, and nothing is counted for it: each second
  // counts for the desktop then.
  if (muted_) {
    news_->skip();
    return;
  }
  // Followed even while no reader listens, so one that starts later hears only what is new.
  const std::optional<std::string> news = news_->take(controller_.ctx(), controller_.fieldGrowth());
  if (news) say(QString::fromStdString(*news));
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
