#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "milestones.h"
#include "program_view.h"
#include "pupil_inputs.h"

namespace windows::model_testing {

// The test as the pupil should see it, worked out from how the program is
// meant to behave and not from the program's own test run. Each action does
// nothing when its button or box is out of the pupil's reach.
class ReferenceModel {
public:
    static constexpr int lastPosition = 60;
    using DrawnOrder = std::array<int, lastPosition>;

    // Forgets the notices of the step before.
    void beginStep() { notices_.clear(); }

    void pressStart(const DrawnOrder& order);
    void pressCheck();
    void pressExit();
    void pressNext(bool bySpace);
    void openRules();
    void openScratchpad();
    void typeAnswer(const PupilInput& input);
    void typeInScratchpad(const std::string& text);
    void closeRules();
    void closeScratchpad();
    void closeMainWindow();
    void tick(int count);

    ProgramView expected() const;

    bool mainWindowOpen() const { return mainOpen_; }
    bool started() const { return started_; }
    bool resultsShown() const { return results_; }
    bool questionChecked() const { return checked_; }
    int position() const { return position_; }
    bool rulesOpen() const { return rulesOpen_; }
    bool scratchpadOpen() const { return scratchpadOpen_; }
    bool programOver() const { return ended_ || (!mainOpen_ && !rulesOpen_ && !scratchpadOpen_); }
    const std::string& answer() const { return answer_; }
    // Before the start, the answer to bank question 1.
    std::string rightAnswerOnShow() const;
    const Milestones& milestones() const { return milestones_; }

private:
    enum class Hint { None, CapitalDigits, KeepZeros };

    static Hint hintOf(int bankNumber);
    int bankNumberOnShow() const;
    MainWindowView mainWindow() const;
    void showQuestion(int position);
    void showResults();
    void endProgram();
    void notice(std::string_view text);
    void reach(Milestone milestone);

    bool mainOpen_ = true;
    bool ended_ = false;
    bool started_ = false;
    bool results_ = false;
    bool checked_ = false;
    bool errorsShown_ = false;
    bool nextMovedAway_ = false;
    bool clockRunning_ = true;
    bool rulesOpen_ = false;
    bool scratchpadOpen_ = false;
    int position_ = 0;
    int errors_ = 0;
    int exitPresses_ = 0;
    int grade_ = 0;
    int seconds_ = 0;
    Hint hint_ = Hint::None;
    DrawnOrder order_{};
    std::string answer_;
    std::string verdict_;
    std::string scratchpadText_;
    std::vector<std::string> notices_;
    Milestones milestones_;
};

} // namespace windows::model_testing
