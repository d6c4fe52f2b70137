#pragma once

#include <string>

#include "sequence_runner.h"

namespace windows::model_testing {

// Where a failing sequence came from, which decides what its report offers:
// a sequence drawn for a random pupil can be kept as a row of the replay
// table in tests/model/model_replay_test.cpp; a row of it is kept already.
enum class Origin { RandomPupil, ReplayRow };

// The shrunk run as readable steps and its differences, then what to change:
// the model's own account of the rule when the rule was changed on purpose,
// otherwise, for a random pupil's sequence, the row that replays it.
std::string report(const RunResult& original, const RunResult& shrunk, Origin origin);

} // namespace windows::model_testing
