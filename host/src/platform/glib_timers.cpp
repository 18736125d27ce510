#include "glib_timers.h"

#include <glib.h>

#include <utility>

namespace ondaro {
namespace {

class GLibTimerCall final : public TimerCall {
public:
    GLibTimerCall(std::chrono::milliseconds delay, std::function<void()> call) : call_(std::move(call)) {
        source_ = g_timeout_add(static_cast<guint>(delay.count()), &GLibTimerCall::fire, this);
    }
    // At the priority of the sockets' own input, so that a stream of frames cannot hold it off.
    explicit GLibTimerCall(std::function<void()> call) : call_(std::move(call)) {
        source_ = g_idle_add_full(G_PRIORITY_DEFAULT, &GLibTimerCall::fire, this, nullptr);
    }
    ~GLibTimerCall() override {
        if (source_) g_source_remove(source_);
    }

private:
    // The call may drop this timer: nothing here is touched after it.
    static gboolean fire(gpointer data) {
        auto* self = static_cast<GLibTimerCall*>(data);
        self->source_ = 0;
        auto call = std::move(self->call_);
        call();
        return G_SOURCE_REMOVE;
    }

    std::function<void()> call_;
    guint source_ = 0;
};

}  // namespace

std::unique_ptr<TimerCall> GLibTimers::after(std::chrono::milliseconds delay, std::function<void()> call) {
    return std::make_unique<GLibTimerCall>(delay, std::move(call));
}

std::unique_ptr<TimerCall> GLibTimers::soon(std::function<void()> call) {
    return std::make_unique<GLibTimerCall>(std::move(call));
}

}  // namespace ondaro
