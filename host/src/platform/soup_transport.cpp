/*
 * Carries text frames over libsoup WebSockets and turns GObject callbacks into calls on the
 * handlers given to open. The connect runs asynchronously; once it succeeds, the signals are
 * hooked up and the opened handler runs. A bad address, a failed connect or a closed connection
 * leads to the closed handler, called at most once. An owner that closes the socket itself drops
 * its handlers first, and so hears nothing of that end.
 */
#include "soup_transport.h"

#include <libsoup/soup.h>

#include <utility>

namespace ondaro {
namespace {

// A keepalive ping this often keeps idle connections through home routers open.
constexpr guint kKeepaliveSeconds = 20;

class SoupSocket;

// What a connect that is still under way comes back to; the socket may be gone by then.
struct Connecting {
    // Set to null by the socket's destructor, which tells on_connected that nobody is left to hear
    // the outcome.
    SoupSocket* socket;
};

class SoupSocket final : public SyncSocket {
public:
    SoupSocket(SoupSession* session, const std::string& url, std::size_t largest_frame, SocketHandlers handlers)
        : handlers_(std::move(handlers)), largest_frame_(largest_frame), cancellable_(g_cancellable_new()) {
        SoupMessage* message = soup_message_new("GET", url.c_str());
        if (!message) {
            // The owner has no socket in hand until open returns, so the failure is reported from
            // the main loop.
            fail_later("the server address cannot be connected to");
            return;
        }
        // Allocated apart from the socket because the callback runs even after a cancel;
        // on_connected frees it.
        connecting_ = new Connecting{this};
        soup_session_websocket_connect_async(session, message, nullptr, nullptr, G_PRIORITY_DEFAULT, cancellable_,
                                             &SoupSocket::on_connected, connecting_);
        g_object_unref(message);
    }

    ~SoupSocket() override {
        close(SOUP_WEBSOCKET_CLOSE_NORMAL, "");
        // Must be done while the socket still exists: the cancelled connect completes later and
        // would otherwise reach freed memory.
        if (connecting_) connecting_->socket = nullptr;
        if (failure_source_) g_source_remove(failure_source_);
        g_cancellable_cancel(cancellable_);
        g_object_unref(cancellable_);
        if (connection_) g_object_unref(connection_);
    }

    void send(std::string_view text) override {
        // Text sent before the connection is open, or once closing has begun, is silently dropped.
        if (!connection_ || soup_websocket_connection_get_state(connection_) != SOUP_WEBSOCKET_STATE_OPEN) return;
        GBytes* bytes = g_bytes_new(text.data(), text.size());
        soup_websocket_connection_send_message(connection_, SOUP_WEBSOCKET_DATA_TEXT, bytes);
        g_bytes_unref(bytes);
    }

    void close(int code, std::string_view reason) override {
        handlers_ = {};
        if (!connection_) return;
        // Cut before closing, so that the closing handshake cannot call back into this object.
        g_signal_handlers_disconnect_by_data(connection_, this);
        if (soup_websocket_connection_get_state(connection_) == SOUP_WEBSOCKET_STATE_OPEN) {
            // A string_view need not end in a zero byte, which the C call relies on.
            soup_websocket_connection_close(connection_, static_cast<gushort>(code), std::string(reason).c_str());
        }
    }

private:
    static void on_connected(GObject* source, GAsyncResult* result, gpointer data) {
        auto* connecting = static_cast<Connecting*>(data);
        SoupSocket* self = connecting->socket;
        delete connecting;
        GError* error = nullptr;
        // Finished even when the socket is gone, since a connect that beat the cancel yields a
        // connection to release.
        SoupWebsocketConnection* connection =
            soup_session_websocket_connect_finish(SOUP_SESSION(source), result, &error);
        if (!self) {
            if (connection) g_object_unref(connection);
            g_clear_error(&error);
            return;
        }
        self->connecting_ = nullptr;
        if (!connection) {
            const std::string why = error ? error->message : "the server could not be reached";
            g_clear_error(&error);
            // Code 0 means no close code: the WebSocket never opened.
            return self->report_closed(0, why);
        }
        self->connection_ = connection;
        soup_websocket_connection_set_max_incoming_payload_size(connection, self->largest_frame_);
        soup_websocket_connection_set_keepalive_interval(connection, kKeepaliveSeconds);
        g_signal_connect(connection, "message", G_CALLBACK(&SoupSocket::on_message), self);
        g_signal_connect(connection, "error", G_CALLBACK(&SoupSocket::on_error), self);
        g_signal_connect(connection, "closed", G_CALLBACK(&SoupSocket::on_closed), self);
        if (self->handlers_.opened) self->handlers_.opened();
    }

    static void on_message(SoupWebsocketConnection* connection, gint type, GBytes* message, gpointer data) {
        auto* self = static_cast<SoupSocket*>(data);
        if (type != SOUP_WEBSOCKET_DATA_TEXT) {
            self->problem_ = "the server sent a binary frame";
            self->problem_code_ = SOUP_WEBSOCKET_CLOSE_UNSUPPORTED_DATA;
            soup_websocket_connection_close(connection, SOUP_WEBSOCKET_CLOSE_UNSUPPORTED_DATA, nullptr);
            return;
        }
        gsize size = 0;
        // An empty message may have a null data pointer; it is passed on as empty text.
        const auto* text = static_cast<const char*>(g_bytes_get_data(message, &size));
        if (self->handlers_.received) self->handlers_.received(std::string(text ? text : "", size));
    }

    // A frame too big, or one that breaks the protocol, closes the connection from this end:
    // the error says with which code.
    static void on_error(SoupWebsocketConnection*, GError* error, gpointer data) {
        auto* self = static_cast<SoupSocket*>(data);
        // The first problem is kept, so a later error cannot hide the cause.
        if (!error || !self->problem_.empty()) return;
        self->problem_ = error->message;
        if (error->domain == SOUP_WEBSOCKET_ERROR) self->problem_code_ = error->code;
    }

    static void on_closed(SoupWebsocketConnection* connection, gpointer data) {
        auto* self = static_cast<SoupSocket*>(data);
        const char* reason = soup_websocket_connection_get_close_data(connection);
        // The server's own reason and code win. Without them the recorded problem is used: after a
        // binary frame that is its text and code 1003.
        const std::string why = reason && *reason ? reason : self->problem_;
        const int code = soup_websocket_connection_get_close_code(connection);
        self->report_closed(code ? code : self->problem_code_, why);
    }

    // The handler may drop this socket: nothing here is touched after it.
    void report_closed(int code, std::string reason) {
        // Moved to a local so that the function outlives a socket it destroys, and a second report
        // finds no handler.
        auto closed = std::move(handlers_.closed);
        handlers_ = {};
        if (closed) closed(code, std::move(reason));
    }

    void fail_later(std::string reason) {
        problem_ = std::move(reason);
        failure_source_ = g_idle_add(
            [](gpointer data) {
                auto* self = static_cast<SoupSocket*>(data);
                // Cleared before the report: the handler may destroy the socket, whose destructor
                // removes any source still recorded here.
                self->failure_source_ = 0;
                self->report_closed(0, self->problem_);
                return G_SOURCE_REMOVE;
            },
            this);
    }

    SocketHandlers handlers_;
    std::size_t largest_frame_;
    GCancellable* cancellable_;
    Connecting* connecting_ = nullptr;
    SoupWebsocketConnection* connection_ = nullptr;
    guint failure_source_ = 0;
    std::string problem_;
    int problem_code_ = 0;
};

}  // namespace

SoupTransport::SoupTransport() : session_(soup_session_new()) {}

SoupTransport::~SoupTransport() { g_object_unref(session_); }

std::unique_ptr<SyncSocket> SoupTransport::open(const std::string& url, std::size_t largest_frame,
                                                SocketHandlers handlers) {
    return std::make_unique<SoupSocket>(session_, url, largest_frame, std::move(handlers));
}

}  // namespace ondaro
