// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance socket: the request's form and limits, and a running server answering a
// second start, with the socket a crashed run left behind and with clients that misbehave.
#include "app/platform/instance_channel.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

TEST(InstanceChannelTest, RequestsAreOneShortLineWithAnOptionalToken) {
  struct Case {
    const char* label;
    std::string request;
    std::optional<std::string> token;
  };
  const std::string longToken(600, 'a');
  const std::vector<Case> cases = {
      {"no token", "activate\n", ""},
      {"Wayland token", "activate 9f3c-e2_1\n", "9f3c-e2_1"},
      {"X11 startup id", "activate kde-menu-1234_TIME5678\n", "kde-menu-1234_TIME5678"},
      {"no line end", "activate", std::nullopt},
      {"another verb", "quit\n", std::nullopt},
      {"verb glued to text", "activatex\n", std::nullopt},
      {"two tokens", "activate a b\n", std::nullopt},
      {"control character", "activate a\tb\n", std::nullopt},
      {"two lines", "activate\nactivate\n", std::nullopt},
      {"over the limit", "activate " + longToken + "\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(decodeActivation(c.request), c.token);
  }
  EXPECT_EQ(encodeActivation(""), "activate\n");
  EXPECT_EQ(encodeActivation("abc_TIME1"), "activate abc_TIME1\n");
  // A token that cannot be sent whole is left out; the window still comes forward.
  EXPECT_EQ(encodeActivation(longToken), "activate\n");
  EXPECT_EQ(encodeActivation("a b"), "activate\n");
}

TEST(InstanceChannelTest, TheSocketIsPrivateAndNamedAfterUserAndSaveFile) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  const QString first = instanceSocketPath("/home/a/.local/share/hedgeloom/save.json");
  const QString second = instanceSocketPath("/home/a/other/hedgeloom/save.json");
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(first.startsWith(runtime.path() + "/hedgeloom-" + QString::number(::getuid()) + "-"))
      << first.toStdString();
  EXPECT_NE(first, second);
}

// The server checks ten times a second that it still listens, so a test waits a fraction of a
// second for it to notice, not the two seconds of a window in play.
constexpr InstanceServerTimings kQuickTimings{.clientPatience = std::chrono::milliseconds(3000),
                                              .listeningCheck = std::chrono::milliseconds(100)};
constexpr int kNoticeMs = 300;  // three checks

class InstanceServerTest : public ::testing::Test {
 protected:
  InstanceServerTest() { path = dir.path() + "/hedgeloom-test.socket"; }

  // A second start, run beside the event loop that serves it.
  ActivationAnswer activate(const std::string& token) {
    auto done = std::async(std::launch::async,
                           [this, token] { return requestActivation(path, token, 10000); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        20000));
    return done.get();
  }

  // A client that sends `bytes` and reports whether the server hung up on it.
  bool hungUpAfter(const QByteArray& bytes) {
    QLocalSocket socket;
    socket.connectToServer(path);
    EXPECT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    socket.flush();
    return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000);
  }

  QTemporaryDir dir;
  QString path;
  std::vector<std::string> tokens;
  // Whether the window comes forward (else it asks for attention).
  bool cameForward = true;
  InstanceServer server{[this](const std::string& token, const InstanceServer::Reply& reply) {
                          tokens.push_back(token);
                          // As the window does: the answer once the desktop has had its say.
                          QTimer::singleShot(100,
                                             [reply, forward = cameForward] { reply(forward); });
                        },
                        kQuickTimings};
};

TEST_F(InstanceServerTest, ASecondStartIsAnsweredAndPassesItsToken) {
  // A socket left behind by a run that was killed: bound, never removed.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(stale, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray name = path.toUtf8();
  std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
  ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(stale);
  ASSERT_TRUE(QFileInfo::exists(path));

  ASSERT_TRUE(server.listen(path));
  // Only this user may connect.
  EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);

  EXPECT_EQ(activate("token-1"), ActivationAnswer::forward);
  EXPECT_EQ(activate(""), ActivationAnswer::forward);
  // A desktop that keeps the focus elsewhere: the second start learns that the window asks for
  // attention instead.
  cameForward = false;
  EXPECT_EQ(activate("token-2"), ActivationAnswer::attention);
  EXPECT_EQ(tokens, (std::vector<std::string>{"token-1", "", "token-2"}));
}

TEST_F(InstanceServerTest, MisbehavingClientsAreCutOffWithoutEffect) {
  ASSERT_TRUE(server.listen(path));
  struct Case {
    const char* label;
    QByteArray bytes;
  };
  const std::vector<Case> cases = {
      {"another request", "quit\n"},
      {"endless line", QByteArray(4096, 'x')},
      {"binary", QByteArray("\x00\x01\x02\n", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(hungUpAfter(c.bytes));
  }
  EXPECT_TRUE(tokens.empty());
  // The server still answers a proper request afterwards.
  EXPECT_EQ(activate("after"), ActivationAnswer::forward);
  EXPECT_EQ(tokens, std::vector<std::string>{"after"});
}

// Another program of the player's floods the socket with connections it never uses, as many as
// the process may open files; or the socket file is removed. The window keeps listening (again)
// and a later start is still answered.
TEST_F(InstanceServerTest, AFloodOfIdleConnectionsOrALostSocketDoesNotStopIt) {
  ASSERT_TRUE(server.listen(path));
  // This process may open few files, so the flood would use them all up.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
  struct Restore {
    rlimit limit;
    ~Restore() { ::setrlimit(RLIMIT_NOFILE, &limit); }
  } restore{before};
  rlimit low = before;
  low.rlim_cur = 256;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);

  int done[2];
  ASSERT_EQ(::pipe(done), 0);
  const pid_t flood = ::fork();
  if (flood == 0) {
    ::close(done[0]);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = path.toUtf8();
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    rlimit many{4096, 4096};
    ::setrlimit(RLIMIT_NOFILE, &many);
    int connected = 0;
    for (int tries = 0; connected < 1100 && tries < 20000; ++tries) {
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (fd < 0) break;
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        ++connected;
      } else {
        ::close(fd);
        ::usleep(1000);
      }
    }
    [[maybe_unused]] const ssize_t told = ::write(done[1], &connected, sizeof connected);
    ::pause();
    ::_exit(0);
  }
  ::close(done[1]);
  int connected = 0;
  {
    // The event loop sleeps until the server or the pipe has something: the flood is served as
    // fast as it comes, as in the window's own loop.
    QEventLoop loop;
    QSocketNotifier told(done[0], QSocketNotifier::Read);
    bool heard = false;
    QObject::connect(&told, &QSocketNotifier::activated, &loop, [&] {
      heard = true;
      loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!heard) ::kill(flood, SIGKILL);
    ASSERT_TRUE(heard) << "the flood did not finish";
  }
  EXPECT_EQ(::read(done[0], &connected, sizeof connected), static_cast<ssize_t>(sizeof connected));
  ::close(done[0]);
  EXPECT_EQ(connected, 1100);
  QTest::qWait(kNoticeMs);  // long enough for the server to notice it was closed
  EXPECT_EQ(activate("during-the-flood"), ActivationAnswer::forward);
  ::kill(flood, SIGKILL);
  ::waitpid(flood, nullptr, 0);

  ASSERT_TRUE(QFile::remove(path));
  QTest::qWait(kNoticeMs);
  EXPECT_EQ(activate("after-the-socket-was-removed"), ActivationAnswer::forward);
  EXPECT_EQ(tokens, (std::vector<std::string>{"during-the-flood", "after-the-socket-was-removed"}));
}

TEST(InstanceChannelTest, NobodyListeningMeansNoActivation) {
  QTemporaryDir dir;
  EXPECT_EQ(requestActivation(dir.path() + "/nobody.socket", "t", 1000), ActivationAnswer::none);
  EXPECT_EQ(requestActivation(QString(), "t", 1000), ActivationAnswer::none);
}

}  // namespace
}  // namespace hedgeloom
