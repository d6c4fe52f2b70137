#pragma once

#include <optional>
#include <string>
#include <vector>

// What the pupil can see of the program after a step, in plain C++: the model
// predicts it and the real windows are read into it, so the two compare field
// by field.
namespace windows::model_testing {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct MainWindowView {
    std::string questionText; // the question, or the grade
    std::string verdict;
    std::string errorCount;
    std::string position;
    std::string correctionNotice;
    std::string minutes;
    std::string seconds;
    std::string answer;
    bool answerShown = true;
    bool startShown = true;
    bool checkShown = true;
    bool nextShown = true;
    bool capitalDigitsHintShown = false;
    bool keepZerosHintShown = false;
    Point checkAt;
    Point nextAt;
    Point questionTextAt;
    Point capitalDigitsHintAt;
    Point keepZerosHintAt;
    bool clockRunning = true;
};

struct ProgramView {
    std::optional<MainWindowView> main; // none once the main window has closed
    int rulesWindows = 0;
    int scratchpadWindows = 0;
    std::string scratchpadText;       // of the one open scratchpad
    std::vector<std::string> notices; // shown during the step, in order
    bool ended = false;               // no window of the program is left
};

struct Difference {
    std::string field;
    std::string expected;
    std::string shown;
};

std::vector<Difference> differences(const ProgramView& expected, const ProgramView& shown);

} // namespace windows::model_testing
