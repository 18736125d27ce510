/*
 * Turns GLib's asynchronous calls into blocking ones with a time limit, by running a private main
 * context until the call reports back.
 */
#include "glib_deadline.h"

#include <utility>

namespace ondaro {

GLibDeadline::GLibDeadline(std::chrono::milliseconds limit)
    : context_(g_main_context_new()),
      cancellable_(g_cancellable_new()),
      timer_(g_timeout_source_new(static_cast<guint>(limit.count()))) {
    g_main_context_push_thread_default(context_);
    g_source_set_callback(timer_, &GLibDeadline::expire, this, nullptr);
    g_source_attach(timer_, context_);
}

GLibDeadline::~GLibDeadline() {
    g_source_destroy(timer_);
    g_source_unref(timer_);
    // Lets callbacks still queued on the context run before it is dropped.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
    g_object_unref(cancellable_);
}

void GLibDeadline::finished(GObject*, GAsyncResult* result, gpointer self) {
    // GLib drops its own reference after the callback, so one is taken for wait().
    static_cast<GLibDeadline*>(self)->result_ = G_ASYNC_RESULT(g_object_ref(result));
}

GAsyncResult* GLibDeadline::wait() {
    while (!result_) g_main_context_iteration(context_, TRUE);
    return std::exchange(result_, nullptr);
}

gboolean GLibDeadline::expire(gpointer self) {
    auto* deadline = static_cast<GLibDeadline*>(self);
    deadline->passed_ = true;
    // Cancelling makes the pending call finish with an error, which ends the loop in wait().
    g_cancellable_cancel(deadline->cancellable_);
    return G_SOURCE_REMOVE;
}

}  // namespace ondaro
