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
    std::string questionText;            // Label1: the question, or the grade
    std::string verdict;                 // Label2
    std::string errorCount;              // Label4
    std::string position;                // Label6
    std::string correctionNotice;        // Label7
    std::string minutes;                 // Label11
    std::string seconds;                 // Label13
    std::string answer;                  // Text1
    bool answerShown = true;             // Text1
    bool startShown = true;              // Command1
    bool checkShown = true;              // Command2
    bool nextShown = true;               // Command4
    bool capitalDigitsHintShown = false; // Label8
    bool keepZerosHintShown = false;     // Label10
    Point checkAt;                       // Command2
    Point nextAt;                        // Command4
    Point questionTextAt;                // Label1
    Point capitalDigitsHintAt;           // Label8
    Point keepZerosHintAt;               // Label10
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
