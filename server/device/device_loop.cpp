/*
 * Runs a GLib main loop on a thread of its own and feeds it closures from other threads, each kept
 * on the heap until its source is destroyed.
 */
#include "device_loop.h"

namespace ondaro::device {

DeviceLoop::DeviceLoop() : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {
  thread_ = std::thread([this] {
    g_main_context_push_thread_default(context_);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
}

DeviceLoop::~DeviceLoop() {
  // Quitting is posted because a g_main_loop_quit made before g_main_loop_run is lost, while a
  // queued one waits for the loop to start.
  post([this] { g_main_loop_quit(loop_); });
  thread_.join();
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void DeviceLoop::post(std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));
  g_main_context_invoke_full(
      context_, G_PRIORITY_DEFAULT,
      [](gpointer data) {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      job, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace ondaro::device
