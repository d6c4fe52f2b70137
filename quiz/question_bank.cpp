#include "question_bank.h"

#include <cstddef>

namespace quiz {
namespace {

struct Row {
    ConversionKind kind;
    std::string_view numeral;
    std::string_view expectedAnswer;
};

using enum ConversionKind;

// Bank numbers follow the row order, from 1.
constexpr std::array<Row, bankSize> rows{{
    {BinaryToOctal, "101011", "53"},       {BinaryToOctal, "1001001", "111"},
    {BinaryToOctal, "1101101", "155"},     {BinaryToOctal, "1111001", "171"},
    {BinaryToOctal, "1100000", "140"},     {BinaryToOctal, "1101011", "153"},
    {BinaryToOctal, "11000", "30"},        {BinaryToOctal, "11010,01", "32,2"},
    {BinaryToOctal, "110100,1", "64,4"},   {BinaryToOctal, "110,1", "6,4"},
    {BinaryToOctal, "1101,001", "15,1"},   {BinaryToOctal, "11010,11", "32,6"},
    {BinaryToOctal, "1101,101", "15,5"},   {BinaryToOctal, "1111,011", "17,3"},
    {BinaryToOctal, "100001", "41"},       {BinaryToHex, "1101001", "69"},
    {BinaryToHex, "101001", "29"},         {BinaryToHex, "1101101", "6D"},
    {BinaryToHex, "1111001", "79"},        {BinaryToHex, "1100000", "60"},
    {BinaryToHex, "1011111", "5F"},        {BinaryToHex, "110100", "34"},
    {BinaryToHex, "11010,01", "1A,4"},     {BinaryToHex, "100100,1", "24,8"},
    {BinaryToHex, "110,001", "6,2"},       {BinaryToHex, "1101,011", "D,6"},
    {BinaryToHex, "11110,11", "1E,C"},     {BinaryToHex, "111,101", "7,A"},
    {BinaryToHex, "1111,0011", "F,3"},     {BinaryToHex, "111100", "3C"},
    {OctalToBinary, "52", "101010"},       {OctalToBinary, "63", "110011"},
    {OctalToBinary, "75", "111101"},       {OctalToBinary, "17", "1111"},
    {OctalToBinary, "21", "10001"},        {OctalToBinary, "36", "11110"},
    {OctalToBinary, "42", "100010"},       {OctalToBinary, "103", "1000011"},
    {OctalToBinary, "13,4", "1011,100"},   {OctalToBinary, "25,2", "10101,010"},
    {OctalToBinary, "31,5", "11001,101"},  {OctalToBinary, "46,1", "100110,001"},
    {OctalToBinary, "11,1", "1001,001"},   {OctalToBinary, "42,7", "100010,111"},
    {OctalToBinary, "6,21", "110,010001"}, {HexToBinary, "5A", "1011010"},
    {HexToBinary, "28", "101000"},         {HexToBinary, "31", "110001"},
    {HexToBinary, "4E", "1001110"},        {HexToBinary, "B3", "10110011"},
    {HexToBinary, "75", "1110101"},        {HexToBinary, "91", "10010001"},
    {HexToBinary, "6C", "1101100"},        {HexToBinary, "A,3", "1010,0011"},
    {HexToBinary, "13,8", "10011,1000"},   {HexToBinary, "11,C", "10001,1100"},
    {HexToBinary, "8,6", "1000,0110"},     {HexToBinary, "9,2", "1001,0010"},
    {HexToBinary, "2,7", "10,0111"},       {HexToBinary, "5,4", "101,0100"},
}};

struct KindWords {
    std::string_view source;
    std::string_view target;
};

constexpr KindWords wordsOf(ConversionKind kind) {
    switch (kind) {
    case BinaryToOctal:
        return {"двоичное", "восьмеричную"};
    case BinaryToHex:
        return {"двоичное", "шестнадцатеричную"};
    case OctalToBinary:
        return {"восьмеричное", "двоичную"};
    case HexToBinary:
        return {"шестнадцатеричное", "двоичную"};
    }
    return {};
}

std::string questionTextOf(const Row& row) {
    const KindWords words = wordsOf(row.kind);
    std::string text;
    text.reserve(160);
    text.append("Переведите ")
        .append(words.source)
        .append(" число ")
        .append(row.numeral)
        .append(" в ")
        .append(words.target)
        .append(" систему счисления");
    return text;
}

// Hexadecimal targets warn about capital letters; fractional answers in binary
// warn about keeping the trailing zeros that carry the digit groups.
constexpr HintKind hintOf(const Row& row) {
    if (row.kind == BinaryToHex) {
        return HintKind::CapitalDigitsHint;
    }
    const bool toBinary = row.kind == OctalToBinary || row.kind == HexToBinary;
    if (toBinary && row.numeral.find(',') != std::string_view::npos) {
        return HintKind::KeepZerosHint;
    }
    return HintKind::NoHint;
}

QuestionBank buildBank() {
    QuestionBank bank{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        bank[i] = Question{static_cast<std::uint8_t>(i + 1),
                           row.kind,
                           row.numeral,
                           questionTextOf(row),
                           row.expectedAnswer,
                           hintOf(row)};
    }
    return bank;
}

} // namespace

const QuestionBank& questionBank() {
    static const QuestionBank bank = buildBank();
    return bank;
}

const Question* findQuestion(int bankNumber) {
    if (bankNumber < 1 || bankNumber > bankSize) {
        return nullptr;
    }
    return &questionBank()[static_cast<std::size_t>(bankNumber - 1)];
}

} // namespace quiz
