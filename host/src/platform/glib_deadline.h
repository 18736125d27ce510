#pragma once

#include <gio/gio.h>

#include <chrono>

namespace ondaro {

// Runs GLib asynchronous calls on a private main context with a timer on it: when the time is
// up the timer cancels whatever is still waiting, so no call can hang the caller. While it
// lives, its context is the thread's default one; make and drop it on the same thread.
class GLibDeadline {
public:
    explicit GLibDeadline(std::chrono::milliseconds limit);
    ~GLibDeadline();
    GLibDeadline(const GLibDeadline&) = delete;
    GLibDeadline& operator=(const GLibDeadline&) = delete;

    GCancellable* cancellable() const { return cancellable_; }

    // Pass these as the callback and user data of the one asynchronous call, then wait():
    // it gives that call's result, which the caller unrefs.
    static void finished(GObject* source, GAsyncResult* result, gpointer self);
    GAsyncResult* wait();

    bool passed() const { return passed_; }

private:
    static gboolean expire(gpointer self);

    GMainContext* context_;
    GCancellable* cancellable_;
    GSource* timer_;
    GAsyncResult* result_ = nullptr;
    bool passed_ = false;
};

}  // namespace ondaro
