/*
 * Sends JSON messages through dispatch_command and checks the reply along with what reached the
 * credential store. ScriptedStore stands in for the real store: a test sets its answers,
 * dispatch() runs one message against it with otherwise fresh services, and the test then reads
 * the reply and what the store recorded. The cases cover how store outcomes turn into replies, and
 * which calls have to be turned away before the store is opened at all. That second part rests on
 * the store's count of opens staying at 0.
 */
#include "command_channel.h"
#include "scratch_folder.h"
#include "scripted_chooser.h"
#include "secure_store_commands.h"

#include <gtest/gtest.h>

#include <optional>

namespace ondaro {
namespace {

// A store whose every answer is set by the test; it counts how often it is opened.
class ScriptedStore final : public CredentialStore {
public:
    // When set, open() hands out no entry and reports this instead; when empty, opening succeeds
    // and the answer below applies.
    std::optional<StoreAnswer> open_failure;
    // Given alike by read, write and erase, so a test sets it once whichever command it sends.
    StoreAnswer answer;
    int opens = 0;
    // Copies, because open() and write() are given views, and the tests look at these after the
    // call is over.
    std::string service, account, written;

    std::unique_ptr<CredentialEntry> open(std::string_view service_name, std::string_view account_name,
                                          StoreAnswer& failure) override {
        // Counted before the failure is considered, so that an open that fails still shows as the
        // store having been touched.
        ++opens;
        service = service_name;
        account = account_name;
        if (open_failure) {
            failure = *open_failure;
            return nullptr;
        }
        // The entry refers back to this store and reads its answer only when used, so it must not
        // outlive the store.
        return std::make_unique<Entry>(*this);
    }

private:
    struct Entry final : CredentialEntry {
        explicit Entry(ScriptedStore& store) : store(store) {}
        StoreAnswer read() override { return store.answer; }
        StoreAnswer write(std::string_view secret) override {
            store.written = secret;
            return store.answer;
        }
        StoreAnswer erase() override { return store.answer; }
        ScriptedStore& store;
    };
};

constexpr CallSource kMain{"main", "ondaro://app"};
constexpr std::string_view kAppOrigin = "ondaro://app";

// Builds a well-formed message; tests that need a broken one write the raw text themselves.
std::string call(std::string_view command, const nlohmann::json& args) {
    return nlohmann::json{{"cmd", command}, {"args", args}}.dump();
}

// The secure store's commands never reach the kept businesses, whose folder stays empty.
Reply dispatch(std::string_view message, ScriptedStore& store, CallSource caller = kMain,
               std::string_view app_origin = kAppOrigin) {
    // New for each message, and handed to the store of businesses as its own folder, so that any
    // file kept there would show in the check after the call.
    const ScratchFolder folder;
    BusinessStore businesses(folder.path());
    ScriptedChooser chooser;
    BusinessFiles files(chooser);
    Services services{store, businesses, files};
    // This form returns the reply directly, so the local services need to live only until the end
    // of the function.
    Reply reply = dispatch_command(message, caller, app_origin, services);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << message;
    return reply;
}

const std::string kUnavailable(kUnavailableError);

struct OutcomeCase {
    const char* command;
    StoreStatus status;
    // What the store sends along with its status: the secret itself for a read that is done,
    // otherwise the reason.
    const char* store_text;
    bool ok;
    // The exact JSON of the reply; nullptr in the table stands for null.
    nlohmann::json value;
};

// GoogleTest finds this by its name and argument type and uses it to print a case; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << "[" << c.command << "," << static_cast<int>(c.status) << "]";
}

class StoreOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(StoreOutcomes, BecomeTheCommandsAnswer) {
    const auto& c = GetParam();
    ScriptedStore store;
    store.answer = {c.status, c.store_text};
    // The value is sent with all the commands, though only secure_set has to have it, so one test
    // body serves the whole table.
    const Reply reply = dispatch(call(c.command, {{"value", "new"}}), store);
    EXPECT_EQ(reply.ok, c.ok) << c.command << " answered " << reply.value.dump();
    EXPECT_EQ(reply.value, c.value) << c.command;
    // Whatever the command or the outcome, the same entry has to be asked for.
    EXPECT_EQ(store.service, "com.vandelt.ondaro");
    EXPECT_EQ(store.account, "supabase-session");
}

// Finding no entry is a success with null, for reading and for removing. With no storage or a
// timeout, secure_get gives the fixed unavailable message, while secure_set and secure_remove pass
// on the store's reason: "locked" becomes "credential store error: locked". A refusal passes on
// its reason for all three.
INSTANTIATE_TEST_SUITE_P(
    EveryCommandAndStatus, StoreOutcomes,
    ::testing::Values(
        OutcomeCase{"secure_get", StoreStatus::done, "token", true, "token"},
        OutcomeCase{"secure_get", StoreStatus::no_entry, "", true, nullptr},
        OutcomeCase{"secure_get", StoreStatus::no_storage, "locked", false, kUnavailable},
        OutcomeCase{"secure_get", StoreStatus::refused, "not text", false,
                    "credential store error: not text"},
        OutcomeCase{"secure_get", StoreStatus::timed_out, "late", false, kUnavailable},
        OutcomeCase{"secure_set", StoreStatus::done, "", true, nullptr},
        OutcomeCase{"secure_set", StoreStatus::no_storage, "locked", false,
                    "credential store error: locked"},
        OutcomeCase{"secure_set", StoreStatus::refused, "no collection", false,
                    "credential store error: no collection"},
        OutcomeCase{"secure_set", StoreStatus::timed_out, "late", false, "credential store error: late"},
        OutcomeCase{"secure_remove", StoreStatus::done, "", true, nullptr},
        OutcomeCase{"secure_remove", StoreStatus::no_entry, "", true, nullptr},
        OutcomeCase{"secure_remove", StoreStatus::no_storage, "locked", false,
                    "credential store error: locked"},
        OutcomeCase{"secure_remove", StoreStatus::refused, "denied", false,
                    "credential store error: denied"},
        OutcomeCase{"secure_remove", StoreStatus::timed_out, "late", false,
                    "credential store error: late"}));

// A store that fails to open is reported differently from an entry that fails later: secure_set
// gets the unavailable message for no_storage here, where in the table above it gets the store's
// own text.
TEST(StoreOpening, FailsEveryCommandAsUnavailableUnlessTheStoreRefusedTheName) {
    for (const char* command : {"secure_get", "secure_set", "secure_remove"}) {
        for (const auto status : {StoreStatus::no_storage, StoreStatus::timed_out}) {
            ScriptedStore store;
            store.open_failure = StoreAnswer{status, "no bus"};
            const Reply reply = dispatch(call(command, {{"value", "v"}}), store);
            EXPECT_FALSE(reply.ok) << command;
            EXPECT_EQ(reply.value, kUnavailable) << command;
        }
        // A refusal is the one failure to open whose reason, "bad name", reaches the caller.
        ScriptedStore store;
        store.open_failure = StoreAnswer{StoreStatus::refused, "bad name"};
        const Reply reply = dispatch(call(command, {{"value", "v"}}), store);
        EXPECT_FALSE(reply.ok) << command;
        EXPECT_EQ(reply.value, "credential store error: bad name") << command;
    }
}

TEST(SecureSet, StoresTheValueAsGiven) {
    ScriptedStore store;
    // The outer spaces and the rupee sign would show any trimming or change of encoding on the
    // way.
    const Reply reply = dispatch(call("secure_set", {{"value", " spaced \u20b9 "}}), store);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(store.written, " spaced \u20b9 ");
}

TEST(SecureSet, RejectsAMissingOrNonTextValueBeforeTouchingTheStore) {
    // Besides wrong types, these include a key that differs only in its capital letter and, last,
    // a message with no args at all, which still has to get as far as the complaint about the
    // value.
    const std::string cases[] = {
        call("secure_set", nlohmann::json::object()),
        call("secure_set", {{"value", 5}}),
        call("secure_set", {{"value", nullptr}}),
        call("secure_set", {{"value", true}}),
        call("secure_set", {{"value", {{"a", 1}}}}),
        call("secure_set", {{"value", {"a"}}}),
        call("secure_set", {{"Value", "v"}}),
        R"({"cmd":"secure_set"})",
    };
    for (const auto& message : cases) {
        ScriptedStore store;
        const Reply reply = dispatch(message, store);
        EXPECT_FALSE(reply.ok) << message;
        ASSERT_TRUE(reply.value.is_string()) << message;
        const auto text = reply.value.get<std::string>();
        // The message has to name both the argument and the command, while its other words are
        // left free.
        EXPECT_NE(text.find("`value`"), std::string::npos) << text;
        EXPECT_NE(text.find("`secure_set`"), std::string::npos) << text;
        EXPECT_EQ(store.opens, 0) << "the store was touched for " << message;
    }
}

TEST(Permissions, OnlyTheMainWindowOnTheAppOriginReachesTheStore) {
    struct Case {
        CallSource caller;
        bool allowed;
    };
    // The near misses on the origin, one with more text at its end and one a letter short, fail if
    // only a prefix is compared in either direction.
    const Case cases[] = {
        {{"main", "ondaro://app"}, true},
        {{"settings", "ondaro://app"}, false},
        {{"", "ondaro://app"}, false},
        {{"main", "http://evil.example"}, false},
        {{"main", "ondaro://app.evil"}, false},
        {{"main", "ondaro://ap"}, false},
        {{"main", "http://127.0.0.1:5173"}, false},
        {{"main", ""}, false},
    };
    for (const char* command : {"secure_get", "secure_set", "secure_remove"}) {
        for (const auto& c : cases) {
            ScriptedStore store;
            // The store would answer every command with success, so a failed reply can only come
            // from the check on the caller.
            store.answer = {StoreStatus::done, "token"};
            const Reply reply = dispatch(call(command, {{"value", "v"}}), store, c.caller);
            EXPECT_EQ(store.opens, c.allowed ? 1 : 0)
                << command << " from window \"" << c.caller.window << "\" at \"" << c.caller.origin << "\"";
            EXPECT_EQ(reply.ok, c.allowed) << command << " " << reply.value.dump();
        }
    }
}

// The allowed origin is handed in with the call, not fixed: once the development address is given,
// that page gets through and the usual origin is refused.
TEST(Permissions, FollowTheVariantsOrigin) {
    ScriptedStore store;
    const CallSource dev_page{"main", "http://127.0.0.1:5173"};
    EXPECT_TRUE(dispatch(call("secure_get", nlohmann::json::object()), store, dev_page, "http://127.0.0.1:5173").ok);
    EXPECT_FALSE(dispatch(call("secure_get", nlohmann::json::object()), store, kMain, "http://127.0.0.1:5173").ok);
}

TEST(Commands, UnknownNamesAreRejectedWithoutTouchingTheStore) {
    // Names have to match exactly: another case, a trailing space or an empty name is as unknown
    // as a made-up one.
    for (const char* name : {"secure_list", "SECURE_GET", "secure_get ", "", "__proto__", "plugin:event|listen"}) {
        ScriptedStore store;
        const Reply reply = dispatch(call(name, {}), store);
        EXPECT_FALSE(reply.ok) << name;
        // The name is repeated as it was sent, including that trailing space.
        EXPECT_EQ(reply.value, "unknown command `" + std::string(name) + "`");
        EXPECT_EQ(store.opens, 0) << name;
    }
}

TEST(Commands, MalformedCallsAreRejected) {
    // These fail at successive levels: text that is not JSON, JSON that is not an object, a
    // command missing or not text, and args that are not an object.
    for (const char* message : {"", "not json", "[]", "\"secure_get\"", R"({"args":{}})",
                                R"({"cmd":5})", R"({"cmd":"secure_get","args":[1]})",
                                R"({"cmd":"secure_get","args":"x"})"}) {
        ScriptedStore store;
        const Reply reply = dispatch(message, store);
        EXPECT_FALSE(reply.ok) << message;
        // Only that the error is text is fixed here, not its wording.
        EXPECT_TRUE(reply.value.is_string()) << message;
        EXPECT_EQ(store.opens, 0) << message;
    }
}

}  // namespace
}  // namespace ondaro
