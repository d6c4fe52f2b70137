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
    // Appended, not "(" + std::string&&: GCC 12 warns of a memcpy overlap
    // that cannot happen there (-Wrestrict, GCC bug 105329; gone in GCC 13).
    std::string shown = "(";
    shown.append(std::to_string(value.x)).append(", ").append(std::to_string(value.y));
    return shown.append(")");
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
    c.field("question text", e.questionText, s.questionText);
    c.field("verdict", e.verdict, s.verdict);
    c.field("error count", e.errorCount, s.errorCount);
    c.field("question number", e.position, s.position);
    c.field("correction notice", e.correctionNotice, s.correctionNotice);
    c.field("minutes", e.minutes, s.minutes);
    c.field("seconds", e.seconds, s.seconds);
    c.field("answer", e.answer, s.answer);
    c.field("answer box shown", e.answerShown, s.answerShown);
    c.field("start button shown", e.startShown, s.startShown);
    c.field("check button shown", e.checkShown, s.checkShown);
    c.field("next button shown", e.nextShown, s.nextShown);
    c.field("capital-digits hint shown", e.capitalDigitsHintShown, s.capitalDigitsHintShown);
    c.field("keep-zeros hint shown", e.keepZerosHintShown, s.keepZerosHintShown);
    c.field("check button position", e.checkAt, s.checkAt);
    c.field("next button position", e.nextAt, s.nextAt);
    c.field("question text position", e.questionTextAt, s.questionTextAt);
    c.field("capital-digits hint position", e.capitalDigitsHintAt, s.capitalDigitsHintAt);
    c.field("keep-zeros hint position", e.keepZerosHintAt, s.keepZerosHintAt);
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
