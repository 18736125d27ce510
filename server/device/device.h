#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libsoup/soup.h>

#include "sync/device_sync.h"
#include "sync/protocol.h"

namespace ondaro::device {

using Json = sync::Json;

// A signed-in device without a window: the core's DeviceSync over a WebSocket to the
// server, reconnecting by itself. Its session lives only in memory. Every call, and
// every event, happens on the thread that runs `context`.
class Device {
 public:
  // What happens, as JSON objects with an "event" field: "connecting", "created",
  // "welcome", "applied", "refused", "invited", "revoked", "error", "closed".
  using Events = std::function<void(const Json&)>;

  Device(GMainContext* context, std::string url, Events events);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device();

  void create(std::string snapshot);
  void join(std::string code);
  // Applied here at once; sent when it changed what the business shares. Nothing when
  // the device is not signed in yet.
  std::optional<sync::DeviceSync::Dispatched> dispatch(const Json& action);
  void invite(const Id& person);
  void revoke(const Id& person);
  // Offline: the connection is closed and not opened again until online.
  void setOffline(bool offline);

  bool signedIn() const { return sync_ != nullptr; }
  const std::string& business() const { return business_; }
  const std::string& session() const { return sessionToken_; }
  bool connected() const { return live_; }
  // Nothing of its own is waiting for the server.
  bool idle() const { return sync_ && live_ && sync_->pending().empty(); }
  // Why the server last closed for good (a refused session or code), if it did.
  const std::optional<std::string>& ended() const { return ended_; }
  const sync::DeviceSync* sync() const { return sync_.get(); }
  std::string sharedBytes() const;
  // Milliseconds from each of its actions sent to its `applied`, in the order confirmed.
  const std::vector<double>& confirmLatencies() const { return latencies_; }

 private:
  enum class Opening { Create, Join, Hello };

  void connect(Opening opening);
  static void connected(GObject* session, GAsyncResult* result, gpointer self);
  static void onMessage(SoupWebsocketConnection* socket, gint type, GBytes* bytes, gpointer self);
  static void onClosed(SoupWebsocketConnection* socket, gpointer self);
  static gboolean retry(gpointer self);
  void received(const sync::ServerMessage& message);
  void received(const sync::Created& created);
  void received(const sync::Welcome& welcome);
  void received(const sync::Applied& applied);
  void send(const sync::ClientMessage& message);
  void sendPending();
  void dropSocket();
  void scheduleReconnect();
  void event(Json event) const;

  GMainContext* context_;
  std::string url_;
  Events events_;
  SoupSession* session_;
  SoupWebsocketConnection* socket_ = nullptr;
  GCancellable* cancel_ = nullptr;
  guint retrySource_ = 0;
  std::chrono::milliseconds backoff_{500};

  Opening opening_ = Opening::Hello;
  std::string openingPayload_;  // the snapshot to create from or the code to join with
  bool live_ = false;
  bool offline_ = false;
  std::optional<std::string> ended_;
  std::optional<std::string> lastError_;

  std::string business_;
  std::string sessionToken_;
  std::unique_ptr<sync::DeviceSync> sync_;
  std::map<std::int64_t, std::chrono::steady_clock::time_point> sentAt_;
  std::vector<double> latencies_;
};

}  // namespace ondaro::device
