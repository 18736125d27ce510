/*
 * Turns one JSON message from the page into one call on the host's services. A table pairs each
 * command name with an adapter that picks the service it needs; the adapters share one signature,
 * so the table holds plain function pointers. Dispatch parses, looks up the name, asks for
 * permission, checks the shape of the arguments and then runs the command, answering at the first
 * step that fails. The reply is moved into the command, which may keep it after dispatch has
 * returned.
 */
#include "command_channel.h"

#include "keep_commands.h"
#include "secure_store_commands.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace ondaro {
namespace {

// A command on the credential store or on the kept businesses, answered at once; or one
// that moves a business through a dialog, answered when the dialog closes.
template <Reply (*run)(const nlohmann::json&, CredentialStore&)>
void on_credentials(const nlohmann::json& args, Services& services, ReplyTo reply) {
    // `run` is a template argument, not a captured value, so each instance is an ordinary function
    // that fits Command::run.
    reply(run(args, services.credentials));
}

template <Reply (*run)(const nlohmann::json&, BusinessStore&)>
void on_businesses(const nlohmann::json& args, Services& services, ReplyTo reply) {
    reply(run(args, services.businesses));
}

// Opening a business, kept or a sample, changes what the window's sync connection serves.
void on_keep_open(const nlohmann::json& args, Services& services, ReplyTo reply) {
    Reply answer = keep_open(args, services.businesses);
    // Indexing a const object by an absent key is undefined, so this line relies on keep_open
    // succeeding only for a call with a text `id`. The sync side is told before the page is
    // answered, so a sync command sent on that answer meets the business just opened.
    if (answer.ok && services.sync) services.sync->opened(args["id"].get<std::string>());
    reply(std::move(answer));
}

void on_sample_opened(const nlohmann::json& args, Services& services, ReplyTo reply) {
    Reply answer = keep_opened_demo(args, services.businesses);
    // A sample is passed on as no business id, which also replaces the id of the business opened
    // before it.
    if (answer.ok && services.sync) services.sync->opened(std::nullopt);
    reply(std::move(answer));
}

template <void (SyncCommands::*run)(const nlohmann::json&, ReplyTo)>
void on_sync(const nlohmann::json& args, Services& services, ReplyTo reply) {
    // `sync` may be null. The command stays in the table and answers with a failure, so the page
    // learns the reason instead of seeing an unknown command.
    if (!services.sync) return reply(failure("this host has no connection to a sync server"));
    (services.sync->*run)(args, std::move(reply));
}

template <void (BusinessFiles::*run)(const nlohmann::json&, ReplyTo)>
void on_files(const nlohmann::json& args, Services& services, ReplyTo reply) {
    (services.files.*run)(args, std::move(reply));
}

template <void (Papers::*run)(const nlohmann::json&, ReplyTo)>
void on_papers(const nlohmann::json& args, Services& services, ReplyTo reply) {
    if (!services.papers) return reply(failure("this host cannot save papers"));
    (services.papers->*run)(args, std::move(reply));
}

// Names are matched exactly, and the same name is what command_allowed is asked about: a new entry
// here can be called only where that check accepts it too.
const Command kCommands[] = {
    {"secure_get", on_credentials<secure_get>},
    {"secure_set", on_credentials<secure_set>},
    {"secure_remove", on_credentials<secure_remove>},
    {"keep_list", on_businesses<keep_list>},
    {"keep_create", on_businesses<keep_create>},
    {"keep_open", on_keep_open},
    {"keep_append", on_businesses<keep_append>},
    {"keep_last", on_businesses<keep_last>},
    {"keep_opened_demo", on_sample_opened},
    {"business_export", on_files<&BusinessFiles::export_dataset>},
    {"business_import", on_files<&BusinessFiles::import_dataset>},
    {"sync_connect", on_sync<&SyncCommands::connect>},
    {"sync_join", on_sync<&SyncCommands::join>},
    {"sync_push", on_sync<&SyncCommands::push>},
    {"sync_next", on_sync<&SyncCommands::next>},
    {"sync_snapshot", on_sync<&SyncCommands::snapshot>},
    {"sync_invite", on_sync<&SyncCommands::invite>},
    {"sync_revoke", on_sync<&SyncCommands::revoke>},
    {"paper_bill", on_papers<&Papers::bill>},
    {"paper_books", on_papers<&Papers::books>},
    {"paper_open", on_papers<&Papers::open>},
};

std::string backticked(std::string_view name) {
    std::string text(1, '`');
    text.append(name).push_back('`');
    return text;
}

}  // namespace

std::span<const Command> host_commands() { return kCommands; }

void dispatch_command(std::string_view message, const CallSource& caller, std::string_view app_origin,
                      Services& services, ReplyTo reply) {
    // With exceptions turned off, text that is not JSON comes back as a discarded value. That is
    // not an object, so the next test refuses it along with arrays and bare values.
    const auto call = nlohmann::json::parse(message, nullptr, false);
    if (!call.is_object() || !call.contains("cmd") || !call["cmd"].is_string()) {
        return reply(failure("malformed command call: expected {\"cmd\": name, \"args\": object}"));
    }
    // A reference into `call`, which lives to the end of this function.
    const auto& name = call["cmd"].get_ref<const std::string&>();
    const auto commands = host_commands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const Command& entry) { return entry.name == name; });
    if (command == commands.end()) return reply(failure("unknown command " + backticked(name)));
    // Asked before the arguments are looked at, so a caller without permission gets the same
    // answer whatever it sent with the call.
    if (!command_allowed(caller, app_origin, name)) {
        return reply(failure("command " + backticked(name) + " is not allowed for this window and origin"));
    }
    // A call without "args" runs with an empty object, so {"cmd": "keep_list"} is enough. An
    // explicit null is present, so it is kept and refused below.
    const nlohmann::json args = call.value("args", nlohmann::json::object());
    if (!args.is_object()) {
        return reply(failure("invalid arguments for command " + backticked(name) + ": expected an object"));
    }
    // `args` is local to this call: a command that answers later must first copy what it needs, as
    // export_dataset does with its text.
    command->run(args, services, std::move(reply));
}

Reply dispatch_command(std::string_view message, const CallSource& caller,
                       std::string_view app_origin, Services& services) {
    // Shared with the reply, which may come after this has returned.
    auto answer = std::make_shared<std::optional<Reply>>();
    // The lambda owns a share of `answer`, so a reply that comes late still writes to live memory;
    // its value is then dropped unread.
    dispatch_command(message, caller, app_origin, services, [answer](Reply reply) { *answer = std::move(reply); });
    return *answer ? std::move(**answer) : failure("the command is waiting for its dialog to close");
}

}  // namespace ondaro
