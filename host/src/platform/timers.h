#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace ondaro {

// A call waiting on a timer; dropping it cancels the call.
class TimerCall {
public:
    virtual ~TimerCall() = default;
};

// Calls back later on the main loop: real time in the application, the tests' own in theirs.
class Timers {
public:
    virtual ~Timers() = default;
    virtual std::unique_ptr<TimerCall> after(std::chrono::milliseconds delay, std::function<void()> call) = 0;
    // Once what is ready on the main loop now (the frames already read) has been handled.
    virtual std::unique_ptr<TimerCall> soon(std::function<void()> call) = 0;
};

}  // namespace ondaro
