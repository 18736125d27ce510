/*
 * Turns the page's JSON arguments into calls on the BusinessStore and the results back into JSON
 * replies. The commands run their bodies through one wrapper, which gives them checked access to
 * the arguments and turns a refused argument or a store failure into a failure reply. Opening a
 * business takes two steps: keep_open replies with everything but the snapshot and names a path,
 * and a later request for that path fetches the bytes. The store carries the state between the
 * two, so keep_open has to come first.
 */
#include "keep_commands.h"

#include "keep_arguments.h"
#include "kept/keep_error.h"

namespace ondaro {
namespace {

// Runs one command; a bad argument or a failure of the store becomes its error.
template <class Body>
Reply answer(const nlohmann::json& args, std::string_view command, Body body) {
    // Only these two kinds of error become replies; an exception of another type leaves the
    // command.
    try {
        return success(body(CommandArguments(args, command)));
    } catch (const InvalidArgument& error) {
        return failure(error.what());
    } catch (const KeepError& error) {
        return failure(error.what());
    }
}

// Building the path and taking it apart both use this suffix with kKeptPaths: id "ab" gives
// "/kept/ab/snapshot".
constexpr std::string_view kSnapshotSuffix = "/snapshot";

// What keep_open tells the page of a connected business: the link, and the actions of its
// own the server has not decided yet, to apply again over the confirmed state.
nlohmann::json sync_member(const BusinessLink& link, const std::vector<OutboxEntry>& outbox) {
    auto pending = nlohmann::json::array();
    for (const auto& push : outbox) {
        // With exceptions turned off, malformed text parses to a discarded value, which is not an
        // object either, so one check covers both cases. A single bad action refuses the whole
        // open.
        auto action = nlohmann::json::parse(push.action, nullptr, false);
        if (!action.is_object()) throw KeepError("the business's file is damaged: action " + std::to_string(push.cid) + " waiting to be sent is not an action");
        pending.push_back({{"cid", push.cid}, {"action", std::move(action)}, {"at", push.at}, {"seq", push.seq}});
    }
    return {{"address", link.address}, {"business", link.business}, {"person", link.person},
            {"device", link.device}, {"seq", link.seq}, {"nextCid", link.next_cid}, {"pending", std::move(pending)}};
}

}  // namespace

std::string kept_snapshot_path(std::string_view id) {
    return std::string(kKeptPaths) + std::string(id) + std::string(kSnapshotSuffix);
}

std::optional<WebAnswer> kept_snapshot_answer(std::string_view path, BusinessStore& store) {
    if (!path.starts_with(kKeptPaths) || !path.ends_with(kSnapshotSuffix)) return std::nullopt;
    path.remove_prefix(kKeptPaths.size());
    path.remove_suffix(kSnapshotSuffix.size());
    auto snapshot = store.hand_over_snapshot(path);
    if (!snapshot) return std::nullopt;
    return WebAnswer{std::move(*snapshot), "application/octet-stream", {}};
}

Reply keep_list(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_list", [&](const CommandArguments&) {
        // Made an array at once, so that a store with no businesses answers [] and not null.
        auto list = nlohmann::json::array();
        for (const auto& business : store.list()) {
            list.push_back({{"id", business.id}, {"name", business.label.name}, {"city", business.label.city}});
        }
        return list;
    });
}

Reply keep_create(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_create", [&](const CommandArguments& arguments) {
        // A business's city may be blank, as the business screen lets it be.
        const BusinessLabel label{arguments.label("name"), arguments.line("city")};
        // The label and the snapshot are both checked before create is called, so a refused
        // argument makes no business.
        return nlohmann::json{{"id", store.create(label, arguments.snapshot("snapshot"))}};
    });
}

Reply keep_open(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_open", [&](const CommandArguments& arguments) {
        const auto& id = arguments.business_id("id");
        auto contents = store.open(id);
        // The count already includes the journal: a snapshot after 40 actions with 3 journal
        // entries gives 43.
        nlohmann::json opened{{"name", std::move(contents.label.name)},
                              {"city", std::move(contents.label.city)},
                              {"snapshotAt", kept_snapshot_path(id)},
                              {"journal", std::move(contents.journal)},
                              {"count", contents.count}};
        // The member is left out for a business with no link.
        if (contents.link) opened["sync"] = sync_member(*contents.link, contents.outbox);
        return opened;
    });
}

Reply keep_append(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_append", [&](const CommandArguments& arguments) {
        const auto& id = arguments.business_id("id");
        const auto entries = arguments.journal_entries("entries");
        const auto snapshot = arguments.optional_snapshot("snapshot");
        // The business's name and city as they are after these actions, when they changed:
        // the picker lists it so.
        std::optional<BusinessLabel> label;
        // The name decides whether there is a new label: a city sent without one is ignored, so a
        // change of city alone must send the name too.
        if (arguments.optional_text("name")) label = BusinessLabel{arguments.label("name"), arguments.line("city")};
        // A null pointer tells the store that the batch brings no snapshot or no new label.
        return nlohmann::json{{"count", store.append(id, entries, snapshot ? &*snapshot : nullptr, label ? &*label : nullptr)}};
    });
}

Reply keep_last(const nlohmann::json& args, BusinessStore& store) {
    // The return type is spelled out because the body returns both nullptr and a braced list.
    return answer(args, "keep_last", [&](const CommandArguments&) -> nlohmann::json {
        const auto last = store.last_open();
        if (!last) return nullptr;
        // One key and value, such as {"kept": name}; the key tells the page which kind of name it
        // holds.
        return {{last->kind == LastOpen::Kind::kept ? "kept" : "demo", last->name}};
    });
}

Reply keep_opened_demo(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_opened_demo", [&](const CommandArguments& arguments) {
        // A name that sample_name refuses never reaches the store.
        store.remember_sample(arguments.sample_name("name"));
        return nullptr;
    });
}

}  // namespace ondaro
