// SPDX-License-Identifier: GPL-3.0-or-later
// An xdg-activation token from a short-lived connection to the compositor.
#include "ui/platform/wayland_activation.h"

#ifdef HEDGELOOM_WAYLAND_ACTIVATION

#include <poll.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "xdg-activation-v1-client-protocol.h"

namespace hedgeloom {

namespace {

// Asks the compositor for an activation token over a private connection that lives only as long as
// one call. The listener callbacks share a stack-held record: the registry fills in the bound
// interface, the sync marks the listing complete, and the token event stores the text. The request
// function runs the same deadline-bound event loop twice, first for the listing, then for the
// token. Builds without the activation macro get a stub that returns none.
struct Exchange {
  xdg_activation_v1* activation = nullptr;
  bool listed = false;
  std::optional<std::string> token;
};

void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t /*version*/) {
  auto* exchange = static_cast<Exchange*>(data);
  if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0 && !exchange->activation) {
    exchange->activation = static_cast<xdg_activation_v1*>(
        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
  }
}

void globalRemove(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {global, globalRemove};

// The compositor answers requests in order, so this arrives after the globals it already had. From
// then on a null `activation` means the interface is not offered, not that it is still to come.
void synced(void* data, wl_callback* callback, uint32_t /*serial*/) {
  static_cast<Exchange*>(data)->listed = true;
  wl_callback_destroy(callback);
}

const wl_callback_listener kSyncListener = {synced};

void tokenDone(void* data, xdg_activation_token_v1* /*token*/, const char* text) {
  static_cast<Exchange*>(data)->token = std::string(text);
}

const xdg_activation_token_v1_listener kTokenListener = {tokenDone};

// Reads and handles the compositor's events until `finished` says so or the time is up.
template <typename Finished>
bool dispatchUntil(wl_display* display, Finished finished,
                   std::chrono::steady_clock::time_point deadline) {
  while (!finished()) {
    if (wl_display_dispatch_pending(display) < 0) return false;
    if (finished()) return true;
    // A nonzero result means events are already queued; they must be dispatched before this thread
    // may announce a read. After success, each way out has to either read or cancel.
    while (wl_display_prepare_read(display) != 0) {
      if (wl_display_dispatch_pending(display) < 0) return false;
    }
    // Sends the buffered requests first; otherwise the poll would wait for answers to questions
    // never sent.
    if (wl_display_flush(display) < 0) {
      wl_display_cancel_read(display);
      return false;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd watched{wl_display_get_fd(display), POLLIN, 0};
    // The count is checked before the poll because a negative timeout would make it wait without
    // limit.
    if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    if (wl_display_read_events(display) < 0) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> requestWaylandActivationToken(std::string_view appId, int timeoutMs) {
  const std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
      wl_display_connect(nullptr), &wl_display_disconnect);
  if (!display) return std::nullopt;
  // One deadline covers both waits: if the listing takes 120 of 500 ms, the token has 380 left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  Exchange exchange;
  wl_registry* registry = wl_display_get_registry(display.get());
  wl_registry_add_listener(registry, &kRegistryListener, &exchange);
  wl_callback_add_listener(wl_display_sync(display.get()), &kSyncListener, &exchange);
  const bool listed = dispatchUntil(
      display.get(), [&] { return exchange.listed; }, deadline);
  if (listed && exchange.activation) {
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(exchange.activation);
    xdg_activation_token_v1_add_listener(token, &kTokenListener, &exchange);
    // A string_view need not end in a NUL, which the C call relies on.
    const std::string id(appId);
    xdg_activation_token_v1_set_app_id(token, id.c_str());
    xdg_activation_token_v1_commit(token);
    dispatchUntil(
        display.get(), [&] { return exchange.token.has_value(); }, deadline);
    xdg_activation_token_v1_destroy(token);
  }
  // Proxies go before the display, which disconnects when its owner leaves scope.
  if (exchange.activation) xdg_activation_v1_destroy(exchange.activation);
  wl_registry_destroy(registry);
  wl_display_flush(display.get());
  return exchange.token;
}

}  // namespace hedgeloom

#else

namespace hedgeloom {

std::optional<std::string> requestWaylandActivationToken(std::string_view, int) {
  return std::nullopt;
}

}  // namespace hedgeloom

#endif
