#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quiz {

// Direction of a conversion; each covers a block of 15 consecutive bank numbers.
enum class ConversionKind { BinaryToOctal, BinaryToHex, OctalToBinary, HexToBinary };

// Which hint line the main window shows with a question; never both.
enum class HintKind { NoHint, CapitalDigitsHint, KeepZerosHint };

// One row of the bank. Strings are UTF-8; numerals and answers are plain ASCII.
struct Question {
    std::uint8_t bankNumber;
    ConversionKind kind;
    std::string_view numeral;
    std::string questionText;
    std::string_view expectedAnswer;
    HintKind hint;
};

inline constexpr int bankSize = 60;

using QuestionBank = std::array<Question, bankSize>;

// The one constant bank, ordered by bank number; built on first use.
const QuestionBank& questionBank();

// The row whose bankNumber equals the argument, or nullptr outside 1 to 60
// (0 included: every entry of an order holds 0 before it is drawn).
const Question* findQuestion(int bankNumber);

} // namespace quiz
