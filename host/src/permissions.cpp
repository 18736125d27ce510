/*
 * Decides whether a window may run a command, by joining two constant tables: one from permission
 * to command, one from window to permission. `command_allowed` checks the origin first and then
 * looks for a permission that lists the command and that the window holds. A command or window
 * missing from the tables is refused, so a new command needs an entry here before it can be
 * called.
 */
#include "permissions.h"

#include <algorithm>

namespace ondaro {
namespace {

struct PermissionCommand {
    std::string_view permission;
    std::string_view command;
};

// What each permission allows. No permission denies anything.
const PermissionCommand kPermissionCommands[] = {
    {"allow-secure-store", "secure_get"},
    {"allow-secure-store", "secure_set"},
    {"allow-secure-store", "secure_remove"},
    {"allow-kept-businesses", "keep_list"},
    {"allow-kept-businesses", "keep_create"},
    {"allow-kept-businesses", "keep_open"},
    {"allow-kept-businesses", "keep_append"},
    {"allow-kept-businesses", "keep_last"},
    {"allow-kept-businesses", "keep_opened_demo"},
    {"allow-business-files", "business_export"},
    {"allow-business-files", "business_import"},
    {"allow-sync", "sync_connect"},
    {"allow-sync", "sync_join"},
    {"allow-sync", "sync_push"},
    {"allow-sync", "sync_next"},
    {"allow-sync", "sync_snapshot"},
    {"allow-sync", "sync_invite"},
    {"allow-sync", "sync_revoke"},
    {"allow-papers", "paper_bill"},
    {"allow-papers", "paper_books"},
    {"allow-papers", "paper_open"},
};

// Which window holds which permission, while it shows the application's own origin.
struct Grant {
    std::string_view window;
    std::string_view permission;
};

// Permission names are matched as plain text against the table above, so a misspelt one grants
// nothing and raises no error.
const Grant kGrants[] = {
    {"main", "allow-secure-store"},
    {"main", "allow-kept-businesses"},
    {"main", "allow-business-files"},
    {"main", "allow-sync"},
    {"main", "allow-papers"},
};

bool window_holds(std::string_view window, std::string_view permission) {
    return std::any_of(std::begin(kGrants), std::end(kGrants), [&](const Grant& grant) {
        return grant.window == window && grant.permission == permission;
    });
}

}  // namespace

bool command_allowed(const CallSource& caller, std::string_view app_origin, std::string_view command) {
    // The empty origin is turned down by itself, since it would equal an `app_origin` that was
    // also empty.
    if (caller.origin.empty() || caller.origin != app_origin) return false;
    // One match is enough: "paper_open" from "main" finds "allow-papers", which "main" holds,
    // while the same command from another window label finds no grant.
    return std::any_of(std::begin(kPermissionCommands), std::end(kPermissionCommands),
                       [&](const PermissionCommand& entry) {
                           return entry.command == command &&
                                  window_holds(caller.window, entry.permission);
                       });
}

}  // namespace ondaro
