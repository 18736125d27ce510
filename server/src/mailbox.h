#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include <glib.h>

namespace ondaro::server {

// Work handed from the database threads to the WebSocket loop, run there in the order
// it was posted.
class Mailbox {
 public:
  explicit Mailbox(GMainContext* context) : context_(context) {}
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  void post(std::function<void()> work);

 private:
  static gboolean drain(gpointer self);

  GMainContext* context_;
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  bool scheduled_ = false;
};

}  // namespace ondaro::server
