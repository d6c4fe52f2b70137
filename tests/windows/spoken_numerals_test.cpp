#include <gtest/gtest.h>

#include <ostream>

#include "qt_printers.h"
#include "speech/spoken_numerals.h"

namespace windows {
namespace {

struct Case {
    const char* name;
    const char* written;
    const char* spoken;

    friend void PrintTo(const Case& row, std::ostream* out) { *out << row.name; }
};

class SpokenNumerals : public ::testing::TestWithParam<Case> {};

TEST_P(SpokenNumerals, ReadDigitByDigit) {
    EXPECT_EQ(spokenNumerals(QString::fromUtf8(GetParam().written)),
              QString::fromUtf8(GetParam().spoken));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpokenNumerals,
    ::testing::Values(Case{"whole_binary", "число 1101101 в", "число 1 1 0 1 1 0 1 в"},
                      Case{"fraction", "число 1101,001 в", "число 1 1 0 1 запятая 0 0 1 в"},
                      Case{"hex_letters", "число 4D,C8 в", "число 4 D запятая C 8 в"},
                      Case{"grouped", "1 001 101,110 010 в двоичной",
                           "1, 0 0 1, 1 0 1 запятая 1 1 0, 0 1 0 в двоичной"},
                      Case{"at_the_end", "равно 115,62", "равно 1 1 5 запятая 6 2"},
                      Case{"lone_digit_stays", "Ваша оценка: 4", "Ваша оценка: 4"},
                      Case{"ordinals_stay", "в 8-ую, 16-ую и обратно", "в 8-ую, 16-ую и обратно"},
                      Case{"letters_in_a_list_stay", "Цифры A, B, C, D, E, F - только",
                           "Цифры A, B, C, D, E, F - только"},
                      Case{"no_numeral", "Не удаляйте нули", "Не удаляйте нули"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace windows
