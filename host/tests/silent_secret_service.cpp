// Owns the Secret Service's bus name and never answers a call: a store that hangs.
#include <gio/gio.h>

#include <cstdio>

namespace {

// The filter sees traffic in both directions. Returning null consumes a message, so GDBus never
// dispatches the call or sends its usual error reply, and the caller is left waiting. The filter
// owns the message it is given, hence the unref before null. Replies must pass, or the name
// request would fail.
GDBusMessage* drop_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer) {
    if (incoming && g_dbus_message_get_message_type(message) == G_DBUS_MESSAGE_TYPE_METHOD_CALL) {
        g_object_unref(message);
        return nullptr;
    }
    return message;
}

void on_name_lost(GDBusConnection*, const gchar*, gpointer loop) {
    std::fputs("silent service: could not own org.freedesktop.secrets\n", stderr);
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
}

}  // namespace

int main() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "silent service: %s\n", error->message);
        return 1;
    }
    // Installed before the name is requested, so no call sent to that name can get an answer.
    g_dbus_connection_add_filter(bus, drop_calls, nullptr, nullptr);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_bus_own_name_on_connection(bus, "org.freedesktop.secrets", G_BUS_NAME_OWNER_FLAGS_NONE,
                                 nullptr, on_name_lost, loop, nullptr);
    g_main_loop_run(loop);
    // Only on_name_lost quits the loop, so getting here means failure.
    return 1;
}
