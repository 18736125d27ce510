/*
 * Keeps a table of WebSocket connections and takes each from its first message to a signed-in
 * business. A frame goes from onMessage through received and readClientFrame, then either opens
 * the connection or goes to its business's shard, which answers through send, close and live.
 * While a create or join is being worked on, later frames are held, and live plays them back in
 * order. Shards know a connection by number only, so send, close and live look it up afresh and
 * cope with one that has gone. attach has to come before the first message, since shards_ is used
 * without a test.
 */
#include "hub.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include "client_frame.h"
#include "invite_code.h"
#include "log.h"
#include "secrets.h"

namespace ondaro::server {
namespace {

// Long enough for a phone-sized device on a poor network, short enough to notice a
// device that went away without closing.
constexpr guint kKeepaliveSeconds = 20;
// What a device may send while the server signs it in: a device waits for the answer.
constexpr std::size_t kMostHeld = 64;

}  // namespace

// The handlers go before the reference does: they point at this hub, and a socket that something
// else still references could otherwise call into it afterwards. They are matched by function
// because each has a Signal of its own as data, and the table does not keep those pointers.
Hub::~Hub() {
  for (auto& [conn, connection] : connections_) {
    g_signal_handlers_disconnect_matched(connection.socket, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(&Hub::onMessage), nullptr);
    g_signal_handlers_disconnect_matched(connection.socket, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                         reinterpret_cast<gpointer>(&Hub::onClosed), nullptr);
    g_object_unref(connection.socket);
  }
}

void Hub::accept(SoupServer*, SoupServerMessage* request, const char*, SoupWebsocketConnection* socket,
                 gpointer self) {
  auto* hub = static_cast<Hub*>(self);
  // Each message goes out as it is written: small frames held back for the next one
  // would wait on the device's delayed acknowledgement.
  if (GSocket* tcp = soup_server_message_get_socket(request)) g_socket_set_option(tcp, IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
  // Numbers only go up and are not used again, so a shard's late answer to a closed connection
  // finds no entry instead of reaching a newer device.
  const ConnId conn = hub->nextConn_++;
  Connection& connection = hub->connections_[conn];
  // The table takes a reference of its own, given back in onClosed or in the destructor.
  connection.socket = SOUP_WEBSOCKET_CONNECTION(g_object_ref(socket));
  // The first message may be a whole business; every later one is checked against the
  // smaller limit as it arrives.
  soup_websocket_connection_set_max_incoming_payload_size(socket, sync::kMaxCreateFrame);
  soup_websocket_connection_set_keepalive_interval(socket, kKeepaliveSeconds);
  // Run by GLib when a handler is removed. Each of the two handlers gets its own Signal, since
  // sharing one would free it twice.
  auto freeSignal = [](gpointer data, GClosure*) { delete static_cast<Signal*>(data); };
  g_signal_connect_data(socket, "message", G_CALLBACK(&Hub::onMessage), new Signal{hub, conn}, freeSignal,
                        GConnectFlags(0));
  g_signal_connect_data(socket, "closed", G_CALLBACK(&Hub::onClosed), new Signal{hub, conn}, freeSignal,
                        GConnectFlags(0));
}

void Hub::onMessage(SoupWebsocketConnection*, gint type, GBytes* bytes, gpointer data) {
  auto* signal = static_cast<Signal*>(data);
  const auto found = signal->hub->connections_.find(signal->conn);
  // A connection being closed stays in the table until its closed signal, so frames that still
  // arrive in between are dropped here.
  if (found == signal->hub->connections_.end() || found->second.closing) return;
  if (type != SOUP_WEBSOCKET_DATA_TEXT) {
    signal->hub->close(signal->conn, kCloseMalformed, "Messages are JSON text; a binary frame is not one.");
    return;
  }
  gsize size = 0;
  const auto* text = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  signal->hub->received(signal->conn, found->second, std::string(text ? text : "", size));
}

void Hub::onClosed(SoupWebsocketConnection* socket, gpointer data) {
  auto* signal = static_cast<Signal*>(data);
  Hub* hub = signal->hub;
  const ConnId conn = signal->conn;
  const auto found = hub->connections_.find(conn);
  if (found == hub->connections_.end()) return;
  // The business is empty until a hello or live sets it. If a create or join is still with a
  // shard, nobody is told here; live later finds the entry missing and calls gone itself.
  if (!found->second.business.empty()) hub->shards_->of(found->second.business).gone(conn);
  hub->connections_.erase(found);
  // Last: this frees the signals' data, `signal` included.
  g_signal_handlers_disconnect_matched(socket, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, nullptr);
  g_object_unref(socket);
}

void Hub::received(ConnId conn, Connection& connection, std::string text) {
  if (connection.phase == Phase::Opening) {
    // A held frame will be read as a later one, so it gets the smaller limit at once and large
    // frames do not pile up. With 64 held, the 65th closes the connection.
    if (text.size() > sync::kMaxClientFrame) {
      close(conn, kCloseTooBig, "The message is larger than the server takes.");
    } else if (connection.held.size() >= kMostHeld) {
      close(conn, kCloseMalformed, "Too many messages came before the server had answered the first.");
    } else {
      connection.held.push_back(std::move(text));
    }
    return;
  }
  const bool first = connection.phase == Phase::First;
  auto read = readClientFrame(text, first);
  if (auto* refusal = std::get_if<FrameRefusal>(&read)) {
    close(conn, refusal->code, refusal->reason);
    return;
  }
  auto& message = std::get<sync::ClientMessage>(read);
  if (first) {
    opened(conn, connection, std::move(message));
    return;
  }
  // The same business id leads to the same lookup each time, so pushes follow their hello to one
  // shard. readClientFrame has already refused create, join and hello at this phase.
  Shard& shard = shards_->of(connection.business);
  if (auto* push = std::get_if<sync::Push>(&message)) {
    shard.push(conn, std::move(*push));
  } else if (auto* invite = std::get_if<sync::Invite>(&message)) {
    shard.invite(conn, std::move(invite->person));
  } else if (auto* revoke = std::get_if<sync::Revoke>(&message)) {
    shard.revoke(conn, std::move(revoke->person));
  }
}

void Hub::opened(ConnId conn, Connection& connection, sync::ClientMessage message) {
  if (auto* create = std::get_if<sync::Create>(&message)) {
    // Set before the shard is asked, so that whatever the device sends next is held. The id is
    // made here because it is what picks the shard.
    connection.phase = Phase::Opening;
    std::string business = newBusinessId();
    shards_->of(business).create(conn, business, std::move(*create));
  } else if (auto* join = std::get_if<sync::Join>(&message)) {
    connection.phase = Phase::Opening;
    // The code does not say which business it belongs to, so its hash picks the shard for the
    // lookup, and connection.business stays empty until live brings it. The dereference holds
    // because readClientFrame refused codes that do not normalise.
    std::string hash = sha256Hex(*normaliseInviteCode(join->code));
    shards_->of(hash).lookUpInvite(conn, std::move(hash));
  } else if (auto* hello = std::get_if<sync::Hello>(&message)) {
    // Its pushes may follow at once: they go to the business's shard behind the hello.
    connection.phase = Phase::Live;
    connection.business = hello->business;
    shards_->of(connection.business).hello(conn, std::move(*hello));
  }
}

void Hub::send(ConnId conn, const std::shared_ptr<const std::string>& frame) {
  const auto found = connections_.find(conn);
  if (found == connections_.end() || found->second.closing) return;
  soup_websocket_connection_send_text(found->second.socket, frame->c_str());
}

void Hub::close(ConnId conn, int code, const std::string& reason) {
  const auto found = connections_.find(conn);
  if (found == connections_.end() || found->second.closing) return;
  // Marked before the state is looked at, so a socket that is no longer open also stops taking
  // frames and sends. A second close returns above, and the first code and reason stand.
  found->second.closing = true;
  if (soup_websocket_connection_get_state(found->second.socket) != SOUP_WEBSOCKET_STATE_OPEN) return;
  soup_websocket_connection_send_text(found->second.socket, sync::encode(sync::Error{reason}).c_str());
  soup_websocket_connection_close(found->second.socket, static_cast<gushort>(code), nullptr);
}

void Hub::live(ConnId conn, const std::string& business) {
  const auto found = connections_.find(conn);
  if (found == connections_.end()) {
    // It closed while the shard was signing it in.
    shards_->of(business).gone(conn);
    return;
  }
  Connection& connection = found->second;
  // A hello made the connection Live by itself and held nothing, so only a create or join has
  // frames to play back.
  const bool wasOpening = connection.phase == Phase::Opening;
  connection.phase = Phase::Live;
  connection.business = business;
  if (!wasOpening) return;
  // Moved out of the entry because a replayed frame may close the connection. The phase is Live by
  // now, so received passes the frames on instead of holding them again.
  auto held = std::move(connection.held);
  for (std::string& text : held) {
    // Looked up again for each frame: if the second of three held frames is refused, close marks
    // the connection and the third is dropped.
    const auto still = connections_.find(conn);
    if (still == connections_.end() || still->second.closing) return;
    received(conn, still->second, std::move(text));
  }
}

}  // namespace ondaro::server
