// SPDX-License-Identifier: GPL-3.0-or-later
// Quiet notifications on a session bus of the test's own, shown by a real notification service
// (dunst, on an X server of the test's own) and watched with dbus-monitor.
#include "app/platform/desktop_notifier.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "frontends/x_server.h"

namespace hedgeloom {
namespace {

using testing::startXvfb;
using testing::stopProcess;

// Each test gets a private X display and session bus, and child processes find both through env,
// as the test's own environment is never changed. The watcher has to start before the first
// notification to catch it, while the notification service is optional.
class NotificationBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here keeps the test body from running, but TearDown still runs, so it also meets
    // processes that were never started.
    for (const char* tool : {"dbus-daemon", "dbus-monitor", "dunst", "dunstctl", "Xvfb"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is needed (scripts/setup installs it)";
      }
    }
    env = QProcessEnvironment::systemEnvironment();
    const QString display = startXvfb(xserver, env);
    ASSERT_FALSE(display.isEmpty());
    env.insert("DISPLAY", display);
    // A bus that starts no services by itself: the test decides whether one runs.
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(
        QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
            "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
            "busconfig.dtd\">\n<busconfig><type>session</type>"
            "<listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
            .arg(dir.path())
            .toUtf8());
    config.close();
    bus.setProcessEnvironment(env);
    // The daemon picks its own socket name inside dir, so its address is known only from what it
    // prints on standard output.
    bus.start("dbus-daemon",
              {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bus.canReadLine() || bus.waitForReadyRead(100); }, 10000));
    address = QString::fromUtf8(bus.readLine()).trimmed();
    ASSERT_FALSE(address.isEmpty());
    // A process gets a copy of env when it is set up, so only those started from here on (monitor,
    // dunst, dunstctl) talk to the private bus.
    env.insert("DBUS_SESSION_BUS_ADDRESS", address);
  }
  void TearDown() override {
    // Clients stop before the bus and the X server they are connected to.
    for (QProcess* process : {&monitor, &daemon, &bus, &xserver}) stopProcess(*process);
  }

  void startWatcher() {
    monitor.setProcessEnvironment(env);
    // The first rule feeds calls(), the second lets a test count the error replies.
    monitor.start("dbus-monitor",
                  {"--address", address,
                   "type='method_call',interface='org.freedesktop.Notifications',member='Notify'",
                   "type='error'"});
    ASSERT_TRUE(monitor.waitForStarted());
    // It says so once it watches.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          monitor.waitForReadyRead(50);
          // Reading drains the pipe, so the chunks are joined: a marker split over two reads is
          // still found.
          watched += QString::fromUtf8(monitor.readAllStandardOutput());
          return watched.contains("NameAcquired") || watched.contains("NameLost");
        },
        10000))
        << watched.toStdString();
  }
  void startService() {
    daemon.setProcessEnvironment(env);
    daemon.start("dunst", {});
    ASSERT_TRUE(daemon.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          // A started process may not have claimed its bus name yet; a query that succeeds shows
          // that it answers.
          return dunstctl({"count", "displayed"}).has_value();
        },
        10000));
  }
  // Gives nothing when the tool cannot start, takes over five seconds or exits with an error. The
  // trimmed line end lets callers compare with plain text such as "1".
  std::optional<QString> dunstctl(const QStringList& args) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start("dunstctl", args);
    if (!process.waitForFinished(5000) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  }
  // The Notify calls dbus-monitor has printed so far.
  QStringList calls() {
    watched += QString::fromUtf8(monitor.readAllStandardOutput());
    // The text before the first call is the watcher's greeting, so two calls split into three
    // pieces and the first is dropped. This relies on startWatcher having filled the text already.
    QStringList found = watched.split("method call", Qt::SkipEmptyParts);
    found.removeFirst();
    return found;
  }

  QTemporaryDir dir;
  QProcessEnvironment env;
  QProcess xserver, bus, daemon, monitor;
  QString address;
  // Everything the monitor has printed since it started; it is never cleared, so counts taken from
  // it are running totals.
  QString watched;
};

TEST_F(NotificationBusTest, EachNotificationReplacesTheLastQuietlyAndSaysNoMore) {
  startWatcher();
  startService();
  DesktopNotifier notifier(nullptr, address);
  notifier.show("pm: 3 jobs done");
  // The second comes before the service has answered the first: it still replaces it.
  notifier.show("pm: 4 jobs done, 1 request queued");
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls().size() == 2; }, 10000)) << watched.toStdString();
  // The monitor may print a call before the service has handled it. The pause also gives a stray
  // third call time to appear in the size check below.
  QTest::qWait(300);
  // Replaced, not stacked.
  EXPECT_EQ(dunstctl({"count", "displayed"}), "1");
  EXPECT_EQ(dunstctl({"count", "waiting"}), "0");

  const QStringList seen = calls();
  ASSERT_EQ(seen.size(), 2);
  // The arguments in order: application, replaced id, icon, summary, body, actions, hints, expiry.
  const QRegularExpression idOf("string \"proc-monitor\"\\s+uint32 (\\d+)");
  const QRegularExpressionMatch first = idOf.match(seen[0]);
  const QRegularExpressionMatch second = idOf.match(seen[1]);
  ASSERT_TRUE(first.hasMatch()) << seen[0].toStdString();
  ASSERT_TRUE(second.hasMatch()) << seen[1].toStdString();
  // Id 0 asks for a new notification, any other id names the one to replace.
  EXPECT_EQ(first.captured(1), "0");
  EXPECT_NE(second.captured(1), "0") << "the second names the first to replace it";
  // The summary is directly followed by an empty string, so the body is empty.
  EXPECT_TRUE(seen[0].contains("string \"pm: 3 jobs done\"\n   string \"\""))
      << seen[0].toStdString();
  EXPECT_TRUE(seen[1].contains("string \"pm: 4 jobs done, 1 request queued\""));
  for (const QString& call : seen) {
    // Urgency 0 is the low level.
    EXPECT_TRUE(call.contains(QRegularExpression("string \"urgency\"\\s+variant\\s+byte 0")))
        << call.toStdString();
    EXPECT_TRUE(
        call.contains(QRegularExpression("string \"transient\"\\s+variant\\s+boolean true")))
        << call.toStdString();
  }
}

TEST_F(NotificationBusTest, WithoutANotificationServiceNothingHappens) {
  startWatcher();
  DesktopNotifier notifier(nullptr, address);
  const auto refusals = [&] {
    watched += QString::fromUtf8(monitor.readAllStandardOutput());
    // With no owner for the name and nothing to start one, the bus itself answers with this error.
    // The total must go from 1 to 2, one per notification.
    return watched.count("error_name=org.freedesktop.DBus.Error.ServiceUnknown");
  };
  notifier.show("pm: 1 job done");
  ASSERT_TRUE(QTest::qWaitFor([&] { return refusals() == 1; }, 10000)) << watched.toStdString();
  // The bus's refusal is taken quietly, and the next one is asked again.
  QTest::qWait(200);
  // The pause before this ran the event loop, giving the first error time to reach the notifier.
  notifier.show("pm: 2 jobs done");
  EXPECT_TRUE(QTest::qWaitFor([&] { return refusals() == 2; }, 10000)) << watched.toStdString();
}

}  // namespace
}  // namespace hedgeloom
