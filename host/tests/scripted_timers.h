#pragma once

#include "platform/glib_timers.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace ondaro {

// Timers the test fires itself: every wait asked for is recorded, and nothing waits for real;
// what is to run soon runs on the real main loop the test spins.
class ScriptedTimers final : public Timers {
public:
    struct Waiting {
        std::chrono::milliseconds delay;
        std::function<void()> call;
        bool cancelled = false;
    };

    std::unique_ptr<TimerCall> after(std::chrono::milliseconds delay, std::function<void()> call) override {
        waits.push_back(std::make_shared<Waiting>(Waiting{delay, std::move(call)}));
        return std::make_unique<Call>(waits.back());
    }
    std::unique_ptr<TimerCall> soon(std::function<void()> call) override { return main_loop_.soon(std::move(call)); }

    // The waits still to come, in the order they were asked for.
    std::vector<std::chrono::milliseconds> pending() const {
        std::vector<std::chrono::milliseconds> delays;
        for (const auto& wait : waits) {
            if (!wait->cancelled && wait->call) delays.push_back(wait->delay);
        }
        return delays;
    }
    // Fires the oldest wait still to come that is shorter than `longest`; false when none is.
    bool fire(std::chrono::milliseconds longest = std::chrono::minutes(1)) {
        for (const auto& wait : waits) {
            if (wait->cancelled || !wait->call || wait->delay >= longest) continue;
            auto call = std::move(wait->call);
            wait->call = nullptr;
            call();
            return true;
        }
        return false;
    }

    std::vector<std::shared_ptr<Waiting>> waits;

private:
    GLibTimers main_loop_;
    struct Call final : TimerCall {
        explicit Call(std::shared_ptr<Waiting> wait) : wait(std::move(wait)) {}
        ~Call() override { wait->cancelled = true; }
        std::shared_ptr<Waiting> wait;
    };
};

}  // namespace ondaro
