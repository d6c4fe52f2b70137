#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "fake_view.h"

namespace quiz::testing {
namespace {

struct AnswerCase {
    const char* name;
    int bankNumber;
    std::string answer;
    const char* verdict; // empty: refused with a notice, nothing counted
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }
};

class AnswerJudging : public ::testing::TestWithParam<AnswerCase> {};

// The question on show is the case's bank number; the answer is judged once.
TEST_P(AnswerJudging, IsExactCharacterForCharacter) {
    RecordedRun r({drawFor(GetParam().bankNumber)});
    r.startAndReach(1);
    r.answer(GetParam().answer);
    const std::string verdict = GetParam().verdict;
    if (verdict.empty()) {
        EXPECT_EQ(r.view.calls, std::vector<std::string>{"showNotice(Введите ответ    )"});
        EXPECT_EQ(r.run->state().checkCount, 0);
        return;
    }
    ASSERT_FALSE(r.view.calls.empty());
    EXPECT_EQ(r.view.calls.back(),
              "setErrorCount(" + std::string(verdict == "Ошибка" ? "1" : "0") + ")");
    EXPECT_EQ(r.view.calls[r.view.calls.size() - 2], "setVerdict(" + verdict + ")");
}

const std::string oneMegabyte(1 << 20, '1');

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerJudging,
    ::testing::Values(AnswerCase{"right", 1, "53", "Правильно"},
                      AnswerCase{"right_with_fraction_and_zeros", 39, "1011,100", "Правильно"},
                      AnswerCase{"empty", 1, "", ""}, AnswerCase{"spaces_only", 1, "   ", "Ошибка"},
                      AnswerCase{"leading_space", 1, " 53", "Ошибка"},
                      AnswerCase{"trailing_space", 1, "53 ", "Ошибка"},
                      AnswerCase{"trailing_zeros_dropped", 39, "1011,1", "Ошибка"},
                      AnswerCase{"leading_zeros_added", 34, "001111", "Ошибка"},
                      AnswerCase{"lower_case", 18, "6d", "Ошибка"},
                      AnswerCase{"cyrillic_es", 30, "3С", "Ошибка"},
                      AnswerCase{"cyrillic_ie", 27, "1Е,С", "Ошибка"},
                      AnswerCase{"full_stop_for_comma", 8, "32.2", "Ошибка"},
                      AnswerCase{"one_megabyte", 1, oneMegabyte, "Ошибка"},
                      AnswerCase{"control_characters", 1, std::string("5\t3\n\r\0", 6), "Ошибка"},
                      AnswerCase{"nul_after_answer", 1, std::string("53\0", 3), "Ошибка"},
                      AnswerCase{"invalid_utf8", 1,
                                 "\xff\xfe"
                                 "53\xc3",
                                 "Ошибка"},
                      AnswerCase{"same_numeral_other_kind", 18, "155", "Ошибка"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quiz::testing
