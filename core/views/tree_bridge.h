#pragma once

#include <nlohmann/json.hpp>

#include "views/json_writer.h"

namespace ondaro {

// Between a view written as a tree of values and one written straight out as text:
// the tree written as one value, and a written value read back as a tree.
inline void writeTree(JsonWriter& out, const nlohmann::json& tree) { out.raw(tree.dump()); }

template <typename Write>
nlohmann::json treeOf(Write&& write) {
  JsonWriter out;
  write(out);
  return nlohmann::json::parse(out.text());
}

}  // namespace ondaro
