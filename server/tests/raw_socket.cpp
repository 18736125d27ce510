/*
 * Opens a WebSocket through libsoup and keeps the server's frames undecoded until a test asks for
 * them. Work on the socket is handed to the device loop, where the signal handlers also record
 * frames and the close code. The waiting methods poll that state through the loop every 5 ms until
 * it is there or the time runs out.
 */
#include "raw_socket.h"

#include <future>
#include <thread>

namespace ondaro::server::testing {

RawSocket::RawSocket(device::DeviceLoop& loop, const std::string& url) : loop_(loop) {
  // Carries the result of the asynchronous connect back to this thread. The callback holds its
  // address, so the constructor must wait on it before returning.
  std::promise<SoupWebsocketConnection*> connected;
  loop_.post([&] {
    session_ = soup_session_new();
    SoupMessage* message = soup_message_new(SOUP_METHOD_GET, url.c_str());
    soup_session_websocket_connect_async(
        session_, message, nullptr, nullptr, G_PRIORITY_DEFAULT, nullptr,
        [](GObject* session, GAsyncResult* result, gpointer promise) {
          static_cast<std::promise<SoupWebsocketConnection*>*>(promise)->set_value(
              soup_session_websocket_connect_finish(SOUP_SESSION(session), result, nullptr));
        },
        &connected);
    g_object_unref(message);
  });
  socket_ = connected.get_future().get();
  // After a failed connect open() is false and sends do nothing, while closed() waits out its
  // timeout, since no handler will ever set closed_.
  if (!socket_) return;
  loop_.call([this] {
    // libsoup fails a connection whose incoming message exceeds this limit, so it must admit the
    // protocol's largest frame.
    soup_websocket_connection_set_max_incoming_payload_size(socket_, sync::kMaxServerFrame);
    g_signal_connect(socket_, "message", G_CALLBACK(+[](SoupWebsocketConnection*, gint, GBytes* bytes, gpointer self) {
                       gsize size = 0;
                       const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
                       // g_bytes_get_data gives null for an empty message, and a string must not
                       // be built from null.
                       static_cast<RawSocket*>(self)->frames_.emplace_back(data ? data : "", size);
                     }),
                     this);
    g_signal_connect(socket_, "closed", G_CALLBACK(+[](SoupWebsocketConnection* socket, gpointer self) {
                       auto* raw = static_cast<RawSocket*>(self);
                       raw->closed_ = true;
                       raw->closeCode_ = soup_websocket_connection_get_close_code(socket);
                     }),
                     this);
  });
}

RawSocket::~RawSocket() {
  loop_.call([this] {
    if (socket_) {
      // Both handlers hold a bare pointer to this object, so they go first; a later closed signal
      // would otherwise reach a destroyed object.
      g_signal_handlers_disconnect_by_data(socket_, this);
      if (soup_websocket_connection_get_state(socket_) == SOUP_WEBSOCKET_STATE_OPEN) {
        soup_websocket_connection_close(socket_, SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
      }
      g_object_unref(socket_);
    }
    if (session_) g_object_unref(session_);
  });
}

void RawSocket::sendText(const std::string& text) {
  loop_.call([&] {
    // A send after the close is dropped silently, so a test can send several frames even if the
    // server closes at the first.
    if (socket_ && soup_websocket_connection_get_state(socket_) == SOUP_WEBSOCKET_STATE_OPEN) {
      GBytes* bytes = g_bytes_new(text.data(), text.size());
      soup_websocket_connection_send_message(socket_, SOUP_WEBSOCKET_DATA_TEXT, bytes);
      g_bytes_unref(bytes);
    }
  });
}

void RawSocket::sendBinary(const std::string& bytes) {
  loop_.call([&] {
    if (socket_ && soup_websocket_connection_get_state(socket_) == SOUP_WEBSOCKET_STATE_OPEN) {
      soup_websocket_connection_send_binary(socket_, bytes.data(), bytes.size());
    }
  });
}

std::vector<sync::ServerMessage> RawSocket::received(std::size_t count, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  // Counts frames, including any that fail to decode, so fewer than count messages may be
  // returned. With a count of 0 it does not wait.
  while (loop_.call([&] { return frames_.size() < count && !closed_; }) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return loop_.call([&] {
    std::vector<sync::ServerMessage> messages;
    // The frames are kept, so each call returns the messages from the beginning again.
    for (const std::string& frame : frames_) {
      auto decoded = sync::decodeServerMessage(frame);
      if (auto* message = std::get_if<sync::ServerMessage>(&decoded)) messages.push_back(std::move(*message));
    }
    return messages;
  });
}

std::optional<RawSocket::Closed> RawSocket::closed(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!loop_.call([&] { return closed_; })) {
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Closed closed{loop_.call([&] { return closeCode_; }), ""};
  // Does not wait, as the frames are already in; if several errors came, the last gives the
  // reason.
  for (const auto& message : received()) {
    if (const auto* error = std::get_if<sync::Error>(&message)) closed.reason = error->reason;
  }
  return closed;
}

}  // namespace ondaro::server::testing
