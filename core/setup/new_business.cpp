/*
 * Checks what a new owner typed, then turns it into dataset text by filling an otherwise default
 * state and handing it to the dataset writer. The refusal check must come first, since the text
 * builder looks the line up again without testing for null.
 */
#include "setup/new_business.h"

#include "export/dataset_text.h"
#include "format/code_points.h"

namespace ondaro {

// The first problem found is the one reported, in the order business name, owner's name, line.
std::optional<std::string> newBusinessRefusal(const NewBusinessFields& fields) {
  if (isBlankTyped(fields.name)) return std::string("Can't create — the business name is blank.");
  if (isBlankTyped(fields.ownerName)) return std::string("Can't create — your name is blank.");
  if (!firstLineNamed(fields.line)) return std::string("Can't create — choose a first stage line.");
  return std::nullopt;
}

std::string newBusinessDatasetText(const NewBusinessFields& fields) {
  const FirstLine& line = *firstLineNamed(fields.line);
  AppState state;
  state.business = Business{std::string(trimmed(fields.name)), std::string(trimmed(fields.ownerName)),
                            std::string(trimmed(fields.city))};
  state.stages = List<Stage>(line.stages);
  state.teams = List<Team>(line.teams);
  // A channel is tied to its team by id and starts with no messages. The basic line has no teams,
  // so it gets no channels.
  std::vector<Channel> channels;
  for (const Team& team : line.teams) channels.push_back(Channel{team.id, {}});
  state.channels = List<Channel>(std::move(channels));
  return datasetText(state);
}

}  // namespace ondaro
