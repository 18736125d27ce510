/*
 * Keeps credentials in the desktop's Secret Service through libsecret, looked up by service and
 * account. SecretServiceStore::open connects and gives back an entry, whose read, write and erase
 * each start with search() and then act on what it found. Asynchronous calls are made to block by
 * giving them GLibDeadline::finished and then calling wait(), so one must be finished before the
 * next begins. A single deadline runs from the opening on, and failures come back as a StoreStatus
 * with a text.
 */
#include "secret_service_store.h"

#include "../app_config.h"
#include "glib_deadline.h"

#include <libsecret/secret.h>

#include <cstring>
#include <optional>
#include <string>

namespace ondaro {
namespace {

// Entries are matched on service and account alone, whichever tool stored them.
const SecretSchema* credential_schema() {
    // Built once, on the first call, and kept until the program ends.
    static const SecretSchema* schema = secret_schema_new(
        "com.vandelt.ondaro.Credential", SECRET_SCHEMA_DONT_MATCH_NAME, "service",
        SECRET_SCHEMA_ATTRIBUTE_STRING, "account", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
    return schema;
}

constexpr const char* kTimedOut = "the credential store did not answer in time";
constexpr const char* kLocked = "the keyring holding the entry is locked";

std::string description(const GError* error) {
    std::string text = error->message;
    if (g_dbus_error_is_remote_error(error)) {
        // Stripping changes the error in place, so it is done on a copy.
        // `GDBus.Error:org.example.Failed: no access` becomes `no access`.
        GError* copy = g_error_copy(error);
        g_dbus_error_strip_remote_error(copy);
        text = copy->message;
        g_error_free(copy);
    }
    return text;
}

// Failures of the bus or of the service itself mean the store is unusable; the service's
// own refusals are refusals, except a locked keyring, which leaves no usable storage.
StoreAnswer answer_for(GError* error, const GLibDeadline& deadline) {
    StoreAnswer answer;
    // Asked first, because the expired timer cancels the call, and the cancellation error would
    // otherwise come out as no_storage.
    if (deadline.passed()) {
        answer = {StoreStatus::timed_out, kTimedOut};
    } else if (error->domain == SECRET_ERROR && error->code != SECRET_ERROR_IS_LOCKED) {
        answer = {StoreStatus::refused, description(error)};
    } else {
        answer = {StoreStatus::no_storage, description(error)};
    }
    // The error belongs to this function from the call on, so callers neither use nor free it
    // afterwards.
    g_error_free(error);
    return answer;
}

// Whether the bytes are UTF-8 text. U+0000 is text too, though GLib's check stops at it.
bool is_text(const gchar* bytes, gsize length) {
    const gchar* end = bytes + length;
    // Checks the pieces between zero bytes one by one. For the three bytes a, U+0000, b it tests
    // `a`, then `b`, and then steps past the end. With `<=` an empty last piece is visited too, so
    // empty input passes as text after one round.
    for (const gchar* piece = bytes; piece <= end;) {
        const gchar* nul = static_cast<const gchar*>(memchr(piece, '\0', static_cast<std::size_t>(end - piece)));
        const gchar* stop = nul ? nul : end;
        if (!g_utf8_validate_len(piece, static_cast<gsize>(stop - piece), nullptr)) return false;
        piece = stop + 1;
    }
    return true;
}

// Owns the list and a reference to each item, and frees them on leaving the scope, also when the
// list is empty. Pass it by reference: a copy would free the same items again.
struct ItemList {
    GList* items = nullptr;
    ~ItemList() { g_list_free_full(items, g_object_unref); }
    bool any_locked() const {
        for (GList* node = items; node; node = node->next) {
            if (secret_item_get_locked(SECRET_ITEM(node->data))) return true;
        }
        return false;
    }
};

// One service and account on an open connection. Its calls block, and the deadline started by
// open() covers them all together: once it has passed, the cancellable stays cancelled for later
// calls.
class SecretServiceEntry final : public CredentialEntry {
public:
    // Takes over the caller's reference to `service`, which the destructor releases.
    SecretServiceEntry(std::unique_ptr<GLibDeadline> deadline, SecretService* service,
                       std::string_view service_name, std::string_view account)
        : deadline_(std::move(deadline)),
          service_(service),
          label_(std::string(kApp.product_name) + " — " + std::string(account)),
          attributes_(secret_attributes_build(credential_schema(), "service",
                                              std::string(service_name).c_str(), "account",
                                              std::string(account).c_str(), nullptr)) {}

    ~SecretServiceEntry() override {
        g_hash_table_unref(attributes_);
        g_object_unref(service_);
    }

    StoreAnswer read() override {
        ItemList found;
        // The secrets are loaded along with the search, so reading one needs no further call to
        // wait for.
        if (auto failure = search(SECRET_SEARCH_LOAD_SECRETS, found)) return *failure;
        if (!found.items) return {StoreStatus::no_entry, {}};
        // Locked comes before the count: for two matches with one of them locked, the answer is
        // no_storage and not refused.
        if (found.any_locked()) return {StoreStatus::no_storage, kLocked};
        if (found.items->next) return {StoreStatus::refused, "several entries match"};

        // This is a reference of our own; the text is copied into the answer before it is given
        // up.
        SecretValue* value = secret_item_get_secret(SECRET_ITEM(found.items->data));
        if (!value) return {StoreStatus::refused, "the secret could not be read"};
        // Read at its full length: a text may hold U+0000, where a C string would end.
        gsize length = 0;
        const gchar* bytes = secret_value_get(value, &length);
        StoreAnswer answer = bytes && is_text(bytes, length)
                                 ? StoreAnswer{StoreStatus::done, std::string(bytes, length)}
                                 : StoreAnswer{StoreStatus::refused, "the stored secret is not text"};
        secret_value_unref(value);
        return answer;
    }

    // The entry takes the new value in place, whichever tool stored it, so that its names
    // keep naming one entry; with none, or several, it is stored anew as the only one.
    StoreAnswer write(std::string_view secret) override {
        ItemList found;
        if (auto failure = search(SECRET_SEARCH_NONE, found)) return *failure;
        if (found.any_locked()) return {StoreStatus::no_storage, kLocked};
        // The size is passed because the secret may contain zero bytes and its view need not end
        // in one.
        SecretValue* value = secret_value_new(secret.data(), static_cast<gssize>(secret.size()),
                                              "text/plain");
        // One match is replaced. With none, store_alone has nothing to delete and just stores;
        // with three, it deletes three and stores one.
        const StoreAnswer answer = found.items && !found.items->next
                                       ? replace(SECRET_ITEM(found.items->data), value)
                                       : store_alone(found, value);
        secret_value_unref(value);
        return answer;
    }

    StoreAnswer erase() override {
        ItemList found;
        if (auto failure = search(SECRET_SEARCH_NONE, found)) return *failure;
        if (!found.items) return {StoreStatus::no_entry, {}};
        if (found.any_locked()) return {StoreStatus::no_storage, kLocked};
        // All matches go, where read() would refuse to choose between them.
        return delete_all(found);
    }

private:
    StoreAnswer replace(SecretItem* item, SecretValue* value) {
        // The caller's ItemList holds the item, so it is still there when the call finishes.
        secret_item_set_secret(item, value, deadline_->cancellable(), &GLibDeadline::finished,
                               deadline_.get());
        GError* error = nullptr;
        GAsyncResult* result = deadline_->wait();
        secret_item_set_secret_finish(item, result, &error);
        g_object_unref(result);
        if (error) return answer_for(error, *deadline_);
        return {StoreStatus::done, {}};
    }

    StoreAnswer store_alone(const ItemList& found, SecretValue* value) {
        // Old entries go first, so that the new one ends up alone. If a deletion fails, its answer
        // is returned and nothing is stored.
        if (const StoreAnswer removed = delete_all(found); removed.status != StoreStatus::done) return removed;
        secret_service_store(service_, credential_schema(), attributes_, SECRET_COLLECTION_DEFAULT,
                             label_.c_str(), value, deadline_->cancellable(), &GLibDeadline::finished,
                             deadline_.get());
        GError* error = nullptr;
        GAsyncResult* result = deadline_->wait();
        secret_service_store_finish(service_, result, &error);
        g_object_unref(result);
        if (error) return answer_for(error, *deadline_);
        return {StoreStatus::done, {}};
    }

    StoreAnswer delete_all(const ItemList& found) {
        // One deletion at a time, since the deadline holds a single result. The first failure ends
        // the loop with the earlier items already deleted; an empty list counts as done.
        for (GList* node = found.items; node; node = node->next) {
            secret_item_delete(SECRET_ITEM(node->data), deadline_->cancellable(),
                               &GLibDeadline::finished, deadline_.get());
            GError* error = nullptr;
            GAsyncResult* result = deadline_->wait();
            secret_item_delete_finish(SECRET_ITEM(node->data), result, &error);
            g_object_unref(result);
            if (error) return answer_for(error, *deadline_);
        }
        return {StoreStatus::done, {}};
    }

    // Every matching item, locked ones included, so that a locked keyring is never taken
    // for an empty one.
    std::optional<StoreAnswer> search(SecretSearchFlags extra, ItemList& found) {
        // Without SECRET_SEARCH_ALL a single match would come back, and duplicates would go
        // unseen. No unlocking is asked for, so a locked item is found but stays locked.
        const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | extra);
        secret_service_search(service_, credential_schema(), attributes_, flags,
                              deadline_->cancellable(), &GLibDeadline::finished, deadline_.get());
        GError* error = nullptr;
        GAsyncResult* result = deadline_->wait();
        found.items = secret_service_search_finish(service_, result, &error);
        g_object_unref(result);
        if (error) return answer_for(error, *deadline_);
        // No answer means that the search itself worked; `found` may still be empty, which the
        // callers test.
        return std::nullopt;
    }

    std::unique_ptr<GLibDeadline> deadline_;  // first in, last out: it outlives every proxy below
    SecretService* service_;
    std::string label_;
    GHashTable* attributes_;
};

}  // namespace

std::unique_ptr<CredentialEntry> SecretServiceStore::open(std::string_view service,
                                                          std::string_view account,
                                                          StoreAnswer& failure) {
    // Made before the connection, so that its context is already the thread's default when the
    // proxies are created. The store's deadline_ is the limit for the whole entry, not for one
    // call.
    auto deadline = std::make_unique<GLibDeadline>(deadline_);
    secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION,
                        deadline->cancellable(), &GLibDeadline::finished, deadline.get());
    GError* error = nullptr;
    GAsyncResult* result = deadline->wait();
    SecretService* secret_service = secret_service_open_finish(result, &error);
    g_object_unref(result);
    // `failure` is written only on this path; when an entry is returned it stays as it was.
    if (!secret_service) {
        failure = deadline->passed() ? StoreAnswer{StoreStatus::timed_out, kTimedOut}
                                     : StoreAnswer{StoreStatus::no_storage, description(error)};
        g_clear_error(&error);
        return nullptr;
    }
    // The deadline moves into the entry with its timer already started, so time spent on opening
    // counts against the entry's own calls.
    return std::make_unique<SecretServiceEntry>(std::move(deadline), secret_service, service, account);
}

}  // namespace ondaro
