#pragma once

#include <chrono>
#include <random>

namespace ondaro {

// How long to wait before connecting again: 0.5 s, doubling with each failure up to 30 s,
// each wait drawn from its upper half so that devices dropped together do not all come
// back at the same instant.
class Backoff {
public:
    static constexpr std::chrono::milliseconds kFirst{500};
    static constexpr std::chrono::milliseconds kLongest{30'000};

    std::chrono::milliseconds next();
    // After a connection that the server welcomed.
    void reset() { ceiling_ = kFirst; }

private:
    std::chrono::milliseconds ceiling_ = kFirst;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace ondaro
