#pragma once

#include <string>

#include "local_clock.h"
#include "view_fixture.h"

namespace ondaro::viewing {

// An order of the kulfi sample's shape: `due` as the dataset writes a local time
// ("2026-03-12T09:00"), the owner having had the last word unless `lastWord` names
// someone else.
inline Json homeOrder(const std::string& id, const std::string& stageId, const std::string& due,
                      const std::string& lastWord = "Meera") {
  return {{"id", id},
          {"clientId", "c-hotel"},
          {"title", "Kulfi for " + id},
          {"valuePaise", 100000},
          {"stageId", stageId},
          {"due", due},
          {"createdAt", "2026-03-01T10:00"},
          {"payments", Json::array()},
          {"messages", Json::array({{{"kind", "text"}, {"author", lastWord}, {"at", "2026-03-01T10:00"}, {"text", "ok"}}})}};
}

// The kulfi sample holding only the given orders and no requests.
inline Json businessWith(Json orders) {
  Json dataset = sampleJson("kulfi");
  dataset["orders"] = std::move(orders);
  dataset["requests"] = Json::array();
  return dataset;
}

}  // namespace ondaro::viewing
