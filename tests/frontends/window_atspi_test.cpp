// SPDX-License-Identifier: GPL-3.0-or-later
// The built window program as a screen reader meets it: the game runs on an X server (Xvfb) with
// the desktop's accessibility bus, and the test reads and uses its controls over D-Bus the way
// Orca does, in English and in Polish. Run under dbus-run-session (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/l10n/game_words.h"
#include "frontends/x_server.h"

namespace {

constexpr int kStartMs = 60000;  // a sanitizer build starts slowly on a busy machine
const char* const kLauncher = "/usr/libexec/at-spi-bus-launcher";

// One accessible object on the accessibility bus: the process's bus name and the object path.
struct Ref {
  QString service;
  QDBusObjectPath path;
  bool operator==(const Ref&) const = default;
};

QDBusArgument& operator<<(QDBusArgument& out, const Ref& ref) {
  out.beginStructure();
  out << ref.service << ref.path;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, Ref& ref) {
  in.beginStructure();
  in >> ref.service >> ref.path;
  in.endStructure();
  return in;
}

// The action list entry: name, description, key binding.
struct ActionInfo {
  QString name;
  QString description;
  QString keys;
};
QDBusArgument& operator<<(QDBusArgument& out, const ActionInfo& action) {
  out.beginStructure();
  out << action.name << action.description << action.keys;
  out.endStructure();
  return out;
}
const QDBusArgument& operator>>(const QDBusArgument& in, ActionInfo& action) {
  in.beginStructure();
  in >> action.name >> action.description >> action.keys;
  in.endStructure();
  return in;
}

}  // namespace

Q_DECLARE_METATYPE(Ref)
Q_DECLARE_METATYPE(ActionInfo)

namespace {

using hedgeloom::testing::desktopUserEnvironment;
using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

// AT-SPI state bits (the first of the two state words).
constexpr int kStateChecked = 4;
constexpr int kStateSelected = 23;

// A reader's view of the game over the accessibility bus.
class Reader {
 public:
  explicit Reader(const QDBusConnection& bus) : bus_(bus) {}

  QDBusMessage call(const Ref& ref, const QString& interface, const QString& method,
                    const QVariantList& args = {}) const {
    QDBusMessage message =
        QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
    message.setArguments(args);
    return bus_.call(message, QDBus::Block, 10000);
  }

  QVariant property(const Ref& ref, const QString& interface, const QString& name) const {
    const QDBusMessage reply =
        call(ref, "org.freedesktop.DBus.Properties", "Get", {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
  }

  std::vector<Ref> children(const Ref& ref) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Accessible", "GetChildren");
    std::vector<Ref> out;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return out;
    const auto arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
      Ref child;
      arg >> child;
      out.push_back(child);
    }
    arg.endArray();
    return out;
  }

  QString name(const Ref& ref) const {
    return property(ref, "org.a11y.atspi.Accessible", "Name").toString();
  }
  QString roleName(const Ref& ref) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Accessible", "GetRoleName");
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
  }
  bool hasState(const Ref& ref, int bit) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Accessible", "GetState");
    if (reply.arguments().isEmpty()) return false;
    const auto arg = reply.arguments().first().value<QDBusArgument>();
    QList<uint> words;
    arg >> words;
    return !words.isEmpty() && (words[0] & (1u << bit));
  }
  bool selected(const Ref& ref) const { return hasState(ref, kStateSelected); }
  bool checked(const Ref& ref) const { return hasState(ref, kStateChecked); }
  QStringList actions(const Ref& ref) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Action", "GetActions");
    QStringList names;
    if (reply.arguments().isEmpty()) return names;
    const auto arg = reply.arguments().first().value<QDBusArgument>();
    arg.beginArray();
    while (!arg.atEnd()) {
      ActionInfo action;
      arg >> action;
      names << action.name;
    }
    arg.endArray();
    return names;
  }
  bool doAction(const Ref& ref, int index) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Action", "DoAction", {index});
    return reply.type() == QDBusMessage::ReplyMessage;
  }
  QString text(const Ref& ref) const {
    const QDBusMessage reply = call(ref, "org.a11y.atspi.Text", "GetText", {0, -1});
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
  }
  // Where an object, or the characters `from` to `to` of its text, lie on the screen.
  static QRect rectFrom(const QDBusMessage& reply) {
    const QList<QVariant> args = reply.arguments();
    if (args.size() == 4) {
      return QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
    }
    QRect rect;
    if (args.size() == 1) args.first().value<QDBusArgument>() >> rect;
    return rect;
  }
  QRect extents(const Ref& ref) const {
    return rectFrom(call(ref, "org.a11y.atspi.Component", "GetExtents", {0u}));
  }
  QRect rangeExtents(const Ref& ref, int from, int to) const {
    return rectFrom(call(ref, "org.a11y.atspi.Text", "GetRangeExtents", {from, to, 0u}));
  }
  std::optional<Ref> cellAt(const Ref& table, int row, int column) const {
    const QDBusMessage reply =
        call(table, "org.a11y.atspi.Table", "GetAccessibleAt", {row, column});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    Ref cell;
    reply.arguments().first().value<QDBusArgument>() >> cell;
    return cell;
  }

  // Every object under `root` with its role name and name, depth first.
  struct Node {
    Ref ref;
    QString role;
    QString name;
  };
  std::vector<Node> walk(const Ref& root, int depth = 0) const {
    std::vector<Node> nodes{{root, roleName(root), name(root)}};
    if (depth > 40) return nodes;
    for (const Ref& child : children(root)) {
      std::vector<Node> below = walk(child, depth + 1);
      nodes.insert(nodes.end(), below.begin(), below.end());
    }
    return nodes;
  }
  std::vector<Node> withRole(const Ref& root, const QString& role) const {
    std::vector<Node> found;
    for (const Node& node : walk(root)) {
      if (node.role == role) found.push_back(node);
    }
    return found;
  }
  std::optional<Node> first(const Ref& root, const QString& role,
                            const std::function<bool(const QString&)>& matches) const {
    for (const Node& node : walk(root)) {
      if (node.role == role && matches(node.name)) return node;
    }
    return std::nullopt;
  }

 private:
  QDBusConnection bus_;
};

// What a reader should hear in one language.
struct Speech {
  const char* lang;  // LANG of the game
  QStringList tabs;
  QString command;
  QString field;
  QString seedCarrot;     // the carrot seed button, a toggle checked once it is locked
  QString emptyWord;      // in an empty plot's name
  QString plotPrefix;     // "plot " + number
  QString carrotPlanted;  // the start of a plot's name once a carrot grows there
  QString shopCarrot;     // the start of the shop's carrot row
  QString log;
};

class AtspiWindowTest : public ::testing::TestWithParam<Speech> {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || !QFile::exists(kLauncher) ||
        qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
      GTEST_SKIP() << "Xvfb, at-spi2-core and a session bus (dbus-run-session) are needed";
    }
    qDBusRegisterMetaType<Ref>();
    qDBusRegisterMetaType<QList<Ref>>();
    qDBusRegisterMetaType<ActionInfo>();
    qDBusRegisterMetaType<QList<ActionInfo>>();

    ASSERT_TRUE(home.isValid());
    env = desktopUserEnvironment(home.path(), GetParam().lang);
    ASSERT_FALSE(env.isEmpty()) << "the runtime folder could not be made";

    const QString display = startXvfb(xserver, env);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The toolkit talks to the accessibility bus even when no reader announced itself.
    env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");

    // The accessibility bus, started by the session bus on the first request for its address.
    QDBusMessage ask = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                      "org.a11y.Bus", "GetAddress");
    const QDBusMessage address = QDBusConnection::sessionBus().call(ask, QDBus::Block, 20000);
    ASSERT_EQ(address.type(), QDBusMessage::ReplyMessage) << address.errorMessage().toStdString();
    a11yAddress = address.arguments().first().toString();
    bus = QDBusConnection::connectToBus(a11yAddress, "a11y-" + QString(GetParam().lang));
    ASSERT_TRUE(bus->isConnected()) << a11yAddress.toStdString();
    // A reader asks the registry for text changes (the bus then carries them to whoever listens).
    // The registry of at-spi2-core 2.46 takes the event, the properties to send along and the
    // application it is wanted from (none: every application).
    QDBusMessage registration =
        QDBusMessage::createMethodCall("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                       "org.a11y.atspi.Registry", "RegisterEvent");
    registration.setArguments({"Object:TextChanged", QStringList{}, QString()});
    const QDBusMessage registered = bus->call(registration, QDBus::Block, 10000);
    ASSERT_EQ(registered.type(), QDBusMessage::ReplyMessage)
        << registered.errorMessage().toStdString();
    // Line by line: into a pipe the monitor would otherwise write in large blocks.
    monitor.start("stdbuf",
                  {"-oL", "dbus-monitor", "--address", a11yAddress,
                   "type='signal',interface='org.a11y.atspi.Event.Object',member='TextChanged'"});
    ASSERT_TRUE(monitor.waitForStarted());

    game.setProcessEnvironment(env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
  }

  void TearDown() override {
    stopProcess(monitor);
    stopProcess(game);
    stopProcess(xserver);
    if (bus) QDBusConnection::disconnectFromBus(bus->name());
  }

  // The game's application object named `name`, once it has registered with the desktop's
  // registry.
  std::optional<Ref> findGame(const Reader& reader, const QString& name = "hedgeloom") {
    const Ref desktop{"org.a11y.atspi.Registry",
                      QDBusObjectPath("/org/a11y/atspi/accessible/root")};
    std::optional<Ref> found;
    (void)QTest::qWaitFor(
        [&] {
          for (const Ref& app : reader.children(desktop)) {
            if (reader.name(app) == name) {
              // Up once the window and its field are in the tree.
              if (!reader.withRole(app, "table").empty()) found = app;
            }
          }
          return found.has_value() || game.state() != QProcess::Running;
        },
        kStartMs);
    return found;
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess game;
  QProcess monitor;  // the text changes on the accessibility bus
  QString heard;     // what the monitor printed so far
  QString a11yAddress;
  std::optional<QDBusConnection> bus;
};

TEST_P(AtspiWindowTest, AReaderFindsReadsAndUsesTheControls) {
  const Speech& speech = GetParam();
  Reader reader(*bus);
  const std::optional<Ref> app = findGame(reader);
  ASSERT_TRUE(app) << game.readAllStandardError().toStdString();

  // The tabs, by name, with the garden selected.
  QStringList tabs;
  QStringList selected;
  for (const auto& tab : reader.withRole(*app, "page tab")) {
    tabs << tab.name;
    if (reader.selected(tab.ref)) selected << tab.name;
  }
  EXPECT_EQ(tabs, speech.tabs);
  EXPECT_EQ(selected, QStringList{speech.tabs[0]});
  EXPECT_EQ(reader.withRole(*app, "page tab list").size(), 1u);

  // The command field and the log.
  QStringList entries;
  for (const auto& entry : reader.withRole(*app, "text")) entries << entry.name;
  EXPECT_TRUE(entries.contains(speech.command)) << entries.join(" | ").toStdString();
  const auto log = reader.first(*app, "text", [&](const QString& n) { return n == speech.log; });
  ASSERT_TRUE(log);

  // The field: rows of eight named plots.
  const auto tables = reader.withRole(*app, "table");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].name, speech.field);
  const Ref field = tables[0].ref;
  EXPECT_EQ(reader.property(field, "org.a11y.atspi.Table", "NColumns").toInt(), 8);
  const int rows = reader.property(field, "org.a11y.atspi.Table", "NRows").toInt();
  EXPECT_GE(rows, 3);
  const std::optional<Ref> first = reader.cellAt(field, 0, 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(reader.name(*first).startsWith(speech.plotPrefix + "1: "))
      << reader.name(*first).toStdString();
  EXPECT_EQ(reader.roleName(*first), "cell");

  // Lock the carrot seed, then plant it with a plot's default action. The name stays the seed's.
  auto seed =
      reader.first(*app, "check box", [&](const QString& n) { return n == speech.seedCarrot; });
  ASSERT_TRUE(seed);
  EXPECT_FALSE(reader.checked(seed->ref));
  EXPECT_EQ(reader.actions(seed->ref), QStringList{"Press"});
  ASSERT_TRUE(reader.doAction(seed->ref, 0));
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.checked(seed->ref); }, 10000));
  EXPECT_EQ(reader.name(seed->ref), speech.seedCarrot);

  std::optional<Ref> empty;
  int emptyNumber = 0;
  for (int i = 0; i < rows * 8 && !empty; ++i) {
    const std::optional<Ref> cell = reader.cellAt(field, i / 8, i % 8);
    if (cell && reader.name(*cell).contains(speech.emptyWord)) {
      empty = cell;
      emptyNumber = i + 1;
    }
  }
  ASSERT_TRUE(empty);
  const QString before = reader.text(log->ref);
  ASSERT_TRUE(reader.doAction(*empty, 0));
  const QString planted =
      speech.plotPrefix + QString::number(emptyNumber) + ": " + speech.carrotPlanted;
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.name(*empty).startsWith(planted); }, 10000))
      << reader.name(*empty).toStdString();
  // The game's answer is in the log's text, and was announced as inserted text.
  EXPECT_TRUE(QTest::qWaitFor([&] { return reader.text(log->ref).size() > before.size(); }, 10000));
  const QString answer = reader.text(log->ref).mid(before.size()).trimmed();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // No event loop runs here: the monitor's output is read by waiting for it.
        if (monitor.waitForReadyRead(100))
          heard += QString::fromUtf8(monitor.readAllStandardOutput());
        return heard.contains("string \"insert\"") && heard.contains(answer);
      },
      10000))
      << "answer: " << answer.toStdString() << "\nheard: " << heard.right(3000).toStdString();

  // The shop tab, and a row's default action buys.
  const auto shop =
      reader.first(*app, "page tab", [&](const QString& n) { return n == speech.tabs[1]; });
  ASSERT_TRUE(shop);
  ASSERT_TRUE(reader.doAction(shop->ref, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return reader.selected(shop->ref); }, 10000));
  std::optional<Reader::Node> row;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        row = reader.first(*app, "push button",
                           [&](const QString& n) { return n.startsWith(speech.shopCarrot); });
        return row.has_value();
      },
      10000));
  ASSERT_TRUE(reader.doAction(row->ref, 0));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return reader.text(log->ref).contains("shop buy carrot"); }, 10000))
      << reader.text(log->ref).toStdString();
}

TEST_P(AtspiWindowTest, WhileHiddenTheTreeNamesNothingOfTheGame) {
  const Speech& speech = GetParam();
  Reader reader(*bus);
  // Disguised: the application itself is "proc-monitor" too, from the next start.
  stopProcess(game);
  QProcess tty;
  tty.setProcessEnvironment(env);
  tty.start(HEDGELOOM_TTY_PROGRAM, {});
  ASSERT_TRUE(tty.waitForStarted());
  tty.write("stealth disguise on\nquit\n");
  tty.closeWriteChannel();
  ASSERT_TRUE(tty.waitForFinished(30000));
  game.start(HEDGELOOM_WINDOW_PROGRAM, {});
  ASSERT_TRUE(game.waitForStarted());
  const std::optional<Ref> app = findGame(reader, "proc-monitor");
  ASSERT_TRUE(app) << game.readAllStandardError().toStdString();
  // The game says what planting brought through the status bar's notifications.
  auto seed =
      reader.first(*app, "check box", [&](const QString& n) { return n == speech.seedCarrot; });
  ASSERT_TRUE(seed);
  ASSERT_TRUE(reader.doAction(seed->ref, 0));
  const Ref field = reader.withRole(*app, "table").at(0).ref;
  for (int i = 0; i < 24; ++i) {
    const std::optional<Ref> cell = reader.cellAt(field, i / 8, i % 8);
    if (cell && reader.name(*cell).contains(speech.emptyWord)) {
      ASSERT_TRUE(reader.doAction(*cell, 0));
      break;
    }
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& notice : reader.withRole(*app, "notification")) {
          if (!notice.name.isEmpty()) return true;
        }
        return false;
      },
      10000))
      << "the game said nothing";

  // The hide key, from the keyboard (the game holds it on the whole display).
  QProcess key;
  key.setProcessEnvironment(env);
  key.start("xdotool", {"key", "ctrl+shift+g"});
  ASSERT_TRUE(key.waitForFinished(10000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return !reader.withRole(*app, "frame").empty() &&
               reader.withRole(*app, "frame").front().name == "proc-monitor";
      },
      10000));

  static const std::set<std::string> words = hedgeloom::testing::gameWords();
  int texts = 0;
  for (const Reader::Node& node : reader.walk(*app)) {
    // The application's description is the program file's path.
    if (node.ref == *app) {
      EXPECT_EQ(node.name, "proc-monitor");
      continue;
    }
    QStringList found{
        node.name,
        reader.property(node.ref, "org.a11y.atspi.Accessible", "Description").toString()};
    if (node.role == "text" || node.role == "terminal") found << reader.text(node.ref);
    for (const QString& text : found) {
      if (text.isEmpty()) continue;
      ++texts;
      EXPECT_EQ(hedgeloom::testing::firstGameWord(text.toStdString(), words), "")
          << node.role.toStdString() << " says \"" << text.toStdString() << "\"";
    }
  }
  EXPECT_GT(texts, 5) << "the window and its monitor are in the tree";
}

// A reader reviewing the window by its layout (Orca's flat review) takes each object and each line
// of text where they are reported to be: the log's lines scrolled out of its pane must not be
// found over the panels and the title bar, and the field's plots are where they are drawn.
TEST_P(AtspiWindowTest, ReviewedByLayoutEachLineLiesWhereItIsDrawn) {
  const Speech& speech = GetParam();
  Reader reader(*bus);
  const std::optional<Ref> app = findGame(reader);
  ASSERT_TRUE(app) << game.readAllStandardError().toStdString();
  const Ref field = reader.withRole(*app, "table").at(0).ref;
  const auto log = reader.first(*app, "text", [&](const QString& n) { return n == speech.log; });
  ASSERT_TRUE(log);

  // Every click on a plot answers in the log, more lines than its pane shows.
  const int rows = reader.property(field, "org.a11y.atspi.Table", "NRows").toInt();
  for (int i = 0; i < rows * 8; ++i) {
    const std::optional<Ref> cell = reader.cellAt(field, i / 8, i % 8);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(reader.doAction(*cell, 0));
  }
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return reader.text(log->ref).count(QLatin1Char('\n')) >= rows * 8; }, 10000));

  const QRect window = reader.extents(reader.withRole(*app, "frame").at(0).ref);
  const QRect pane = reader.extents(log->ref);
  ASSERT_FALSE(window.isEmpty());
  ASSERT_TRUE(window.contains(pane)) << "pane outside the window";

  // Each log line: drawn inside the pane, or nowhere; the newest one is drawn.
  const QStringList lines = reader.text(log->ref).split(QLatin1Char('\n'));
  int offset = 0;
  int placed = 0;
  for (const QString& line : lines) {
    const int end = offset + static_cast<int>(line.size());
    if (!line.isEmpty()) {
      const QRect at = reader.rangeExtents(log->ref, offset, end);
      if (!at.isEmpty()) ++placed;
      EXPECT_TRUE(at.isEmpty() || pane.contains(at))
          << "\"" << line.toStdString() << "\" at " << at.x() << "," << at.y() << " " << at.width()
          << "x" << at.height() << ", the pane at " << pane.x() << "," << pane.y() << " "
          << pane.width() << "x" << pane.height();
    }
    offset = end + 1;
  }
  EXPECT_GT(placed, 2);
  EXPECT_LT(placed, static_cast<int>(lines.size()) - 10) << "the scrolled-out lines have no place";
  EXPECT_FALSE(reader.rangeExtents(log->ref, offset - 2, offset - 1).isEmpty())
      << "the newest line";

  // The plots: named, inside the field, the field inside the window, in rows of eight.
  const QRect table = reader.extents(field);
  EXPECT_TRUE(window.contains(table));
  for (int i = 0; i < rows * 8; ++i) {
    const Ref cell = *reader.cellAt(field, i / 8, i % 8);
    const QRect at = reader.extents(cell);
    EXPECT_TRUE(reader.name(cell).startsWith(speech.plotPrefix + QString::number(i + 1) + ": "));
    EXPECT_FALSE(at.isEmpty());
    EXPECT_TRUE(table.contains(at)) << "plot " << i + 1;
    if (i % 8 != 0) {
      const QRect left = reader.extents(*reader.cellAt(field, i / 8, i % 8 - 1));
      EXPECT_EQ(at.y(), left.y());
      EXPECT_GT(at.x(), left.x());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, AtspiWindowTest,
    ::testing::Values(Speech{"en_US.UTF-8",
                             {"garden", "shop", "tools", "kitchen", "inv"},
                             "command",
                             "field",
                             "Carrot, 1 in stock",
                             ": empty, ",
                             "plot ",
                             "Carrot, ",
                             "Carrot, 8$",
                             "game log"},
                      Speech{"pl_PL.UTF-8",
                             {"ogród", "sklep", "narzędzia", "kuchnia", "ekwipunek"},
                             "polecenie",
                             "pole",
                             "Marchew, zapas 1",
                             ": puste, ",
                             "poletko ",
                             "Marchew, ",
                             "Marchew, 8$",
                             "dziennik gry"}),
    [](const auto& info) { return std::string(info.param.lang).substr(0, 2); });

}  // namespace
