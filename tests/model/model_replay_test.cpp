#include <gtest/gtest.h>

#include <ostream>

#include <QLabel>

#include "failure_report.h"
#include "forms/form1.h"
#include "sequence_runner.h"
#include "texts.h"
#include "window_driving.h"

namespace windows::model_testing {
namespace {

using testing::findControl;
namespace role = form1_design::role;

// A pupil who answers every question right, checks it and goes on to the
// last one, presses Space there and takes the grade.
Sequence allRightToTheGrade() {
    Sequence steps{{Action::ClickStart}};
    for (int position = 1; position < ReferenceModel::lastPosition; ++position) {
        steps.insert(steps.end(), {{Action::TypeAnswer, 0u, AnswerKind::Right},
                                   {Action::ClickCheck},
                                   {Action::ClickNext}});
    }
    steps.insert(steps.end(), {{Action::TypeAnswer, 0u, AnswerKind::Right},
                               {Action::ClickCheck},
                               {Action::SpaceOnNext},
                               {Action::ClickExit},
                               {Action::ClickExit}});
    return steps;
}

struct ReplayCase {
    const char* name;
    std::uint64_t seed;
    Sequence steps;
    std::vector<Milestone> reaches; // besides agreeing throughout
};

void PrintTo(const ReplayCase& c, std::ostream* out) {
    *out << c.name;
}

// Sequences kept as tests: a random pupil's failing run reports the row to add here.
const ReplayCase replayCases[] = {
    {"exit_before_the_start_closes_every_window",
     1u,
     {{Action::ClickRules},
      {Action::ClickScratchpad},
      {Action::TypeInScratchpad, 1u},
      {Action::ClickExit}},
     {Milestone::EndedBeforeStart}},
    {"typed_and_pasted_control_characters_vanish",
     2u,
     {{Action::ClickStart},
      {Action::TypeAnswer, 1u, AnswerKind::ControlCharacters},
      {Action::ClickCheck},
      {Action::ClickNext},
      {Action::TypeAnswer, 2u, AnswerKind::ControlCharacters},
      {Action::ClickCheck}},
     {Milestone::RightVerdict}},
    {"a_hundred_kilobytes_pasted_are_an_error",
     3u,
     {{Action::ClickStart}, {Action::TypeAnswer, 1u, AnswerKind::HugePaste}, {Action::ClickCheck}},
     {Milestone::HugeAnswerChecked, Milestone::WrongVerdict}},
    {"the_scratchpad_outlives_the_main_window",
     4u,
     {{Action::ClickScratchpad},
      {Action::TypeInScratchpad, 3u},
      {Action::ClickStart},
      {Action::CloseMainWindow},
      {Action::TypeInScratchpad, 0u},
      {Action::CloseScratchpad}},
     {Milestone::MainWindowClosedFirst}},
    {"all_right_to_the_last_question_and_a_five",
     5u,
     allRightToTheGrade(),
     {Milestone::LastQuestionReached, Milestone::SpaceAtLastQuestion, Milestone::Grade5,
      Milestone::EndedAfterGrade}},
};

class Replays : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replays, WindowAgreesWithTheModelAndGetsThere) {
    const ReplayCase& c = GetParam();
    const RunResult result = replay(c.seed, c.steps);
    ASSERT_FALSE(result.failed()) << report(result, result, Origin::ReplayRow);
    for (const Milestone milestone : c.reaches) {
        Milestones wanted;
        wanted.set(static_cast<std::size_t>(milestone));
        EXPECT_TRUE(result.milestones.test(static_cast<std::size_t>(milestone)))
            << "not reached: " << namesOf(wanted).front();
    }
}

INSTANTIATE_TEST_SUITE_P(Model, Replays, ::testing::ValuesIn(replayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A window that loses the second question's text once it is on show.
void forgetSecondQuestion(Form1& form) {
    if (findControl<QLabel>(form, role::questionNumber)->text() == QStringLiteral("2")) {
        findControl<QLabel>(form, role::questionText)->clear();
    }
}

TEST(ModelHarness, PlantedFaultIsCaughtAndShrunkToTheStepsThatShowIt) {
    RunResult failure;
    for (std::uint64_t seed = 0; seed < 100 && !failure.failed(); ++seed) {
        failure = explore(seed, forgetSecondQuestion);
    }
    ASSERT_TRUE(failure.failed()) << "no random pupil reached the second question";

    const RunResult shrunk = shrink(failure, forgetSecondQuestion);
    const std::string text = report(failure, shrunk, Origin::RandomPupil);
    ASSERT_TRUE(shrunk.failed()) << text;
    EXPECT_EQ(shrunk.differences.front().field, "question text") << text;
    // Start, a non-empty answer, its check, the next question: nothing less shows it.
    std::vector<Action> actions;
    for (const Step& step : shrunk.steps) {
        actions.push_back(step.action);
    }
    ASSERT_EQ(actions.size(), 4u) << text;
    EXPECT_EQ(actions[0], Action::ClickStart) << text;
    EXPECT_EQ(actions[1], Action::TypeAnswer) << text;
    EXPECT_EQ(actions[2], Action::ClickCheck) << text;
    EXPECT_TRUE(actions[3] == Action::ClickNext || actions[3] == Action::SpaceOnNext) << text;
    EXPECT_NE(text.find("Seed " + std::to_string(failure.seed)), std::string::npos) << text;
    EXPECT_FALSE(replay(shrunk.seed, shrunk.steps).failed())
        << "without the planted fault the shrunk sequence must pass";
}

// A window that shows a grade one lower than it has given.
void lowerTheGrade(Form1& form) {
    auto* shown = findControl<QLabel>(form, role::questionText);
    const QString prefix = QString::fromUtf8(quiz::texts::gradePrefix);
    if (shown->text().startsWith(prefix) && !shown->text().endsWith(QLatin1Char('2'))) {
        const int grade = shown->text().mid(prefix.size()).toInt();
        shown->setText(prefix + QString::number(grade - 1));
    }
}

struct PlantedRuleChange {
    const char* name;
    FaultInjection fault;
    Sequence steps;
    const char* account;      // the model's account the report sends the reader to
    const char* otherAccount; // and the one it does not

    friend void PrintTo(const PlantedRuleChange& row, std::ostream* out) { *out << row.name; }
};

class ReportOfAChangedRule : public ::testing::TestWithParam<PlantedRuleChange> {};

// A planted fault stands for a rule changed on purpose in the program: the
// report names the model's account that predicted the differing field, and
// offers a replay row only for a sequence that is not one already.
TEST_P(ReportOfAChangedRule, NamesTheModelsAccountOfTheRule) {
    const PlantedRuleChange& c = GetParam();
    const RunResult failure = replay(7u, c.steps, c.fault);
    ASSERT_TRUE(failure.failed()) << "the planted fault went unseen";
    const std::string drawn = report(failure, failure, Origin::RandomPupil);
    EXPECT_NE(drawn.find(c.account), std::string::npos) << "not named: " << c.account << "\n"
                                                        << drawn;
    EXPECT_EQ(drawn.find(c.otherAccount), std::string::npos)
        << "named, though it has no part: " << c.otherAccount << "\n"
        << drawn;
    EXPECT_NE(drawn.find("add this row"), std::string::npos) << drawn;
    const std::string kept = report(failure, failure, Origin::ReplayRow);
    EXPECT_NE(kept.find(c.account), std::string::npos) << "not named: " << c.account << "\n"
                                                       << kept;
    EXPECT_EQ(kept.find("add this row"), std::string::npos)
        << "a row of the replay table offered as a row to add:\n"
        << kept;
}

INSTANTIATE_TEST_SUITE_P(
    Model, ReportOfAChangedRule,
    ::testing::Values(PlantedRuleChange{"a_press_shows_other_text",
                                        forgetSecondQuestion,
                                        {{Action::ClickStart},
                                         {Action::TypeAnswer, 0u, AnswerKind::Right},
                                         {Action::ClickCheck},
                                         {Action::ClickNext}},
                                        "tests/model/reference_model.cpp",
                                        "tests/support/exact_grade.h"},
                      PlantedRuleChange{"a_grade_band_moved", lowerTheGrade, allRightToTheGrade(),
                                        "tests/support/exact_grade.h",
                                        "tests/model/reference_model.cpp"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace windows::model_testing
