/*
 * Keeps one device in step with the server over a WebSocket, driven by callbacks on the device's
 * GLib context. An attempt to connect ends in an opening message; the replies are decoded, applied
 * to the DeviceSync copy and told to the caller as events. A first sign-in is live once Created or
 * Welcome has been taken in, while later connections say Hello with the last seq and are live at
 * once. A lost connection is retried after growing waits until the server closes with a final
 * code. Actions dispatched meanwhile stay pending and go out after the next hello.
 */
#include "device.h"

#include <netinet/in.h>
#include <netinet/tcp.h>

#include <random>

#include "keep/snapshot.h"

namespace ondaro::device {
namespace {

// The header starts backoff_ with the same 500 ms; change both together. Signing in and going
// online again return to this wait.
constexpr std::chrono::milliseconds kFirstBackoff{500};
constexpr std::chrono::milliseconds kLongestBackoff{30'000};

Timestamp nowStamp() { return Timestamp(g_get_real_time() / 1000); }

// Codes after which trying again cannot help: the session or code is refused, the device
// is connected elsewhere, or it sent what the server does not take.
bool endsForGood(int code) { return code == 4400 || code == 4401 || code == 4403 || code == 4409; }

// Each push goes out as it is written, not held back until the previous one is acknowledged.
void sendAtOnce(SoupWebsocketConnection* socket) {
  GIOStream* stream = soup_websocket_connection_get_io_stream(socket);
  // Under TLS the TCP socket lies one stream deeper, so the option has to be set on the base
  // stream.
  if (G_IS_TLS_CONNECTION(stream)) {
    GIOStream* base = nullptr;
    // g_object_get hands over a new reference, which is released below.
    g_object_get(stream, "base-io-stream", &base, nullptr);
    if (base && G_IS_SOCKET_CONNECTION(base)) {
      g_socket_set_option(g_socket_connection_get_socket(G_SOCKET_CONNECTION(base)), IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
    }
    if (base) g_object_unref(base);
  } else if (G_IS_SOCKET_CONNECTION(stream)) {
    g_socket_set_option(g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream)), IPPROTO_TCP, TCP_NODELAY, 1, nullptr);
  }
}

}  // namespace

// Nothing connects until create or join. libsoup finishes asynchronous calls on the caller's
// thread-default context, while retry timers go to context_, so the two must be the same.
Device::Device(GMainContext* context, std::string url, Events events)
    : context_(context), url_(std::move(url)), events_(std::move(events)), session_(soup_session_new()) {}

// The timer and the socket's signals carry a bare pointer to this device, so both are taken down
// before its members go.
Device::~Device() {
  if (retrySource_) {
    GSource* source = g_main_context_find_source_by_id(context_, retrySource_);
    if (source) g_source_destroy(source);
  }
  dropSocket();
  g_object_unref(session_);
}

void Device::event(Json event) const {
  if (events_) events_(event);
}

// The snapshot is kept after sending: a retry sends it again, and Created loads this device's own
// state from it.
void Device::create(std::string snapshot) {
  openingPayload_ = std::move(snapshot);
  connect(Opening::Create);
}

void Device::join(std::string code) {
  openingPayload_ = std::move(code);
  connect(Opening::Join);
}

// Drops the earlier attempt or socket first, so there is one at a time. The opening is remembered
// because connected runs later and retry may repeat it.
void Device::connect(Opening opening) {
  dropSocket();
  opening_ = opening;
  cancel_ = g_cancellable_new();
  // Null means the address cannot be parsed. Setting ended_ stops further tries, which would fail
  // the same way.
  SoupMessage* message = soup_message_new(SOUP_METHOD_GET, url_.c_str());
  if (!message) {
    ended_ = "The server address " + url_ + " is not one.";
    event({{"event", "closed"}, {"code", 0}, {"reason", *ended_}});
    return;
  }
  event({{"event", "connecting"}});
  soup_session_websocket_connect_async(session_, message, nullptr, nullptr, G_PRIORITY_DEFAULT, cancel_,
                                       &Device::connected, this);
  g_object_unref(message);
}

void Device::connected(GObject* session, GAsyncResult* result, gpointer self) {
  GError* error = nullptr;
  SoupWebsocketConnection* socket = soup_session_websocket_connect_finish(SOUP_SESSION(session), result, &error);
  if (!socket) {
    // A cancelled attempt can finish after the device is destroyed, so self is not touched until
    // this is ruled out. No retry is needed either: dropSocket cancelled it, and its caller
    // decides what follows.
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    if (!cancelled) {
      auto* device = static_cast<Device*>(self);
      device->event({{"event", "closed"}, {"code", 0}, {"reason", error->message}});
      device->scheduleReconnect();
    }
    g_error_free(error);
    return;
  }
  auto* device = static_cast<Device*>(self);
  // This reference now belongs to the device; onClosed or dropSocket gives it back.
  device->socket_ = socket;
  sendAtOnce(socket);
  // A welcome can carry a whole snapshot in one message, so the limit has to be the protocol's own
  // rather than libsoup's default.
  soup_websocket_connection_set_max_incoming_payload_size(socket, sync::kMaxServerFrame);
  soup_websocket_connection_set_keepalive_interval(socket, 20);
  g_signal_connect(socket, "message", G_CALLBACK(&Device::onMessage), device);
  g_signal_connect(socket, "closed", G_CALLBACK(&Device::onClosed), device);
  switch (device->opening_) {
    case Opening::Create: device->send(sync::Create{device->openingPayload_}); break;
    case Opening::Join: device->send(sync::Join{device->openingPayload_}); break;
    case Opening::Hello:
      // The hello goes before the pending pushes, so the server knows the session and the last seq
      // when they arrive.
      device->send(sync::Hello{device->business_, device->sessionToken_, device->sync_->seq()});
      device->live_ = true;
      device->sendPending();
      break;
  }
}

void Device::onMessage(SoupWebsocketConnection*, gint type, GBytes* bytes, gpointer self) {
  auto* device = static_cast<Device*>(self);
  if (type != SOUP_WEBSOCKET_DATA_TEXT) return;
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // An empty message may have no data pointer, hence the empty text. One that cannot be decoded is
  // reported, and the connection stays open.
  auto decoded = sync::decodeServerMessage(std::string_view(data ? data : "", size));
  if (auto* why = std::get_if<std::string>(&decoded)) {
    device->event({{"event", "error"}, {"reason", "the server sent what this device cannot read: " + *why}});
    return;
  }
  device->received(std::get<sync::ServerMessage>(decoded));
}

void Device::onClosed(SoupWebsocketConnection* socket, gpointer self) {
  auto* device = static_cast<Device*>(self);
  // A late signal from a socket already replaced must not take down the current one.
  if (socket != device->socket_) return;
  const int code = soup_websocket_connection_get_close_code(socket);
  Json closed{{"event", "closed"}, {"code", code}};
  // The reason is the last error message the server sent, not the text of the close frame. It is
  // cleared so that it does not turn up again at a later close.
  if (device->lastError_) closed["reason"] = *device->lastError_;
  device->lastError_.reset();
  device->live_ = false;
  g_signal_handlers_disconnect_by_data(socket, device);
  g_object_unref(socket);
  device->socket_ = nullptr;
  // A 4401 without an earlier error message stores "closed by the server"; having a value here is
  // what stops the retries.
  if (endsForGood(code)) device->ended_ = closed.value("reason", "closed by the server");
  device->event(closed);
  if (!device->ended_) device->scheduleReconnect();
}

// Closes without an event or a retry; callers add those themselves. The handlers come off before
// the close, so onClosed does not run for it.
void Device::dropSocket() {
  if (cancel_) {
    g_cancellable_cancel(cancel_);
    g_object_unref(cancel_);
    cancel_ = nullptr;
  }
  live_ = false;
  if (!socket_) return;
  g_signal_handlers_disconnect_by_data(socket_, this);
  if (soup_websocket_connection_get_state(socket_) == SOUP_WEBSOCKET_STATE_OPEN) {
    soup_websocket_connection_close(socket_, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
  }
  g_object_unref(socket_);
  socket_ = nullptr;
}

void Device::scheduleReconnect() {
  // A waiting timer is enough, so a second is not added. Before sign-in there must be a payload to
  // open with again.
  if (offline_ || ended_ || retrySource_ || (!sync_ && openingPayload_.empty())) return;
  // Each device waits a little more or less than the others, so that they do not all
  // come back at the same instant after the server does.
  static thread_local std::mt19937 random{std::random_device{}()};
  const double jitter = std::uniform_real_distribution<>(0.75, 1.25)(random);
  // A backoff of 500 ms waits 375 to 625 ms.
  const auto wait = static_cast<guint>(static_cast<double>(backoff_.count()) * jitter);
  // Doubles from 500 ms through 16 s, then stays at 30 s; the jitter can stretch that to 37.5 s.
  backoff_ = std::min(backoff_ * 2, kLongestBackoff);
  GSource* source = g_timeout_source_new(wait);
  g_source_set_callback(source, &Device::retry, this, nullptr);
  retrySource_ = g_source_attach(source, context_);
  g_source_unref(source);
}

gboolean Device::retry(gpointer self) {
  auto* device = static_cast<Device*>(self);
  // Cleared first, because GLib removes this source on return and a new failure must be able to
  // set another timer.
  device->retrySource_ = 0;
  // A device that never signed in repeats its create or join; one that has uses its session.
  if (!device->offline_ && !device->ended_) device->connect(device->sync_ ? Opening::Hello : device->opening_);
  return G_SOURCE_REMOVE;
}

void Device::setOffline(bool offline) {
  if (offline == offline_) return;
  offline_ = offline;
  if (offline) {
    if (retrySource_) {
      g_source_destroy(g_main_context_find_source_by_id(context_, retrySource_));
      retrySource_ = 0;
    }
    dropSocket();
    // dropSocket is silent, so the closing is told here.
    event({{"event", "closed"}, {"code", 0}, {"reason", "offline"}});
  } else if (sync_ && !ended_) {
    backoff_ = kFirstBackoff;
    connect(Opening::Hello);
  }
}

// Without an open socket the message is dropped. A push is still among the pending actions and
// goes out after the next hello; an invite or revoke is not kept.
void Device::send(const sync::ClientMessage& message) {
  if (!socket_ || soup_websocket_connection_get_state(socket_) != SOUP_WEBSOCKET_STATE_OPEN) return;
  soup_websocket_connection_send_text(socket_, sync::encode(message).c_str());
}

void Device::sendPending() {
  const auto now = std::chrono::steady_clock::now();
  for (const sync::PendingAction& pending : sync_->pending()) {
    // emplace leaves an existing time alone, so an action sent again after a lost connection is
    // timed from its first sending, outage included.
    sentAt_.emplace(pending.cid, now);
    send(sync::Push{pending.cid, pending.action, pending.seq});
  }
}

std::optional<sync::DeviceSync::Dispatched> Device::dispatch(const Json& action) {
  if (!sync_) return std::nullopt;
  auto dispatched = sync_->dispatch(action, nowStamp());
  // While not live, the action waits for sendPending, and its time starts there.
  if (dispatched.push && live_) {
    sentAt_.emplace(dispatched.push->cid, std::chrono::steady_clock::now());
    send(*dispatched.push);
  }
  return dispatched;
}

void Device::invite(const Id& person) { send(sync::Invite{person}); }
void Device::revoke(const Id& person) { send(sync::Revoke{person}); }

std::string Device::sharedBytes() const {
  return sync_ ? sync::sharedStateBytes(sync_->confirmed(), sync_->confirmedIds()) : std::string();
}

void Device::received(const sync::ServerMessage& message) {
  // Created, Welcome and Applied go to their own overloads. The last branch takes whatever type is
  // left and reads its reason, so a new message type needs a branch of its own.
  std::visit(
      [this](const auto& m) {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, sync::Created> || std::is_same_v<M, sync::Welcome> ||
                      std::is_same_v<M, sync::Applied>) {
          received(m);
        } else if constexpr (std::is_same_v<M, sync::Refused>) {
          if (!sync_) return;
          // A refused action leaves no latency behind.
          sentAt_.erase(m.cid);
          sync_->receive(m);
          Json refused{{"event", "refused"}, {"cid", m.cid}};
          if (m.text) refused["text"] = *m.text;
          event(refused);
        } else if constexpr (std::is_same_v<M, sync::Invited>) {
          event({{"event", "invited"}, {"person", m.person}, {"code", m.code}, {"expires", m.expires.ms()}});
        } else if constexpr (std::is_same_v<M, sync::Revoked>) {
          event({{"event", "revoked"}, {"person", m.person}});
        } else {
          lastError_ = m.reason;
          event({{"event", "error"}, {"reason", m.reason}});
        }
      },
      message);
}

void Device::received(const sync::Created& created) {
  // The server's answer carries no state, so the device starts from the very snapshot it sent.
  auto kept = loadSnapshot(openingPayload_);
  if (auto* why = std::get_if<std::string>(&kept)) {
    event({{"event", "error"}, {"reason", "the business this device sent cannot be read here: " + *why}});
    return;
  }
  business_ = created.business;
  sessionToken_ = created.session;
  sync_ = std::make_unique<sync::DeviceSync>(std::move(std::get<KeptBusiness>(kept)), created.seq, created.person,
                                             created.device, std::vector<sync::PendingAction>{}, 1);
  openingPayload_.clear();
  live_ = true;
  backoff_ = kFirstBackoff;
  event({{"event", "created"}, {"business", business_}, {"device", created.device}, {"person", created.person}});
}

// A joining device needs a snapshot to start from. A signed-in one restarts from a snapshot if
// there is one and otherwise keeps its state. Loading comes first, so an unreadable snapshot
// changes nothing.
void Device::received(const sync::Welcome& welcome) {
  std::optional<KeptBusiness> kept;
  if (welcome.snapshot) {
    auto loaded = loadSnapshot(*welcome.snapshot);
    if (auto* why = std::get_if<std::string>(&loaded)) {
      event({{"event", "error"}, {"reason", "the server's snapshot cannot be read here: " + *why}});
      return;
    }
    kept = std::move(std::get<KeptBusiness>(loaded));
  }
  if (!sync_) {
    if (!kept) {
      event({{"event", "error"}, {"reason", "the server's welcome to a joining device carries no snapshot"}});
      return;
    }
    business_ = welcome.business;
    sessionToken_ = welcome.session.value_or("");
    sync_ = std::make_unique<sync::DeviceSync>(std::move(*kept), welcome.seq, welcome.person, welcome.device,
                                               std::vector<sync::PendingAction>{}, 1);
    openingPayload_.clear();
  } else if (kept) {
    sync_->restart(std::move(*kept), welcome.seq, welcome.decided.value_or(0));
  }
  live_ = true;
  backoff_ = kFirstBackoff;
  event({{"event", "welcome"}, {"business", welcome.business}, {"device", welcome.device},
         {"person", welcome.person}, {"seq", welcome.seq}, {"name", welcome.name}});
}

void Device::received(const sync::Applied& applied) {
  if (!sync_ || applied.seq <= sync_->seq()) return;  // caught up with already
  // At seq 8, a 9 is applied, 8 or lower was ignored above, and 10 means that 9 is missing.
  if (applied.seq != sync_->seq() + 1) {
    // A gap: the hello of a new connection catches up from what this device holds.
    event({{"event", "error"}, {"reason", "seq " + std::to_string(applied.seq) + " came after " +
                                              std::to_string(sync_->seq()) + "; catching up again"}});
    // The state stays at the old seq, which the next hello sends. The retry is set here because
    // dropSocket starts none.
    dropSocket();
    scheduleReconnect();
    return;
  }
  // sentAt_ holds this device's own cids, so those of other devices are not looked up. The time is
  // taken before the action is applied here, which keeps that work out of the latency.
  if (applied.device == sync_->device()) {
    if (const auto sent = sentAt_.find(applied.cid); sent != sentAt_.end()) {
      latencies_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent->second).count());
      sentAt_.erase(sent);
    }
  }
  const auto outcome = sync_->receive(applied);
  Json moved = Json::array();
  for (const auto& [from, to] : outcome.moved) moved.push_back({from, to});
  Json event{{"event", "applied"}, {"seq", applied.seq}, {"device", applied.device}, {"cid", applied.cid},
             {"by", applied.by}};
  if (!moved.empty()) event["moved"] = moved;
  this->event(event);
}

}  // namespace ondaro::device
