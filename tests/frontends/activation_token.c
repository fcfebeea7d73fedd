// SPDX-License-Identifier: GPL-3.0-or-later
// activation_token: asks the Wayland compositor for an xdg-activation token and prints it, as a
// launcher does before it starts a program (the token goes into XDG_ACTIVATION_TOKEN).
#include <stdio.h>
#include <string.h>
#include <wayland-client.h>

#include "xdg-activation-v1-client-protocol.h"

// Connects to the compositor, finds its activation interface among the announced globals, requests
// one token and prints it. The callbacks and main share two static variables, one for the bound
// interface and one that ends the wait. The exit status is 0 only once a token has been printed.
static struct xdg_activation_v1* activation;
static int done;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, xdg_activation_v1_interface.name) == 0) {
    // Binding version 1 keeps to the requests and events that each version of the interface has.
    activation = wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1);
  }
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener registry_listener = {global, global_remove};

static void token_done(void* data, struct xdg_activation_token_v1* token, const char* text) {
  (void)data;
  (void)token;
  printf("%s\n", text);
  done = 1;
}

static const struct xdg_activation_token_v1_listener token_listener = {token_done};

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fputs("activation_token: no Wayland display\n", stderr);
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  // Waits until the compositor has answered the registry request, so a null pointer after this
  // means the interface was not announced.
  wl_display_roundtrip(display);
  if (!activation) {
    fputs("activation_token: the compositor offers no xdg-activation\n", stderr);
    return 1;
  }
  struct xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
  xdg_activation_token_v1_add_listener(token, &token_listener, NULL);
  xdg_activation_token_v1_set_app_id(token, "io.hedgeloom.Hedgeloom");
  xdg_activation_token_v1_commit(token);
  // Dispatching runs the token callback, which sets the flag. A lost connection returns -1 and
  // ends the loop with the flag unset, giving exit status 1.
  while (!done && wl_display_dispatch(display) != -1) {
  }
  wl_display_disconnect(display);
  return done ? 0 : 1;
}
