/*
 * Reads single named parameters from the page's JSON. The readers look a name up through field and
 * check the value's type before converting it, so a mismatch gives the empty result instead of an
 * exception.
 */
#include "views/view_params.h"

#include <cstdint>

namespace ondaro {
namespace {

// The pointer refers into params and lasts no longer than it does. Params that are not an object,
// JSON null included, hold no fields.
const ViewParams* field(const ViewParams& params, std::string_view name) {
  if (!params.is_object()) return nullptr;
  const auto found = params.find(name);
  return found == params.end() ? nullptr : &*found;
}

}  // namespace

std::string textParam(const ViewParams& params, std::string_view name) {
  const ViewParams* value = field(params, name);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}

bool flagParam(const ViewParams& params, std::string_view name) {
  const ViewParams* value = field(params, name);
  return value && value->is_boolean() && value->get<bool>();
}

std::optional<std::size_t> countParam(const ViewParams& params, std::string_view name) {
  const ViewParams* value = field(params, name);
  return value ? countValue(*value) : std::nullopt;
}

std::optional<std::size_t> countValue(const ViewParams& value) {
  // 3 passes, while 3.0, "3" and -1 give nothing. The type test must come first, as get throws on
  // a text.
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0) return std::nullopt;
  return static_cast<std::size_t>(value.get<std::int64_t>());
}

std::vector<std::string> textsParam(const ViewParams& params, std::string_view name) {
  std::vector<std::string> texts;
  const ViewParams* value = field(params, name);
  if (!value || !value->is_array()) return texts;
  for (const auto& item : *value) {
    if (item.is_string()) texts.push_back(item.get<std::string>());
  }
  return texts;
}

}  // namespace ondaro
