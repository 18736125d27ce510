#pragma once

#include "timers.h"

namespace ondaro {

// Timers on the thread's default main context.
class GLibTimers final : public Timers {
public:
    std::unique_ptr<TimerCall> after(std::chrono::milliseconds delay, std::function<void()> call) override;
    std::unique_ptr<TimerCall> soon(std::function<void()> call) override;
};

}  // namespace ondaro
