#include "keep_commands.h"

#include "keep_arguments.h"
#include "kept/keep_error.h"

namespace ondaro {
namespace {

// Runs one command; a bad argument or a failure of the store becomes its error.
template <class Body>
Reply answer(const nlohmann::json& args, std::string_view command, Body body) {
    try {
        return success(body(CommandArguments(args, command)));
    } catch (const InvalidArgument& error) {
        return failure(error.what());
    } catch (const KeepError& error) {
        return failure(error.what());
    }
}

}  // namespace

Reply keep_list(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_list", [&](const CommandArguments&) {
        auto list = nlohmann::json::array();
        for (const auto& business : store.list()) {
            list.push_back({{"id", business.id}, {"name", business.label.name}, {"city", business.label.city}});
        }
        return list;
    });
}

Reply keep_create(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_create", [&](const CommandArguments& arguments) {
        const BusinessLabel label{arguments.label("name"), arguments.label("city")};
        const auto& snapshot = arguments.non_empty_text("snapshot");
        return nlohmann::json{{"id", store.create(label, snapshot)}};
    });
}

Reply keep_open(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_open", [&](const CommandArguments& arguments) {
        auto contents = store.open(arguments.business_id("id"));
        return nlohmann::json{{"name", std::move(contents.label.name)},
                              {"city", std::move(contents.label.city)},
                              {"snapshot", std::move(contents.snapshot)},
                              {"journal", std::move(contents.journal)},
                              {"count", contents.count}};
    });
}

Reply keep_append(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_append", [&](const CommandArguments& arguments) {
        const auto& id = arguments.business_id("id");
        const auto entries = arguments.journal_entries("entries");
        const std::string* snapshot = arguments.optional_text("snapshot");
        if (snapshot) arguments.non_empty_text("snapshot");
        return nlohmann::json{{"count", store.append(id, entries, snapshot)}};
    });
}

Reply keep_last(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_last", [&](const CommandArguments&) -> nlohmann::json {
        const auto last = store.last_open();
        if (!last) return nullptr;
        return {{last->kind == LastOpen::Kind::kept ? "kept" : "demo", last->name}};
    });
}

Reply keep_opened_demo(const nlohmann::json& args, BusinessStore& store) {
    return answer(args, "keep_opened_demo", [&](const CommandArguments& arguments) {
        store.remember_sample(arguments.sample_name("name"));
        return nullptr;
    });
}

}  // namespace ondaro
