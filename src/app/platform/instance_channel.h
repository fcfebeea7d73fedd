// SPDX-License-Identifier: GPL-3.0-or-later
// One window per save file: the running window listens on a local socket, and a second start
// asks it to come forward instead of opening another window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QLocalServer;
class QLocalSocket;

namespace hedgeloom {

// The most a request may hold, line end included; a longer one is dropped unread.
inline constexpr int kMaxActivationRequest = 512;

// The socket of the window playing `saveFile`: in the user's runtime folder (private to the user),
// named after the user and the save file, so that two players or two save files never meet.
// Empty when there is no usable runtime folder.
QString instanceSocketPath(const std::string& saveFile);

// What a second start sends: "activate" and, when the desktop gave one, the token that lets the
// running window take the focus (XDG_ACTIVATION_TOKEN on Wayland, DESKTOP_STARTUP_ID on X11).
std::string encodeActivation(std::string_view token);
// The token of a well-formed request (possibly empty); none for anything else. Tokens are
// printable ASCII without spaces.
std::optional<std::string> decodeActivation(std::string_view request);

// What the running window answered a second start.
enum class ActivationAnswer {
  none,       // nothing listens there, or it did not answer in time
  forward,    // the window came forward with the keyboard
  attention,  // the desktop kept the focus where it was; the window asks for attention instead
};

// How long the listening side waits on its clients and on itself.
struct InstanceServerTimings {
  // A client that connects and then says nothing is dropped after this long.
  std::chrono::milliseconds clientPatience{3000};
  // How often the server makes sure it still listens.
  std::chrono::milliseconds listeningCheck{2000};
};

// The listening side, owned by the running window.
class InstanceServer : public QObject {
 public:
  // Tells the second start how the request went: true when the window came forward.
  using Reply = std::function<void(bool cameForward)>;
  // Handles a request; calls `reply` once, at once or later (within a second or two: the second
  // start waits for it).
  using Handler = std::function<void(const std::string& token, Reply reply)>;

  explicit InstanceServer(Handler onActivate, InstanceServerTimings timings = {},
                          QObject* parent = nullptr);
  ~InstanceServer() override;

  // The most clients held at once: a newer one pushes the oldest out, so idle connections can
  // neither use up the process's descriptors nor keep a real second start waiting.
  static constexpr std::size_t kMostClients = 32;

  // Listens at `path`. A socket left there by a run that ended without removing it is removed
  // first; the caller holds the save lock, so no running copy can own it. Only this user may
  // connect. False when listening failed (the game then runs without activation). From then on
  // the server listens again whenever it finds it stopped or its socket gone (a flood of
  // connections can make the toolkit close it).
  bool listen(const QString& path);

 private:
  void accept();
  bool listenAgain();
  // Whether the server listens and the socket it made is still at its path.
  bool stillListening() const;

  Handler onActivate_;
  InstanceServerTimings timings_;
  QLocalServer* server_;  // owned as a child
  QString path_;
  unsigned long long socketInode_ = 0;  // of the socket file the server made
  QTimer watch_;
  std::deque<QPointer<QLocalSocket>> clients_;  // oldest first
};

// Asks the window listening at `path` to come forward, passing `token`, and waits up to
// `timeoutMs` for each step of the exchange.
ActivationAnswer requestActivation(const QString& path, std::string_view token,
                                   int timeoutMs = 5000);

}  // namespace hedgeloom
