// The secure store against a real Secret Service. Each suite expects the session that
// with-session.sh sets up for it; the secret comes from ONDARO_TEST_SECRET so that the
// script can check that it never shows up in any output. Assertions therefore never print
// a value that might be the secret.
#include "platform/secret_service_store.h"
#include "secure_store_commands.h"

#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>

namespace ondaro {
namespace {

using namespace std::chrono_literals;

// The fallback lets the tests run without the script; `getenv` gives null when the variable is
// unset.
std::string test_secret() {
    const char* secret = std::getenv("ONDARO_TEST_SECRET");
    return secret ? secret : "ondaro-test-secret-when-run-by-hand";
}

// Passed to the two commands that take no arguments.
const nlohmann::json kNoArgs = nlohmann::json::object();

// These helpers go through the command functions and not straight to the store, so the tests see
// the reply that a caller of the command gets.
Reply get(CredentialStore& store) { return secure_get(kNoArgs, store); }
Reply set(CredentialStore& store, const std::string& value) {
    return secure_set({{"value", value}}, store);
}
Reply remove(CredentialStore& store) { return secure_remove(kNoArgs, store); }

// Tests whether the message starts with the prefix, since the rest varies. The type is checked
// first because reading a non-string as text would throw.
bool is_store_error(const Reply& reply) {
    return !reply.ok && reply.value.is_string() &&
           reply.value.get<std::string>().rfind(std::string(kStoreErrorPrefix), 0) == 0;
}

// Needs the exact text, unlike a store error, whose ending is free.
bool is_unavailable(const Reply& reply) {
    return !reply.ok && reply.value == std::string(kUnavailableError);
}

// These names must match the ones the store uses, or the direct checks would look at a different
// entry. The table holds pointers to literals and has no free functions, so releasing it frees
// just the table. The caller owns it.
GHashTable* entry_attributes() {
    GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>("com.vandelt.ondaro"));
    g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("supabase-session"));
    return attributes;
}

// The items under the entry's names, locked or not, seen directly through libsecret.
struct ItemCount {
    int all = 0;
    int locked = 0;
};

// Asks for all matches, as a search without that flag stops at one and would hide duplicates. It
// does not ask to unlock, so locked items are counted as they are.
ItemCount count_items() {
    GError* error = nullptr;
    // A service object of its own: the shared one would answer from a stale cache.
    SecretService* service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_NONE, nullptr, &error);
    EXPECT_TRUE(service) << (error ? error->message : "");
    GHashTable* attributes = entry_attributes();
    GList* items = secret_service_search_sync(service, nullptr, attributes, SECRET_SEARCH_ALL, nullptr, &error);
    EXPECT_EQ(error, nullptr) << (error ? error->message : "");
    ItemCount count;
    for (GList* node = items; node; node = node->next) {
        ++count.all;
        if (secret_item_get_locked(SECRET_ITEM(node->data))) ++count.locked;
    }
    // Frees the list and drops the reference held on each item.
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(attributes);
    g_clear_error(&error);
    g_object_unref(service);
    return count;
}

// Plays the part of another tool by writing through libsecret without a schema, with just the
// names to identify the entry. The caller keeps its own reference to `value` and releases it
// afterwards.
void store_directly(SecretValue* value) {
    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    ASSERT_TRUE(service) << (error ? error->message : "");
    GHashTable* attributes = entry_attributes();
    ASSERT_TRUE(secret_service_store_sync(service, nullptr, attributes, SECRET_COLLECTION_DEFAULT,
                                          "stored by another tool", value, nullptr, &error))
        << (error ? error->message : "");
    g_hash_table_unref(attributes);
    g_object_unref(service);
}

class KeyringStore : public ::testing::Test {
protected:
    // The keyring outlives each test, so the entry is removed to let the next one start empty.
    // Removing an absent entry succeeds, so this also suits tests that stored nothing.
    void TearDown() override { remove(store); }
    SecretServiceStore store{3s};
};

TEST_F(KeyringStore, GetBeforeAnySetGivesNull) {
    const Reply reply = get(store);
    EXPECT_TRUE(reply.ok) << reply.value.dump();
    EXPECT_TRUE(reply.value.is_null()) << "secure_get on an empty store did not answer null";
}

// The comparisons sit inside a true-or-false check, because an equality check would print both
// values on failure. The final count shows that the second value replaced the first instead of
// joining it.
TEST_F(KeyringStore, SetReplacesTheValueAndGetReadsItBack) {
    const std::string first = test_secret();
    const std::string second = test_secret() + "-rotated";

    EXPECT_TRUE(set(store, first).ok);
    Reply reply = get(store);
    EXPECT_TRUE(reply.ok && reply.value == first) << "secure_get did not give back the stored secret";

    EXPECT_TRUE(set(store, second).ok);
    reply = get(store);
    EXPECT_TRUE(reply.ok && reply.value == second) << "secure_get did not give back the replaced secret";
    EXPECT_EQ(count_items().all, 1) << "setting twice left more than one entry";
}

// Removing is meant to be repeatable: the second call finds nothing and must still answer with
// success and null.
TEST_F(KeyringStore, RemoveSucceedsTwiceAndLeavesNothing) {
    ASSERT_TRUE(set(store, test_secret()).ok);
    const Reply first = remove(store);
    EXPECT_TRUE(first.ok && first.value.is_null()) << first.value.dump();
    const Reply second = remove(store);
    EXPECT_TRUE(second.ok && second.value.is_null()) << second.value.dump();
    EXPECT_EQ(count_items().all, 0);
    EXPECT_TRUE(get(store).value.is_null());
}

TEST_F(KeyringStore, ReadsAnEntryThatAnotherToolStoredUnderTheSameNames) {
    // A length of -1 tells libsecret to measure the text up to its ending zero.
    SecretValue* value = secret_value_new(test_secret().c_str(), -1, "text/plain");
    store_directly(value);
    secret_value_unref(value);
    const Reply reply = get(store);
    EXPECT_TRUE(reply.ok && reply.value == test_secret()) << "the entry was not found by its names";
}

// The entry begins with another label and writer, yet setting must overwrite it and not add a
// second one under the same names.
TEST_F(KeyringStore, SettingAnEntryAnotherToolStoredReplacesItsValue) {
    SecretValue* value = secret_value_new("stored elsewhere", -1, "text/plain");
    store_directly(value);
    secret_value_unref(value);
    ASSERT_TRUE(set(store, test_secret()).ok);
    const Reply reply = get(store);
    EXPECT_TRUE(reply.ok && reply.value == test_secret()) << "the replaced secret was not read back";
    EXPECT_EQ(count_items().all, 1) << "the names must still name one entry";
}

TEST_F(KeyringStore, ASecretHoldingANulCharacterComesBackWhole) {
    // The length is given because a string built from the bare literal would stop at the zero: 6
    // characters, the zero and 5 more make 12.
    const std::string value("before\0after", 12);
    ASSERT_TRUE(set(store, value).ok);
    const Reply reply = get(store);
    ASSERT_TRUE(reply.ok && reply.value.is_string());
    EXPECT_EQ(reply.value.get<std::string>().size(), value.size());
    EXPECT_TRUE(reply.value == value);
}

TEST_F(KeyringStore, ASecretThatIsNotTextIsAStoreError) {
    // The byte 0xff never occurs in valid UTF-8, so this cannot become a JSON string. The zero
    // inside is why the size is passed explicitly below.
    const char bytes[] = {'\xff', '\xfe', '\0', '\x01'};
    SecretValue* value = secret_value_new(bytes, sizeof bytes, "application/octet-stream");
    store_directly(value);
    secret_value_unref(value);
    const Reply reply = get(store);
    EXPECT_TRUE(is_store_error(reply)) << reply.value.dump();
}

// Does not use the fixture, whose clean-up would run against the keyring this test leaves locked.
// The secret is stored first, while the keyring is open, so that a null answer later would plainly
// be wrong.
TEST(LockedKeyring, IsNeverTakenForAnEmptyOne) {
    SecretServiceStore store(3s);
    ASSERT_TRUE(set(store, test_secret()).ok);

    GError* error = nullptr;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
    ASSERT_TRUE(service) << (error ? error->message : "");
    SecretCollection* login =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
    ASSERT_TRUE(login) << (error ? error->message : "no default collection");
    GList* objects = g_list_append(nullptr, login);
    // The call returns how many objects it locked. Going on with zero would test an open keyring.
    ASSERT_GE(secret_service_lock_sync(service, objects, nullptr, nullptr, &error), 1)
        << (error ? error->message : "nothing was locked");
    // The list merely borrowed the collection, so its links are freed here and the collection is
    // released separately.
    g_list_free(objects);
    g_object_unref(login);
    g_object_unref(service);

    // Reading reports the store as unavailable, while removing and setting report a store error. A
    // null here would make a locked keyring look like a signed-out one.
    const Reply read = get(store);
    EXPECT_TRUE(is_unavailable(read)) << "secure_get on a locked keyring answered " << (read.ok ? "a value" : read.value.dump());
    const Reply removed = remove(store);
    EXPECT_TRUE(is_store_error(removed)) << "secure_remove on a locked keyring answered " << removed.value.dump();
    const Reply replaced = set(store, test_secret() + "-2");
    EXPECT_TRUE(is_store_error(replaced)) << "secure_set on a locked keyring answered " << replaced.value.dump();

    // Confirms that the failed removal and replacement neither deleted the entry nor added
    // another, and that nothing unlocked it.
    const ItemCount items = count_items();
    EXPECT_EQ(items.all, 1) << "the locked entry must still be there";
    EXPECT_EQ(items.locked, 1);
}

// Needs a service that accepts calls and never answers. The short deadline keeps the waits brief.
// The second call in each line belongs to the failure message and runs only when the check fails.
TEST(SilentService, EveryCommandGivesUpAtTheDeadline) {
    SecretServiceStore store(500ms);
    EXPECT_TRUE(is_unavailable(get(store))) << get(store).value.dump();
    EXPECT_TRUE(is_unavailable(set(store, test_secret()))) << set(store, "x").value.dump();
    EXPECT_TRUE(is_unavailable(remove(store))) << remove(store).value.dump();
}

// With no bus to reach, the commands must give the same answer as with a silent service, so
// callers need to handle one case.
TEST(NoSessionBus, EveryCommandReportsTheStoreUnavailable) {
    SecretServiceStore store(3s);
    EXPECT_TRUE(is_unavailable(get(store))) << get(store).value.dump();
    EXPECT_TRUE(is_unavailable(set(store, test_secret()))) << set(store, "x").value.dump();
    EXPECT_TRUE(is_unavailable(remove(store))) << remove(store).value.dump();
}

}  // namespace
}  // namespace ondaro
