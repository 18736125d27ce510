/*
 * Moves jobs from other threads onto the thread that runs a GLib context, through a locked queue
 * and one pending idle source.
 */
#include "mailbox.h"

namespace ondaro::server {

void Mailbox::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(work));
  if (scheduled_) return;
  scheduled_ = true;
  GSource* source = g_idle_source_new();
  g_source_set_callback(source, &Mailbox::drain, this, nullptr);
  g_source_attach(source, context_);
  g_source_unref(source);
}

gboolean Mailbox::drain(gpointer self) {
  auto* mailbox = static_cast<Mailbox*>(self);
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(mailbox->mutex_);
    work.swap(mailbox->queue_);
    mailbox->scheduled_ = false;
  }
  // Jobs run with the lock released, so one may call post() again.
  for (auto& job : work) job();
  return G_SOURCE_REMOVE;
}

}  // namespace ondaro::server
