/*
 * Turns a failed model run into the text a developer reads in the test output. The report takes
 * the pupil and the step count from the original run, and the seed, trace and differences from the
 * shrunk one. The differing fields choose which of the model's accounts is named, and the origin
 * decides whether a replay row is offered. Tests in model_replay_test.cpp search this text, so
 * they depend on its wording.
 */
#include "failure_report.h"

#include <algorithm>
#include <string_view>

#include "texts.h"

namespace windows::model_testing {
namespace {

// The question text field also carries the grade, so its name alone is not enough. The prefix on
// either side decides: a grade expected where an empty text is shown still counts.
bool showsAGrade(const Difference& d) {
    const std::string_view prefix = quiz::texts::gradePrefix;
    return d.field == "question text" && (d.expected.find(prefix) != std::string::npos ||
                                          d.shown.find(prefix) != std::string::npos);
}

// Which of the tests' own accounts of the program's rules predicted the
// differing fields: the one to bring up to date after a deliberate change.
std::string accountsOf(const std::vector<Difference>& differences) {
    const bool grade = std::any_of(differences.begin(), differences.end(), showsAGrade);
    // Both flags can hold at once, and then both accounts are named, joined by "; ". An empty list
    // sets neither.
    const bool other = !std::all_of(differences.begin(), differences.end(), showsAGrade);
    std::string accounts;
    if (grade) {
        accounts += "the grade bands in tests/support/exact_grade.h (exactGrade, the tests' own "
                    "account of quiz/grade.cpp)";
    }
    if (other) {
        accounts += std::string(grade ? "; " : "") +
                    "what each press does and what the windows show in "
                    "tests/model/reference_model.cpp (pressStart, pressCheck, pressNext, "
                    "pressExit, the windows' openings and closings, and mainWindow)";
    }
    return accounts;
}

// Follows the field order of ReplayCase: seed 7 gives "seed_7", 7u, then the steps, so codeOf has
// to return text that compiles as a Step.
std::string replayRow(const RunResult& shrunk) {
    std::string row =
        "  {\"seed_" + std::to_string(shrunk.seed) + "\", " + std::to_string(shrunk.seed) + "u, {";
    for (std::size_t i = 0; i < shrunk.steps.size(); ++i) {
        row += (i == 0 ? "" : ", ") + codeOf(shrunk.steps[i]);
    }
    // The empty braces are the row's milestones: once pasted, it asks only for agreement.
    return row + "}, {}},\n";
}

} // namespace

std::string report(const RunResult& original, const RunResult& shrunk, Origin origin) {
    std::string text = "The window and the model disagree. Seed " + std::to_string(shrunk.seed);
    text += original.pupil.empty() ? std::string() : " (" + original.pupil + ")";
    text += ": " + std::to_string(original.steps.size()) + " steps, shrunk to " +
            std::to_string(shrunk.steps.size()) + ".\n";
    for (std::size_t i = 0; i < shrunk.trace.size(); ++i) {
        text += "  " + std::to_string(i + 1) + ". " + shrunk.trace[i].description;
        for (const std::string& notice : shrunk.trace[i].notices) {
            text += "  -> notice " + quoted(notice);
        }
        text += "\n";
    }
    text += shrunk.steps.empty() ? "Before the first step:\n"
                                 : "After step " + std::to_string(shrunk.steps.size()) + ":\n";
    for (const Difference& d : shrunk.differences) {
        text += "  " + d.field + ": expected " + d.expected + ", shown " + d.shown + "\n";
    }
    text += "If the window is right because a rule was changed on purpose, change the model's "
            "own account of it: " +
            accountsOf(shrunk.differences) + ".\n";
    if (origin == Origin::ReplayRow) {
        return text + "If the window is wrong, fix it: this row of "
                      "tests/model/model_replay_test.cpp then passes as it stands.\n";
    }
    // The literals join to "add this row", which ReportOfAChangedRule expects here and forbids in
    // a replay row's report.
    return text +
           "If the window is wrong, fix it, then keep the sequence as a test: add this "
           "row to the table in tests/model/model_replay_test.cpp:\n" +
           replayRow(shrunk);
}

} // namespace windows::model_testing
