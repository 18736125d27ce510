/*
 * Turns the arguments of the sync commands into checked values. A value that breaks a rule goes to
 * refuse with the argument's name and a sentence for the page. The steps after a refuse count on
 * it not returning, as they use what was just checked.
 */
#include "sync_arguments.h"

#include "frames.h"
#include "server_address.h"

#include <variant>

namespace ondaro {
namespace {

// Far more than any id the state makes or any code the server gives.
constexpr std::size_t kLongestPerson = 200;
constexpr std::size_t kLongestCode = 100;

// Gives back the same reference, so the result lives only as long as `value` does. The length is
// in bytes, and a value of exactly `longest` passes.
const std::string& at_most(const CommandArguments& arguments, std::string_view name, const std::string& value,
                           std::size_t longest) {
    if (value.size() > longest) arguments.refuse(name, "it is longer than " + std::to_string(longest) + " bytes");
    return value;
}

}  // namespace

std::string server_url(const CommandArguments& arguments, std::string_view name) {
    auto address = server_address(arguments.non_empty_text(name));
    if (auto* problem = std::get_if<std::string>(&address)) arguments.refuse(name, *problem);
    return std::get<ServerAddress>(address).url;
}

std::vector<OutboxEntry> pushes(const CommandArguments& arguments, std::string_view name, std::int64_t next_cid) {
    const auto& list = arguments.list(name);
    std::vector<OutboxEntry> entries;
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& push = list[i];
        // Counted from 0, as in the page's own list.
        const std::string where = "push " + std::to_string(i) + " ";
        if (!push.is_object()) arguments.refuse(name, where + "is not an object of `cid`, `action`, `at` and `seq`");
        const auto cid = push.find("cid");
        const auto action = push.find("action");
        const auto at = push.find("at");
        const auto seq = push.find("seq");
        if (cid == push.end() || !cid->is_number_integer()) arguments.refuse(name, where + "has no whole number `cid`");
        if (action == push.end() || !action->is_object()) arguments.refuse(name, where + "has no object `action`");
        if (at == push.end() || !at->is_number_integer()) arguments.refuse(name, where + "has no whole milliseconds `at`");
        // `seq` must not be negative, while any integer passes for `at`.
        if (seq == push.end() || !seq->is_number_integer() || seq->get<std::int64_t>() < 0) {
            arguments.refuse(name, where + "has no whole number `seq` from 0");
        }
        const auto number = cid->get<std::int64_t>();
        // Gaps are allowed but repeats and steps back are not: with next_cid 5, the cids 5, 7, 8
        // pass, while 5, 5 is refused at the second with 6 as the next.
        const auto expected = entries.empty() ? next_cid : entries.back().cid + 1;
        if (number < expected) {
            arguments.refuse(name, where + "has cid " + std::to_string(number) + ", which was sent already: the next is " +
                                       std::to_string(expected));
        }
        OutboxEntry entry{number, action->dump(), at->get<std::int64_t>(), seq->get<std::int64_t>()};
        // The limit is on the whole frame as it will be sent, with its cid and seq, so the frame
        // is built here just to measure it.
        if (push_frame(entry).size() > kLargestClientFrame) {
            arguments.refuse(name, where + "is larger than the " + std::to_string(kLargestClientFrame >> 20) +
                                       " MB a server takes in one action");
        }
        entries.push_back(std::move(entry));
    }
    // Reached only when every push has passed, so one bad push keeps the whole list from being
    // queued.
    return entries;
}

const std::string& person(const CommandArguments& arguments, std::string_view name) {
    return at_most(arguments, name, arguments.label(name), kLongestPerson);
}

const std::string& invite_code(const CommandArguments& arguments, std::string_view name) {
    return at_most(arguments, name, arguments.label(name), kLongestCode);
}

}  // namespace ondaro
