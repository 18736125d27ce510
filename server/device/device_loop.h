#pragma once

#include <functional>
#include <future>
#include <thread>
#include <type_traits>

#include <glib.h>

namespace ondaro::device {

// A GLib main loop on a thread of its own, for devices driven from other threads (the
// tests, the benchmark, the command line). `call` runs a function there and waits for it.
class DeviceLoop {
 public:
  DeviceLoop();
  DeviceLoop(const DeviceLoop&) = delete;
  DeviceLoop& operator=(const DeviceLoop&) = delete;
  ~DeviceLoop();

  GMainContext* context() const { return context_; }

  template <class F>
  auto call(F f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    std::packaged_task<R()> task(std::move(f));
    auto result = task.get_future();
    post([&task] { task(); });
    return result.get();
  }
  void post(std::function<void()> work);

 private:
  GMainContext* context_;
  GMainLoop* loop_;
  std::thread thread_;
};

}  // namespace ondaro::device
