#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "question_bank.h"

namespace quiz {
namespace {

struct KindFacts {
    int fromBase;
    int toBase;
    std::string_view sourceWord;
    std::string_view targetWord;
};

KindFacts factsOf(ConversionKind kind) {
    switch (kind) {
    case ConversionKind::BinaryToOctal:
        return {2, 8, "двоичное", "восьмеричную"};
    case ConversionKind::BinaryToHex:
        return {2, 16, "двоичное", "шестнадцатеричную"};
    case ConversionKind::OctalToBinary:
        return {8, 2, "восьмеричное", "двоичную"};
    case ConversionKind::HexToBinary:
        return {16, 2, "шестнадцатеричное", "двоичную"};
    }
    return {};
}

ConversionKind kindOfBlock(int bankNumber) {
    if (bankNumber <= 15) {
        return ConversionKind::BinaryToOctal;
    }
    if (bankNumber <= 30) {
        return ConversionKind::BinaryToHex;
    }
    if (bankNumber <= 45) {
        return ConversionKind::OctalToBinary;
    }
    return ConversionKind::HexToBinary;
}

int digitValue(char c) {
    return c <= '9' ? c - '0' : c - 'A' + 10;
}
char digitOf(int value) {
    return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10);
}

// Groups of `bits` bits, the integer part filled on the left, the fraction on the right.
std::string fromBinary(std::string_view bits, int groupBits) {
    auto convertPart = [groupBits](std::string part, bool fraction) {
        while (part.size() % groupBits != 0) {
            part.insert(fraction ? part.end() : part.begin(), '0');
        }
        std::string digits;
        for (std::size_t i = 0; i < part.size(); i += groupBits) {
            digits += digitOf(std::stoi(part.substr(i, groupBits), nullptr, 2));
        }
        return digits;
    };
    const auto comma = bits.find(',');
    std::string integer = convertPart(std::string(bits.substr(0, comma)), false);
    if (comma == std::string_view::npos) {
        return integer;
    }
    return integer + ',' + convertPart(std::string(bits.substr(comma + 1)), true);
}

// Each digit in exactly `groupBits` bits; leading zeros of the integer part dropped.
std::string toBinary(std::string_view numeral, int groupBits) {
    auto bitsOf = [groupBits](std::string_view digits) {
        std::string bits;
        for (char c : digits) {
            for (int b = groupBits - 1; b >= 0; --b) {
                bits += ((digitValue(c) >> b) & 1) ? '1' : '0';
            }
        }
        return bits;
    };
    const auto comma = numeral.find(',');
    std::string integer = bitsOf(numeral.substr(0, comma));
    integer.erase(0, std::min(integer.find('1'), integer.size() - 1));
    if (comma == std::string_view::npos) {
        return integer;
    }
    return integer + ',' + bitsOf(numeral.substr(comma + 1));
}

std::string convert(const Question& q) {
    const KindFacts facts = factsOf(q.kind);
    return facts.fromBase == 2 ? fromBinary(q.numeral, facts.toBase == 8 ? 3 : 4)
                               : toBinary(q.numeral, facts.fromBase == 8 ? 3 : 4);
}

std::size_t codePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

class EveryRow : public ::testing::TestWithParam<int> {
protected:
    const Question& row() const { return *findQuestion(GetParam()); }
};

TEST_P(EveryRow, HoldsItsBankNumberAndBlockKind) {
    EXPECT_EQ(row().bankNumber, GetParam());
    EXPECT_EQ(row().kind, kindOfBlock(GetParam()));
}

TEST_P(EveryRow, ExpectedAnswerFollowsTheConversionRule) {
    EXPECT_EQ(row().expectedAnswer, convert(row()));
}

TEST_P(EveryRow, QuestionTextFollowsTheTemplate) {
    const KindFacts facts = factsOf(row().kind);
    const std::string expected = "Переведите " + std::string(facts.sourceWord) + " число " +
                                 std::string(row().numeral) + " в " +
                                 std::string(facts.targetWord) + " систему счисления";
    EXPECT_EQ(row().questionText, expected);
    EXPECT_GE(codePoints(row().questionText), 61u);
    EXPECT_LE(codePoints(row().questionText), 73u);
}

// Hexadecimal answers warn about capital letters, binary answers with a
// fraction about the zeros on its right.
TEST_P(EveryRow, HintFollowsTheHintRule) {
    const KindFacts facts = factsOf(row().kind);
    const bool fractionToBinary =
        facts.toBase == 2 && row().numeral.find(',') != std::string_view::npos;
    const HintKind expected = facts.toBase == 16 ? HintKind::CapitalDigitsHint
                              : fractionToBinary ? HintKind::KeepZerosHint
                                                 : HintKind::NoHint;
    EXPECT_EQ(row().hint, expected);
}

TEST_P(EveryRow, NumeralIsWellFormedInItsBase) {
    const std::string_view numeral = row().numeral;
    const int base = factsOf(row().kind).fromBase;
    const auto comma = numeral.find(',');
    ASSERT_NE(comma, 0u);
    EXPECT_NE(numeral.front(), '0');
    if (comma != std::string_view::npos) {
        EXPECT_EQ(numeral.find(',', comma + 1), std::string_view::npos);
        EXPECT_NE(numeral.back(), '0');
        EXPECT_NE(numeral.back(), ',');
    }
    for (char c : numeral) {
        if (c != ',') {
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << c;
            EXPECT_LT(digitValue(c), base) << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bank, EveryRow, ::testing::Range(1, 61),
                         [](const auto& info) { return "row_" + std::to_string(info.param); });

TEST(QuestionBank, TextsAndAnswersAreAllDistinct) {
    std::set<std::string_view> texts;
    std::set<std::string_view> answers;
    for (const Question& q : questionBank()) {
        texts.insert(q.questionText);
        answers.insert(q.expectedAnswer);
    }
    EXPECT_EQ(texts.size(), 60u);
    EXPECT_EQ(answers.size(), 60u);
}

TEST(QuestionBank, TwentyEightRowsHaveAFraction) {
    int fractional = 0;
    for (const Question& q : questionBank()) {
        fractional += q.numeral.find(',') != std::string_view::npos;
    }
    EXPECT_EQ(fractional, 28);
}

TEST(FindQuestion, GivesNoQuestionOutsideTheBank) {
    for (int outside : {-1, 0, 61, 256}) {
        EXPECT_EQ(findQuestion(outside), nullptr) << outside;
    }
}

TEST(FindQuestion, GivesTheFirstAndLastRows) {
    const Question* first = findQuestion(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, ConversionKind::BinaryToOctal);
    EXPECT_EQ(first->questionText,
              "Переведите двоичное число 101011 в восьмеричную систему счисления");
    EXPECT_EQ(first->expectedAnswer, "53");
    EXPECT_EQ(first->hint, HintKind::NoHint);

    const Question* last = findQuestion(60);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->kind, ConversionKind::HexToBinary);
    EXPECT_EQ(last->questionText,
              "Переведите шестнадцатеричное число 5,4 в двоичную систему счисления");
    EXPECT_EQ(last->expectedAnswer, "101,0100");
    EXPECT_EQ(last->hint, HintKind::KeepZerosHint);
}

TEST(FindQuestion, LongestTextIsRow29) {
    EXPECT_EQ(findQuestion(29)->questionText,
              "Переведите двоичное число 1111,0011 в шестнадцатеричную систему счисления");
    EXPECT_EQ(codePoints(findQuestion(29)->questionText), 73u);
}

} // namespace
} // namespace quiz
