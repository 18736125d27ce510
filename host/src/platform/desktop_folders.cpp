/*
 * Asks GLib for the user's documents folder; GLib owns the returned string, which is null when
 * none is set.
 */
#include "desktop_folders.h"

#include <glib.h>

namespace ondaro {

const char* desktop_documents_folder() { return g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS); }

}  // namespace ondaro
