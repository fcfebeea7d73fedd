// SPDX-License-Identifier: GPL-3.0-or-later
// Notifications through the freedesktop notification service.
#include "app/platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace hedgeloom {

namespace {
// The name the notifications go under: the monitor the game poses as.
const char* const kAppName = "proc-monitor";
const char* const kIcon = "utilities-system-monitor";
constexpr uchar kLowUrgency = 0;
}  // namespace

DesktopNotifier::DesktopNotifier(QObject* parent, const QString& busAddress)
    : QObject(parent),
      busAddress_(busAddress),
      connectionName_(
          QStringLiteral("hedgeloom-notifier-%1").arg(reinterpret_cast<quintptr>(this))) {}

DesktopNotifier::~DesktopNotifier() {
  if (!busAddress_.isEmpty()) QDBusConnection::disconnectFromBus(connectionName_);
}

void DesktopNotifier::show(const QString& summary) {
  if (inFlight_) {
    waiting_ = summary;
    return;
  }
  send(summary);
}

void DesktopNotifier::send(const QString& summary) {
  QDBusConnection bus = busAddress_.isEmpty()
                            ? QDBusConnection::sessionBus()
                            : QDBusConnection::connectToBus(busAddress_, connectionName_);
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                     "/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "Notify");
  QVariantMap hints;
  hints.insert("urgency", QVariant::fromValue(kLowUrgency));
  // Not kept in the notification history once it goes.
  hints.insert("transient", true);
  hints.insert("suppress-sound", true);
  call << QString::fromLatin1(kAppName) << lastId_ << QString::fromLatin1(kIcon) << summary
       << QString() << QStringList() << hints << int(-1);
  // Asked without waiting; a bus without the service answers with an error, which is ignored.
  inFlight_ = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<uint32_t> reply = *w;
    if (!reply.isError()) lastId_ = reply.value();
    w->deleteLater();
    inFlight_ = false;
    if (waiting_) send(*std::exchange(waiting_, std::nullopt));
  });
}

}  // namespace hedgeloom
