/*
 * Writes one line, stamped in UTC, to standard error; a shared mutex covers write and flush, so
 * lines from several threads do not mix.
 */
#include "log.h"

#include <cstdio>
#include <mutex>

#include <glib.h>

namespace ondaro::server {

void logLine(const std::string& line) {
  static std::mutex mutex;
  GDateTime* now = g_date_time_new_now_utc();
  gchar* stamp = g_date_time_format(now, "%Y-%m-%d %H:%M:%S");
  {
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
    std::fflush(stderr);
  }
  g_free(stamp);
  g_date_time_unref(now);
}

}  // namespace ondaro::server
