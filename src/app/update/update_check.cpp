// SPDX-License-Identifier: GPL-3.0-or-later
// The update check: version parsing and comparison, and the one HTTPS request.
#include "app/update/update_check.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <utility>

#include "app/build_info.h"
#include "core/l10n/l10n.h"
#include "core/util/display_width.h"
#include "core/util/text.h"

namespace hedgeloom {

namespace {

// A version document is a few dozen bytes; anything far larger is not one and is not read.
constexpr qint64 kMaxBodyBytes = 16 * 1024;
// The longest version text shown ("1.12.3-beta.4+build.20270104" is 28); a longer one is cut, so a
// server cannot fill the log.
constexpr int kMaxVersionCells = 32;

}  // namespace

std::string_view currentVersion() {
  return build_info::kVersion;
}

std::string_view siteUrl() {
  return build_info::kSiteUrl;
}

std::optional<std::string> parseRemoteVersion(std::string_view body) {
  QJsonParseError error;
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray(body.data(), static_cast<qsizetype>(body.size())), &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonValue value = doc.object().value(QStringLiteral("version"));
  if (!value.isString()) return std::nullopt;
  std::string version = trim(value.toString().toStdString());
  if (version.empty()) return std::nullopt;
  return cutToWidth(version, kMaxVersionCells);
}

std::vector<int64_t> detail::versionParts(std::string_view text) {
  std::string core = trim(text);
  if (!core.empty() && (core[0] == 'v' || core[0] == 'V')) core.erase(0, 1);
  core = core.substr(0, core.find_first_of("-+"));
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = core.find('.', start);
    const std::string_view piece = std::string_view(core).substr(start, dot - start);
    // Only plain digits count; parseInt alone would also take a sign.
    const bool digits = !piece.empty() && piece.find_first_not_of("0123456789") == piece.npos;
    parts.push_back(digits ? parseInt(piece).value_or(0) : 0);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

int compareVersions(std::string_view remote, std::string_view current) {
  const std::vector<int64_t> a = detail::versionParts(remote);
  const std::vector<int64_t> b = detail::versionParts(current);
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const int64_t x = i < a.size() ? a[i] : 0;
    const int64_t y = i < b.size() ? b[i] : 0;
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

std::string versionDocumentUrl(std::string_view site) {
  // A configured address ending in "/" must not produce "//version.json".
  if (!site.empty() && site.back() == '/') site.remove_suffix(1);
  return std::string(site) + "/version.json";
}

void fetchNewerVersion(NewerVersionCallback done, const UpdateSource& source, QObject* owner) {
  // The client lives for this one request and is released before the result is delivered, or
  // with its owner: a request still open then is aborted, and Qt's network thread and host
  // lookup end before the program's globals are torn down.
  auto* client = new QNetworkAccessManager(owner);
  // Only a direct 200 answer counts; a redirect is a status like any other.
  client->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

  QNetworkRequest request(QUrl(QString::fromStdString(versionDocumentUrl(source.siteUrl))));
  const int limitMs = static_cast<int>(source.limit.count());
  request.setTransferTimeout(limitMs);
  QNetworkReply* reply = client->get(request);
  // Qt stops reading from the connection once this much is waiting, whatever the server sends.
  reply->setReadBufferSize(kMaxBodyBytes + 1);

  struct Pending {
    QByteArray body;
    bool tooLarge = false;
    bool delivered = false;
  };
  auto pending = std::make_shared<Pending>();

  // The transfer time-out only measures silence; a server that trickles bytes is cut off here.
  auto* deadline = new QTimer(client);
  deadline->setSingleShot(true);
  QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
  deadline->start(limitMs);

  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, pending] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBodyBytes) {
      pending->tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, pending] {
    if (pending->tooLarge) return;
    pending->body += reply->read(kMaxBodyBytes + 1 - pending->body.size());
    if (pending->body.size() > kMaxBodyBytes) {
      pending->tooLarge = true;
      reply->abort();
    }
  });
  QObject::connect(
      reply, &QNetworkReply::finished, client,
      [client, reply, pending, done = std::move(done)]() mutable {
        if (pending->delivered) return;
        pending->delivered = true;
        std::optional<std::string> newer;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200 && !pending->tooLarge) {
          pending->body += reply->read(kMaxBodyBytes + 1 - pending->body.size());
          if (pending->body.size() <= kMaxBodyBytes) {
            const auto version = parseRemoteVersion(
                std::string_view(pending->body.constData(), pending->body.size()));
            if (version && compareVersions(*version) > 0) newer = version;
          }
        }
        client->deleteLater();
        if (done) done(std::move(newer));
      },
      Qt::QueuedConnection);
}

void announceUpdate(TerminalLog& log, const std::string& version, const std::string& site) {
  log.log(msg("boot_update", {{"version", version}, {"url", site}}), LogKind::system, site);
}

NewerVersionCallback updateAnnouncer(TerminalLog& log, std::function<void()> notify,
                                     std::string site, const QObject* owner) {
  return [&log, notify = std::move(notify), site = std::move(site), guarded = owner != nullptr,
          alive = QPointer<const QObject>(owner)](std::optional<std::string> newer) {
    if (!newer || (guarded && !alive)) return;
    announceUpdate(log, *newer, site);
    if (notify) notify();
  };
}

void checkForUpdate(TerminalLog& log, std::function<void()> notify, const UpdateSource& source,
                    QObject* owner) {
  fetchNewerVersion(updateAnnouncer(log, std::move(notify), source.siteUrl, owner), source, owner);
}

}  // namespace hedgeloom
