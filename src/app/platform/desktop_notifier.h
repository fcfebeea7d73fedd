// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications over the session bus (org.freedesktop.Notifications): low urgency,
// transient, each replacing the one before instead of stacking. Without a notification service,
// or without a session bus, nothing happens.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

namespace hedgeloom {

class DesktopNotifier : public QObject {
 public:
  // On the session bus, or on the bus at `busAddress` when it is given (tests).
  explicit DesktopNotifier(QObject* parent = nullptr, const QString& busAddress = {});
  ~DesktopNotifier() override;

  // Shows `summary` in place of the last notification this notifier showed. Returns at once; while
  // the service has not yet answered the last one (with the id to replace), the newest summary
  // waits for that answer.
  void show(const QString& summary);

 private:
  void send(const QString& summary);

  bool inFlight_ = false;
  std::optional<QString> waiting_;
  QString busAddress_;
  QString connectionName_;  // of the connection to `busAddress_`, one per notifier
  uint32_t lastId_ = 0;     // the service's id of the last notification, 0 for none
};

}  // namespace hedgeloom
