#include "program_view.h"

#include "step.h"

namespace windows::model_testing {
namespace {

std::string text(const std::string& value) {
    return quoted(value);
}
std::string text(bool value) {
    return value ? "yes" : "no";
}
std::string text(int value) {
    return std::to_string(value);
}
std::string text(const Point& value) {
    return "(" + std::to_string(value.x) + ", " + std::to_string(value.y) + ")";
}
std::string text(const std::vector<std::string>& values) {
    std::string joined = "[";
    for (const auto& value : values) {
        joined += (joined.size() > 1 ? ", " : "") + quoted(value);
    }
    return joined + "]";
}

class Comparison {
public:
    template <typename Value>
    void field(const char* name, const Value& expected, const Value& shown) {
        if (!(expected == shown)) {
            found.push_back({name, text(expected), text(shown)});
        }
    }

    std::vector<Difference> found;
};

void compareMainWindows(Comparison& c, const MainWindowView& e, const MainWindowView& s) {
    c.field("Label1 text", e.questionText, s.questionText);
    c.field("Label2 text", e.verdict, s.verdict);
    c.field("Label4 text", e.errorCount, s.errorCount);
    c.field("Label6 text", e.position, s.position);
    c.field("Label7 text", e.correctionNotice, s.correctionNotice);
    c.field("Label11 text", e.minutes, s.minutes);
    c.field("Label13 text", e.seconds, s.seconds);
    c.field("Text1 text", e.answer, s.answer);
    c.field("Text1 shown", e.answerShown, s.answerShown);
    c.field("Command1 shown", e.startShown, s.startShown);
    c.field("Command2 shown", e.checkShown, s.checkShown);
    c.field("Command4 shown", e.nextShown, s.nextShown);
    c.field("Label8 shown", e.capitalDigitsHintShown, s.capitalDigitsHintShown);
    c.field("Label10 shown", e.keepZerosHintShown, s.keepZerosHintShown);
    c.field("Command2 position", e.checkAt, s.checkAt);
    c.field("Command4 position", e.nextAt, s.nextAt);
    c.field("Label1 position", e.questionTextAt, s.questionTextAt);
    c.field("Label8 position", e.capitalDigitsHintAt, s.capitalDigitsHintAt);
    c.field("Label10 position", e.keepZerosHintAt, s.keepZerosHintAt);
    c.field("clock running", e.clockRunning, s.clockRunning);
}

} // namespace

std::vector<Difference> differences(const ProgramView& expected, const ProgramView& shown) {
    Comparison c;
    c.field("notices", expected.notices, shown.notices);
    c.field("main window open", expected.main.has_value(), shown.main.has_value());
    if (expected.main && shown.main) {
        compareMainWindows(c, *expected.main, *shown.main);
    }
    c.field("rules windows", expected.rulesWindows, shown.rulesWindows);
    c.field("scratchpad windows", expected.scratchpadWindows, shown.scratchpadWindows);
    if (expected.scratchpadWindows == 1 && shown.scratchpadWindows == 1) {
        c.field("scratchpad text", expected.scratchpadText, shown.scratchpadText);
    }
    c.field("program ended", expected.ended, shown.ended);
    return c.found;
}

} // namespace windows::model_testing
