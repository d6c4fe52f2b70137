#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "fake_view.h"
#include "texts.h"

namespace quiz::testing {
namespace {

// An answer made from the right answer of the case's bank row, so that a
// row's new answer changes no case: each case keeps the mistake it makes.
using AnswerFrom = std::string (*)(const std::string& right);

struct AnswerCase {
    const char* name;
    int bankNumber;
    AnswerFrom answer;
    bool counted; // false: refused with a notice, nothing counted
    bool right;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerJudging : public ::testing::TestWithParam<AnswerCase> {};

// The question on show is the case's bank number; the answer is judged once.
TEST_P(AnswerJudging, IsExactCharacterForCharacter) {
    const AnswerCase& c = GetParam();
    RecordedRun r({drawFor(c.bankNumber)});
    r.startAndReach(1);
    const std::string answer = c.answer(std::string(findQuestion(c.bankNumber)->expectedAnswer));
    r.answer(answer);
    if (!c.counted) {
        EXPECT_EQ(r.view.calls,
                  std::vector<std::string>{"showNotice(" + std::string(texts::enterAnswer) + ")"});
        EXPECT_EQ(r.run->state().checkCount, 0);
        return;
    }
    ASSERT_FALSE(r.view.calls.empty());
    EXPECT_EQ(r.view.calls.back(), "setErrorCount(" + std::string(c.right ? "0" : "1") + ")");
    EXPECT_EQ(r.view.calls[r.view.calls.size() - 2],
              "setVerdict(" + std::string(c.right ? texts::right : texts::wrong) + ")")
        << answer;
}

// The right answer with its first character of one kind replaced.
std::string replacedFirst(std::string answer, char from, const std::string& to) {
    const auto at = answer.find(from);
    return at == std::string::npos ? answer : answer.replace(at, 1, to);
}

std::string lowerCase(const std::string& right) {
    std::string answer = right;
    for (char& c : answer) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return answer;
}

// The rows are picked for what their answers hold: 1 a whole number, 39 a
// fraction ending in zeros, 18, 27 and 30 the letters C, D and E, 3 the same
// numeral as 18 in another conversion.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerJudging,
    ::testing::Values(
        AnswerCase{"right", 1, [](const std::string& a) { return a; }, true, true},
        AnswerCase{"right_with_fraction_and_zeros", 39, [](const std::string& a) { return a; },
                   true, true},
        AnswerCase{"empty", 1, [](const std::string&) { return std::string(); }, false, false},
        AnswerCase{"spaces_only", 1, [](const std::string&) { return std::string("   "); }, true,
                   false},
        AnswerCase{"leading_space", 1, [](const std::string& a) { return " " + a; }, true, false},
        AnswerCase{"trailing_space", 1, [](const std::string& a) { return a + " "; }, true, false},
        AnswerCase{"trailing_zeros_dropped", 39,
                   [](const std::string& a) { return a.substr(0, a.find_last_not_of('0') + 1); },
                   true, false},
        AnswerCase{"leading_zeros_added", 34, [](const std::string& a) { return "00" + a; }, true,
                   false},
        AnswerCase{"lower_case", 18, lowerCase, true, false},
        AnswerCase{"cyrillic_es", 30,
                   [](const std::string& a) { return replacedFirst(a, 'C', "С"); }, true, false},
        AnswerCase{"cyrillic_ie", 27,
                   [](const std::string& a) { return replacedFirst(a, 'E', "Е"); }, true, false},
        AnswerCase{"full_stop_for_comma", 8,
                   [](const std::string& a) { return replacedFirst(a, ',', "."); }, true, false},
        AnswerCase{"one_megabyte", 1, [](const std::string&) { return std::string(1 << 20, '1'); },
                   true, false},
        AnswerCase{"control_characters", 1,
                   [](const std::string& a) {
                       return a.substr(0, 1) + '\t' + a.substr(1) + "\n\r" + std::string(1, '\0');
                   },
                   true, false},
        AnswerCase{"nul_after_answer", 1, [](const std::string& a) { return a + '\0'; }, true,
                   false},
        AnswerCase{"invalid_utf8", 1, [](const std::string& a) { return "\xff\xfe" + a + "\xc3"; },
                   true, false},
        AnswerCase{"same_numeral_other_kind", 18,
                   [](const std::string&) { return std::string(findQuestion(3)->expectedAnswer); },
                   true, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quiz::testing
