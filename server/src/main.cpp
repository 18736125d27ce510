// ondaro-server: the businesses' logs in PostgreSQL, their devices over WebSocket.
#include <glib-unix.h>
#include <libsoup/soup.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hub.h"
#include "log.h"
#include "mailbox.h"
#include "options.h"
#include "shard.h"

namespace {

// GLib calls this from the main loop as an ordinary source, not inside the signal handler, so it
// may use GLib freely.
gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

// The exit status is 2 when the options, the certificate or the address cannot be used, 1 when
// listening fails, and 0 after SIGTERM or SIGINT.
int main(int argc, char** argv) {
  using namespace ondaro::server;
  const auto parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "ondaro-server: %s\n%s", why->c_str(), kUsage);
    return 2;
  }
  const Options& options = std::get<Options>(parsed);

  GError* error = nullptr;
  GTlsCertificate* certificate = nullptr;
  if (!options.tlsCert.empty()) {
    certificate = g_tls_certificate_new_from_files(options.tlsCert.c_str(), options.tlsKey.c_str(), &error);
    if (!certificate) {
      std::fprintf(stderr, "ondaro-server: the TLS certificate could not be read: %s\n", error->message);
      return 2;
    }
  }
  // The GLib call below parses numeric addresses and looks nothing up, so the name localhost is
  // replaced first; another host name gives null and ends with the usage text.
  const std::string host = options.listen == "localhost" ? "127.0.0.1" : options.listen;
  GInetAddress* address = g_inet_address_new_from_string(host.c_str());
  if (!address) {
    std::fprintf(stderr, "ondaro-server: --listen must be an IP address or localhost, not \"%s\"\n%s",
                 options.listen.c_str(), kUsage);
    return 2;
  }

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  Mailbox mailbox(g_main_loop_get_context(loop));
  Hub hub;
  int status = 0;
  {
    // Declared in an inner block so that it is destroyed first: that joins the worker threads
    // while the mailbox, the hub and the loop they refer to still exist.
    Shards shards(options.shards, options.db, options.snapshotEvery, mailbox, hub);
    hub.attach(shards);

    // The property list ends at the first null name. Without a certificate, that null stands where
    // "tls-certificate" would, so the arguments after it are not read.
    SoupServer* server = SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "server-header", "ondaro-server",
                                                  certificate ? "tls-certificate" : nullptr, certificate, nullptr));
    soup_server_add_websocket_handler(server, "/sync", nullptr, nullptr, &Hub::accept, &hub, nullptr);
    GSocketAddress* socketAddress = g_inet_socket_address_new(address, static_cast<guint16>(options.port));
    const auto listenOptions = certificate ? SOUP_SERVER_LISTEN_HTTPS : SoupServerListenOptions(0);
    if (!soup_server_listen(server, socketAddress, listenOptions, &error)) {
      std::fprintf(stderr, "ondaro-server: cannot listen on %s port %d: %s\n", options.listen.c_str(), options.port,
                   error->message);
      g_error_free(error);
      status = 1;
    } else {
      GSList* uris = soup_server_get_uris(server);
      // With --port 0 the system picks the port, so the number to log is read back from the
      // listening server.
      const int port = uris ? g_uri_get_port(static_cast<GUri*>(uris->data)) : options.port;
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
      logLine(std::string("listening on ") + (certificate ? "wss://" : "ws://") + host + ":" + std::to_string(port) +
              "/sync");
      g_unix_signal_add(SIGTERM, &quit, loop);
      g_unix_signal_add(SIGINT, &quit, loop);
      g_main_loop_run(loop);
      logLine("stopping");
    }
    // The server is shut down inside the block, before the shards it feeds through the hub are
    // destroyed.
    soup_server_disconnect(server);
    g_object_unref(server);
    g_object_unref(socketAddress);
  }
  g_object_unref(address);
  if (certificate) g_object_unref(certificate);
  g_main_loop_unref(loop);
  return status;
}
