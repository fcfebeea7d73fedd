// SPDX-License-Identifier: GPL-3.0-or-later
// The single-instance socket: its name, its one-line request, the server and the client.
#include "app/platform/instance_channel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace hedgeloom {

namespace {

constexpr std::string_view kVerb = "activate";
// The answers: the window came forward, or it asks for attention (an older window always says
// "ok" at once).
constexpr std::string_view kCameForward = "ok\n";
constexpr std::string_view kAsksForAttention = "attention\n";

bool validToken(std::string_view token) {
  return std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

QString instanceSocketPath(const std::string& saveFile) {
  // Qt makes sure the folder belongs to the user and is private (0700), or it returns nothing.
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) return {};
  const QByteArray digest =
      QCryptographicHash::hash(QByteArray::fromStdString(saveFile), QCryptographicHash::Sha256)
          .toHex()
          .left(16);
  return folder +
         QStringLiteral("/hedgeloom-%1-%2.socket").arg(::getuid()).arg(QString::fromLatin1(digest));
}

std::string encodeActivation(std::string_view token) {
  std::string request(kVerb);
  // A token that could not be sent whole is left out: the window still comes forward.
  if (!token.empty() && validToken(token) &&
      token.size() + kVerb.size() + 2 <= static_cast<size_t>(kMaxActivationRequest)) {
    request += ' ';
    request += token;
  }
  request += '\n';
  return request;
}

std::optional<std::string> decodeActivation(std::string_view request) {
  if (request.size() > static_cast<size_t>(kMaxActivationRequest) || !request.ends_with('\n')) {
    return std::nullopt;
  }
  request.remove_suffix(1);
  if (!request.starts_with(kVerb)) return std::nullopt;
  request.remove_prefix(kVerb.size());
  if (request.empty()) return std::string();
  if (request.front() != ' ') return std::nullopt;
  request.remove_prefix(1);
  if (request.empty() || !validToken(request)) return std::nullopt;
  return std::string(request);
}

InstanceServer::InstanceServer(Handler onActivate, InstanceServerTimings timings, QObject* parent)
    : QObject(parent),
      onActivate_(std::move(onActivate)),
      timings_(timings),
      server_(new QLocalServer(this)) {
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  server_->setMaxPendingConnections(4);
  connect(server_, &QLocalServer::newConnection, this, [this] { accept(); });
  watch_.setInterval(timings_.listeningCheck);
  connect(&watch_, &QTimer::timeout, this, [this] {
    if (!stillListening()) listenAgain();
  });
}

InstanceServer::~InstanceServer() {
  server_->close();
}

bool InstanceServer::listen(const QString& path) {
  if (path.isEmpty()) return false;
  path_ = path;
  watch_.start();
  return listenAgain();
}

bool InstanceServer::listenAgain() {
  server_->close();
  QLocalServer::removeServer(path_);
  if (!server_->listen(path_)) return false;
  struct stat made {};
  socketInode_ = ::lstat(QFile::encodeName(path_).constData(), &made) == 0 ? made.st_ino : 0;
  return true;
}

bool InstanceServer::stillListening() const {
  struct stat found {};
  return server_->isListening() && ::lstat(QFile::encodeName(path_).constData(), &found) == 0 &&
         S_ISSOCK(found.st_mode) && found.st_ino == socketInode_;
}

void InstanceServer::accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    std::erase_if(clients_, [](const QPointer<QLocalSocket>& client) { return client.isNull(); });
    clients_.emplace_back(socket);
    while (clients_.size() > kMostClients) {
      if (QLocalSocket* oldest = clients_.front()) oldest->abort();
      clients_.pop_front();
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(timings_.clientPatience, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
      // One line, never more than the limit: a client that sends more is cut off, and a line
      // still incomplete waits in the socket's buffer for the rest.
      if (!socket->canReadLine()) {
        if (socket->bytesAvailable() >= kMaxActivationRequest) socket->abort();
        return;
      }
      const QByteArray line = socket->readLine(kMaxActivationRequest + 1);
      const std::optional<std::string> token = decodeActivation(line.toStdString());
      if (!token) {
        socket->abort();
        return;
      }
      // The socket waits for the answer; a handler that never gives one leaves it to the
      // patience timer.
      disconnect(socket, &QLocalSocket::readyRead, socket, nullptr);
      Reply reply = [socket = QPointer<QLocalSocket>(socket)](bool cameForward) {
        if (!socket) return;
        const std::string_view answer = cameForward ? kCameForward : kAsksForAttention;
        socket->write(answer.data(), static_cast<qint64>(answer.size()));
        socket->disconnectFromServer();
      };
      if (onActivate_) {
        onActivate_(*token, std::move(reply));
      } else {
        reply(true);
      }
    });
  }
}

ActivationAnswer requestActivation(const QString& path, std::string_view token, int timeoutMs) {
  if (path.isEmpty()) return ActivationAnswer::none;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return ActivationAnswer::none;
  const std::string request = encodeActivation(token);
  socket.write(request.data(), static_cast<qint64>(request.size()));
  if (!socket.waitForBytesWritten(timeoutMs)) return ActivationAnswer::none;
  QByteArray answer;
  while (!answer.contains('\n') && answer.size() < 64 && socket.waitForReadyRead(timeoutMs)) {
    answer += socket.readAll();
  }
  const auto is = [&answer](std::string_view expected) {
    return answer.startsWith(
        QByteArray::fromRawData(expected.data(), static_cast<qsizetype>(expected.size())));
  };
  if (is(kCameForward)) return ActivationAnswer::forward;
  if (is(kAsksForAttention)) return ActivationAnswer::attention;
  return ActivationAnswer::none;
}

}  // namespace hedgeloom
