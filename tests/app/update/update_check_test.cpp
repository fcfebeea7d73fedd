// SPDX-License-Identifier: GPL-3.0-or-later
// The update check: reading and comparing version texts, and the request against a local server.
#include "app/update/update_check.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// A text is cut at its first "-" or "+" before it is split at the dots, so "1.2+build.5" gives {1,
// 2} and the 5 is never taken for a third part.
TEST(VersionPartsTest, ReadsNumbersAndIgnoresDecorations) {
  struct Case {
    const char* label;
    const char* text;
    std::vector<int64_t> parts;
  };
  // A piece that can't be read counts as 0 instead of being dropped, which keeps later pieces in
  // position: "1.x.3" gives {1, 0, 3}, not {1, 3}. A number too big for int64_t is treated the
  // same way, and an empty text still yields one part, {0}.
  const Case cases[] = {
      {"plain", "1.1.0", {1, 1, 0}},
      {"padded with a v", " v1.2.0 ", {1, 2, 0}},
      {"capital V, one part", "V2", {2}},
      {"pre-release suffix", "1.1.0-beta", {1, 1, 0}},
      {"build suffix", "1.2+build.5", {1, 2}},
      {"empty piece", "1..3", {1, 0, 3}},
      {"word piece", "1.x.3", {1, 0, 3}},
      {"leading zeros", "01.002", {1, 2}},
      {"empty text", "", {0}},
      {"only one v is dropped", "vv1", {0}},
      {"suffix right after a dot", "1.-2", {1, 0}},
      {"too large to read", "99999999999999999999.1", {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::versionParts(c.text), c.parts) << c.label;
}

TEST(CompareVersionsTest, ComparesPartsAsNumbersAgainstThisBuild) {
  // The signs in the table hold only relative to 1.1.0, so a build with another version stops here
  // instead of failing case by case.
  ASSERT_EQ(currentVersion(), "1.1.0");
  struct Case {
    const char* remote;
    int sign;
  };
  const Case cases[] = {
      {"1.1.0", 0},  {"1.1", 0},    {"1.1.0-beta", 0}, {"1.1.0.0", 0},  {"v1.1.0", 0},
      {"1.1.1", 1},  {"v1.2.0", 1}, {"1.10.0", 1},     {"2", 1},        {"2.x", 1},
      {"1.0.9", -1}, {"0.9", -1},   {"1.0.10", -1},    {"garbage", -1}, {"", -1},
  };
  for (const Case& c : cases) {
    const int result = compareVersions(c.remote);
    // Reduces the result to -1, 0 or 1, because only the sign of compareVersions matters here, not
    // its size.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.remote;
  }
}

TEST(ParseRemoteVersionTest, TakesOnlyATextVersionFromAnObject) {
  struct Case {
    const char* label;
    const char* body;
    std::optional<std::string> version;
  };
  // Blanks are trimmed before the test for emptiness, so a version of three spaces gives none. The
  // "\\n" reaches the parser as a JSON escape and becomes a real line break, which is trimmed too.
  // A leading v stays, since dropping it is left to the comparison.
  const Case cases[] = {
      {"plain", R"({"version":"1.2.0"})", "1.2.0"},
      {"trimmed", "{\"version\":\"  1.2.0\\n\"}", "1.2.0"},
      {"keeps its v, ignores other fields", R"({"notes":"x","version":"v1.2.0"})", "v1.2.0"},
      {"empty version", R"({"version":""})", std::nullopt},
      {"blank version", R"({"version":"   "})", std::nullopt},
      {"number", R"({"version":2})", std::nullopt},
      {"null", R"({"version":null})", std::nullopt},
      {"missing", R"({"name":"hedgeloom"})", std::nullopt},
      {"array root", R"(["1.2.0"])", std::nullopt},
      {"text root", R"("1.2.0")", std::nullopt},
      {"not JSON", "version=1.2.0", std::nullopt},
      {"cut short", R"({"version":"1.2.0")", std::nullopt},
      {"trailing garbage", R"({"version":"1.2.0"} x)", std::nullopt},
      {"empty body", "", std::nullopt},
      {"a long one", R"({"version":"1.12.3-beta.4+build.20270104"})",
       "1.12.3-beta.4+build.20270104"},
  };
  for (const Case& c : cases) EXPECT_EQ(parseRemoteVersion(c.body), c.version) << c.label;
  // A regression: 10 000 characters filled the log pane.
  const std::string huge = R"({"version":"1.)" + std::string(10000, '9') + R"("})";
  // The result keeps 31 characters, "1." and 29 nines, and ends in an ellipsis, 32 in all. The
  // 28-character version in the table is under that limit and comes through whole.
  EXPECT_EQ(parseRemoteVersion(huge), "1." + std::string(29, '9') + "…");
}

TEST(VersionDocumentUrlTest, AppendsThePathOnce) {
  EXPECT_EQ(versionDocumentUrl("https://example.org"), "https://example.org/version.json");
  EXPECT_EQ(versionDocumentUrl("https://example.org/"), "https://example.org/version.json");
}

// Without a Content-Length the client learns where the body ends only from the closed connection,
// so such an answer needs a server that disconnects after writing. It also means the size isn't
// announced beforehand.
QByteArray httpAnswer(int status, const QByteArray& body, bool withLength = true) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\n";
  out += "Content-Type: application/json\r\n";
  if (withLength) out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  return out + body;
}

// Serves one canned answer on 127.0.0.1 to every request, in one of three manners.
class LocalHttpServer {
 public:
  enum class Manner {
    answer,   // the whole answer at once
    silent,   // accepts and never answers
    trickle,  // the headers, then one body byte at a time, slowly
  };

  // No port is given, so the system picks a free one and siteUrl() reads it back. The server has
  // no thread of its own: it accepts and answers only while the test runs the event loop, as
  // QTest::qWaitFor does.
  explicit LocalHttpServer(QByteArray answer, Manner manner = Manner::answer)
      : answer_(std::move(answer)), manner_(manner) {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] { accept(); });
  }

  std::string siteUrl() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  // The first line of the last request received ("GET /version.json HTTP/1.1").
  QByteArray requestLine() const { return request_.left(request_.indexOf("\r\n")); }
  // Whether a client has closed its connection.
  bool closedByClient() const { return closed_; }

 private:
  void accept() {
    QTcpSocket* socket = server_.nextPendingConnection();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this] { closed_ = true; });
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      request_ += socket->readAll();
      // TCP may deliver the request in pieces, so the answer waits for the blank line that ends
      // the headers. A silent server gets this far too: it records the request and then takes
      // neither branch.
      if (!request_.contains("\r\n\r\n")) return;
      if (manner_ == Manner::answer) {
        socket->write(answer_);
        // Closes only after the pending bytes are written, so the answer isn't cut off.
        socket->disconnectFromHost();
      } else if (manner_ == Manner::trickle) {
        // The 4 steps over the blank line itself, so the headers go out complete and the drip
        // starts at the first body byte.
        const qsizetype headerEnd = answer_.indexOf("\r\n\r\n") + 4;
        socket->write(answer_.left(headerEnd));
        // The socket owns the timer, so the drip ends with the connection.
        auto* drip = new QTimer(socket);
        // The position must outlive this handler and advance from tick to tick, hence a shared
        // value held by the timer's lambda.
        auto next = std::make_shared<qsizetype>(headerEnd);
        QObject::connect(drip, &QTimer::timeout, socket, [this, socket, next] {
          if (*next < answer_.size()) socket->write(answer_.mid((*next)++, 1));
        });
        drip->start(20);
      }
    });
  }

  QTcpServer server_;
  QByteArray answer_;
  Manner manner_;
  QByteArray request_;
  bool closed_ = false;
};

// Runs one check and waits for its single result.
std::optional<std::string> fetchFrom(const UpdateSource& source) {
  int calls = 0;
  std::optional<std::string> result;
  // The callback writes to locals of this function, so the wait below has to see it run before
  // they go out of scope. It is called with no version as well when the check fails, which is why
  // calls are counted instead of looking at the result.
  fetchNewerVersion(
      [&](std::optional<std::string> version) {
        ++calls;
        result = std::move(version);
      },
      source);
  // Ten seconds exceeds the longest limit the callers pass, 6 seconds, so a check that runs into
  // its own limit still reports in time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000)) << "no result delivered";
  EXPECT_EQ(calls, 1);
  return result;
}

TEST(FetchNewerVersionTest, AsksForTheVersionDocumentWithAPlainGet) {
  LocalHttpServer server(httpAnswer(200, R"({"version":"1.2.0"})"));
  EXPECT_EQ(fetchFrom({server.siteUrl(), std::chrono::seconds(6)}), "1.2.0");
  EXPECT_EQ(server.requestLine(), "GET /version.json HTTP/1.1");
}

TEST(FetchNewerVersionTest, ReportsOnlyANewerVersionFromAGoodAnswer) {
  const QByteArray padding(20 * 1024, 'x');
  // 9.0.0 would count as newer, so only the size of the body can be the reason for no result.
  const QByteArray oversized = R"({"version":"9.0.0","pad":")" + padding + R"("})";
  struct Case {
    const char* label;
    QByteArray answer;
    std::optional<std::string> version;
  };
  // The 404, 500 and 301 answers carry a newer version in a well-formed body, so it must be the
  // status that rejects them.
  const Case cases[] = {
      {"newer", httpAnswer(200, R"({"version":"1.1.1"})"), "1.1.1"},
      {"newer with a v, kept as received", httpAnswer(200, R"({"version":" v1.2.0 "})"), "v1.2.0"},
      {"equal", httpAnswer(200, R"({"version":"1.1.0"})"), std::nullopt},
      {"equal pre-release", httpAnswer(200, R"({"version":"1.1.0-beta"})"), std::nullopt},
      {"older", httpAnswer(200, R"({"version":"1.0.9"})"), std::nullopt},
      {"not found", httpAnswer(404, R"({"version":"1.2.0"})"), std::nullopt},
      {"server error", httpAnswer(500, R"({"version":"1.2.0"})"), std::nullopt},
      {"no content", httpAnswer(204, ""), std::nullopt},
      {"redirect", httpAnswer(301, R"({"version":"1.2.0"})"), std::nullopt},
      {"bad JSON", httpAnswer(200, "<html>oops</html>"), std::nullopt},
      {"version not a text", httpAnswer(200, R"({"version":2})"), std::nullopt},
      {"oversized with length", httpAnswer(200, oversized), std::nullopt},
      {"oversized without length", httpAnswer(200, oversized, false), std::nullopt},
      {"small without length", httpAnswer(200, R"({"version":"1.3"})", false), "1.3"},
  };
  for (const Case& c : cases) {
    LocalHttpServer server(c.answer);
    EXPECT_EQ(fetchFrom({server.siteUrl(), std::chrono::seconds(6)}), c.version) << c.label;
  }
}

TEST(FetchNewerVersionTest, GivesUpWhenTheAnswerTakesLongerThanTheLimit) {
  const QByteArray answer = httpAnswer(200, R"({"version":"1.2.0",              "pad":"x"})");
  struct Case {
    const char* label;
    LocalHttpServer::Manner manner;
  };
  // The trickle sends some 40 body bytes at 20 ms each, about 0.8 s against a limit of 300 ms.
  // Bytes keep arriving all the while, so a timeout that restarts on progress would not fire; the
  // limit has to cover the whole request.
  const Case cases[] = {
      {"never answers", LocalHttpServer::Manner::silent},
      {"keeps sending, too slowly", LocalHttpServer::Manner::trickle},
  };
  for (const Case& c : cases) {
    LocalHttpServer server(answer, c.manner);
    EXPECT_EQ(fetchFrom({server.siteUrl(), std::chrono::milliseconds(300)}), std::nullopt)
        << c.label;
  }
}

TEST(FetchNewerVersionTest, NoServerGivesNone) {
  // Listening and then closing yields a port that was free a moment ago, so the connection finds
  // nobody there.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
  const std::string site = "http://127.0.0.1:" + std::to_string(closed.serverPort());
  closed.close();
  EXPECT_EQ(fetchFrom({site, std::chrono::seconds(6)}), std::nullopt);
  // An unusable address must also report through the callback, since fetchFrom expects exactly one
  // call.
  EXPECT_EQ(fetchFrom({"not a url at all", std::chrono::seconds(6)}), std::nullopt);
}

TEST(FetchNewerVersionTest, AnOwnerGoneFirstAbortsTheRequestAndDropsTheAnswer) {
  // A program quitting during the check: the request still open goes with its owner, before
  // the application and Qt's network globals.
  LocalHttpServer server(httpAnswer(200, R"({"version":"9.0.0"})"),
                         LocalHttpServer::Manner::silent);
  auto owner = std::make_unique<QObject>();
  int calls = 0;
  fetchNewerVersion([&](std::optional<std::string>) { ++calls; },
                    {server.siteUrl(), std::chrono::seconds(6)}, owner.get());
  // Waits until the request has arrived, so that the owner goes while it is open and not before it
  // was sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requestLine().isEmpty(); }, 5000));
  owner.reset();
  // Two seconds is well below the 6-second limit of the check, so a close seen here comes from the
  // owner's end and not from the timeout.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedByClient(); }, 2000));
  // Runs the event loop a little longer, so a callback still queued would show up in the count.
  QTest::qWait(100);
  EXPECT_EQ(calls, 0);
}

TEST(CheckForUpdateTest, AnnouncesANewerVersionWithTheSiteAsItsLink) {
  // The announcement's wording depends on the language, so it is fixed before the text is
  // compared.
  L10n::setInitial(AppLang::en);
  LocalHttpServer server(httpAnswer(200, R"({"version":"1.2.0"})"));
  TerminalLog log;
  // An earlier line shows that the announcement is appended: the log must hold two lines, with the
  // update last.
  log.log("proc-monitor online", LogKind::system);
  int notified = 0;
  checkForUpdate(log, [&] { ++notified; }, {server.siteUrl(), std::chrono::seconds(6)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return notified > 0; }, 10000));
  ASSERT_EQ(log.lines().size(), 2u);
  const LogLine& line = log.lines().back();
  EXPECT_EQ(line.text, "update 1.2.0 · " + server.siteUrl());
  EXPECT_EQ(line.kind, "system");
  // The link is the site itself, not the version document the check has fetched.
  EXPECT_EQ(line.url, server.siteUrl());
}

TEST(UpdateAnnouncerTest, AnnouncesOnlyANewerVersionForALiveOwner) {
  L10n::setInitial(AppLang::en);
  const std::string site = "https://example.org";
  struct Case {
    const char* label;
    std::optional<std::string> newer;
    bool withOwner;
    bool ownerGone;
    bool announced;
  };
  const Case cases[] = {
      {"newer, no owner given", "1.2.0", false, false, true},
      {"newer, owner alive", "1.2.0", true, false, true},
      {"newer, owner gone", "1.2.0", true, true, false},
      {"nothing newer", std::nullopt, true, false, false},
  };
  for (const Case& c : cases) {
    TerminalLog log;
    int notified = 0;
    auto owner = std::make_unique<QObject>();
    // The announcer is only made here and runs when called below, which leaves room to destroy the
    // owner in between. A null owner means there is none to wait for and still announces, unlike
    // an owner that was given and has gone.
    NewerVersionCallback answer = updateAnnouncer(
        log, [&] { ++notified; }, site, c.withOwner ? owner.get() : nullptr);
    if (c.ownerGone) owner.reset();
    answer(c.newer);
    EXPECT_EQ(notified, c.announced ? 1 : 0) << c.label;
    // An assertion, because the first line is read next and must exist.
    ASSERT_EQ(log.lines().size(), c.announced ? 1u : 0u) << c.label;
    if (c.announced) {
      EXPECT_EQ(log.lines()[0], (LogLine{"update 1.2.0 · https://example.org", "system", site}))
          << c.label;
    }
  }
}

}  // namespace
}  // namespace hedgeloom
