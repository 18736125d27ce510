/*
 * Checks the frames that come from the server and builds the text of those the host sends.
 * read_server_frame looks the frame's type up in kServerFrames and checks the members listed
 * there, so later code can read the required ones without checking again. Optional members still
 * need a look before use.
 */
#include "frames.h"

#include "../base64.h"

#include <algorithm>
#include <iterator>

namespace ondaro {
namespace {

// The order matters: kKindNames is indexed by these values.
enum class Kind { text, whole_number, object, optional_text, optional_whole_number };

struct Member {
    std::string_view name;
    Kind kind;
};

struct FrameType {
    std::string_view type;
    std::initializer_list<Member> members;
};

// A type that is not listed here is refused, and so is a listed type without one of its required
// members. A member the host starts to read belongs here too, or its absence goes unnoticed.
const FrameType kServerFrames[] = {
    {"created",
     {{"business", Kind::text}, {"session", Kind::text}, {"device", Kind::whole_number}, {"person", Kind::text},
      {"seq", Kind::whole_number}}},
    {"welcome",
     {{"business", Kind::text}, {"name", Kind::text}, {"city", Kind::text}, {"device", Kind::whole_number},
      {"person", Kind::text}, {"seq", Kind::whole_number}, {"session", Kind::optional_text},
      {"snapshot", Kind::optional_text}, {"decided", Kind::optional_whole_number}}},
    {"applied",
     {{"seq", Kind::whole_number}, {"by", Kind::text}, {"device", Kind::whole_number}, {"cid", Kind::whole_number},
      {"at", Kind::whole_number}, {"action", Kind::object}}},
    {"refused", {{"cid", Kind::whole_number}, {"text", Kind::optional_text}}},
    {"invited", {{"person", Kind::text}, {"code", Kind::text}, {"expires", Kind::whole_number}}},
    {"revoked", {{"person", Kind::text}}},
    {"error", {{"reason", Kind::text}}},
};

// A number such as 1.0 is not an integer here, and an unsigned one from 2^63 up turns negative in
// the conversion, so both are refused.
bool is_kind(const nlohmann::json& value, Kind kind) {
    switch (kind) {
        case Kind::text:
        case Kind::optional_text: return value.is_string();
        case Kind::whole_number:
        case Kind::optional_whole_number: return value.is_number_integer() && value.get<std::int64_t>() >= 0;
        case Kind::object: return value.is_object();
    }
    return false;
}

constexpr std::string_view kKindNames[] = {"text", "a whole number", "an object", "text", "a whole number"};

bool is_optional(Kind kind) { return kind == Kind::optional_text || kind == Kind::optional_whole_number; }

}  // namespace

std::variant<nlohmann::json, std::string> read_server_frame(std::string_view text) {
    // The `false` turns exceptions off: text that is not JSON gives a discarded value, which is
    // not an object.
    auto frame = nlohmann::json::parse(text, nullptr, false);
    if (!frame.is_object()) return std::string("the server sent a frame that is not a JSON object");
    const auto type = frame.find("type");
    if (type == frame.end() || !type->is_string()) return std::string("the server sent a frame without a type");
    const auto& name = type->get_ref<const std::string&>();
    const auto known = std::find_if(std::begin(kServerFrames), std::end(kServerFrames),
                                    [&](const FrameType& entry) { return entry.type == name; });
    if (known == std::end(kServerFrames)) return "the server sent a frame of an unknown type `" + name + "`";
    for (const auto& member : known->members) {
        const auto value = frame.find(member.name);
        // Absent is fine for an optional member, but a present one must fit: a `welcome` with
        // `"session":null` is refused.
        if (value == frame.end() && is_optional(member.kind)) continue;
        if (value == frame.end() || !is_kind(*value, member.kind)) {
            return "the server sent `" + name + "` without `" + std::string(member.name) + "` as " +
                   std::string(kKindNames[static_cast<int>(member.kind)]);
        }
    }
    return frame;
}

std::string create_frame(std::string_view snapshot, const std::optional<std::string>& dataset) {
    // Base64 text holds nothing that JSON escapes, so it goes between the quotes as it is, while
    // the dataset needs dump.
    std::string frame = R"({"type":"create","snapshot":")" + encode_base64(snapshot) + "\"";
    if (dataset) frame += R"(,"dataset":)" + nlohmann::json(*dataset).dump();
    return frame + "}";
}

std::string join_frame(std::string_view code) {
    return nlohmann::json{{"type", "join"}, {"code", code}}.dump();
}

std::string hello_frame(std::string_view business, std::string_view session, std::int64_t seq) {
    return nlohmann::json{{"type", "hello"}, {"business", business}, {"session", session}, {"seq", seq}}.dump();
}

// The action is JSON text already, so it is joined in as it stands; passed through a JSON string
// it would arrive quoted.
std::string push_frame(const OutboxEntry& push) {
    return R"({"type":"push","cid":)" + std::to_string(push.cid) + R"(,"seq":)" + std::to_string(push.seq) +
           R"(,"action":)" + push.action + "}";
}

std::string person_frame(std::string_view type, std::string_view person) {
    return nlohmann::json{{"type", type}, {"person", person}}.dump();
}

}  // namespace ondaro
