#include "pupil_inputs.h"

#include <array>
#include <vector>

namespace windows::model_testing {
namespace {

// Keys that carry a control character rather than a printable one.
constexpr std::array<char, 8> controlCharacters{'\x01', '\x07', '\x08', '\t',
                                                '\n',   '\r',   '\x1B', '\x7F'};

char controlCharacter(std::uint32_t detail) {
    return controlCharacters[detail % controlCharacters.size()];
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string changeOneDigit(std::string text, std::uint32_t detail) {
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits.push_back(i);
        }
    }
    if (digits.empty()) {
        return text + "0";
    }
    const std::size_t at = digits[detail % digits.size()];
    const int shift = 1 + static_cast<int>((detail / 16) % 9);
    text[at] = static_cast<char>('0' + (text[at] - '0' + shift) % 10);
    return text;
}

// The Cyrillic capitals С, Е, А, В look like the Latin hex digits C, E, A, B.
std::string cyrillicLookAlike(const std::string& text, std::uint32_t detail) {
    std::string result;
    bool replaced = false;
    for (const char c : text) {
        const char* lookAlike = nullptr;
        switch (c) {
        case 'C':
            lookAlike = "С";
            break;
        case 'E':
            lookAlike = "Е";
            break;
        case 'A':
            lookAlike = "А";
            break;
        case 'B':
            lookAlike = "В";
            break;
        default:
            break;
        }
        if (lookAlike != nullptr && !replaced) {
            result += lookAlike;
            replaced = true;
        } else {
            result += c;
        }
    }
    return replaced ? result : changeOneDigit(text, detail);
}

std::string withControlsBetween(std::string_view text, std::uint32_t detail) {
    std::string result;
    for (const char c : text) {
        result += c;
        result += controlCharacter(detail++);
    }
    return result;
}

std::string repeatedTo(std::string_view unit, std::size_t bytes, std::string start = {}) {
    while (start.size() + unit.size() <= bytes) {
        start += unit;
    }
    return start;
}

} // namespace

std::string nearMiss(std::string_view rightAnswer, std::uint32_t detail) {
    std::string text(rightAnswer);
    const std::uint32_t rest = detail / 8;
    switch (detail % 8) {
    case 0:
        return changeOneDigit(text, rest);
    case 1:
        if (!text.empty() && text.back() == '0') {
            text.pop_back();
            return text;
        }
        return changeOneDigit(text, rest);
    case 2:
        for (char& c : text) {
            if (c >= 'A' && c <= 'F') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return text;
    case 3:
        return cyrillicLookAlike(text, rest);
    case 4:
        if (const auto comma = text.find(','); comma != std::string::npos) {
            text[comma] = '.';
            return text;
        }
        return text + ".";
    case 5:
        return std::string(1 + rest % 2, ' ') + text;
    case 6:
        return text + std::string(1 + rest % 2, ' ');
    default:
        return " " + text + " ";
    }
}

PupilInput answerInput(AnswerKind kind, std::uint32_t detail, std::string_view rightAnswer) {
    // One bit of the detail says whether an ordinary answer is pasted or typed.
    const bool pasteIt = (detail & 0x100u) != 0;
    switch (kind) {
    case AnswerKind::Right:
        return {std::string(rightAnswer), pasteIt, "the right answer"};
    case AnswerKind::NearMiss:
        return {nearMiss(rightAnswer, detail), pasteIt, "a near miss"};
    case AnswerKind::Empty:
        return {{}, false, "nothing"};
    case AnswerKind::SpacesOnly:
        return {std::string(1 + detail % 4, ' '), pasteIt, "spaces only"};
    case AnswerKind::HugePaste:
        switch (detail % 3) {
        case 0:
            return {repeatedTo("0123456789", hugePasteBytes), true, "100 KB of digits"};
        case 1:
            return {repeatedTo(" ", hugePasteBytes, std::string(rightAnswer)), true,
                    "the right answer and 100 KB of spaces"};
        default:
            return {repeatedTo("А", hugePasteBytes), true, "100 KB of Cyrillic А"};
        }
    case AnswerKind::ControlCharacters:
        switch (detail % 3) {
        case 0:
            return {std::string(1 + detail / 3 % 3, controlCharacter(detail / 4)), false,
                    "control keys only"};
        case 1:
            return {withControlsBetween(rightAnswer, detail / 4), false,
                    "the right answer with control keys between"};
        default:
            return {std::string(rightAnswer) + controlCharacter(detail / 4), true,
                    "the right answer and a control character, pasted"};
        }
    }
    return {};
}

std::string scratchpadText(std::uint32_t detail) {
    constexpr std::array<std::string_view, 6> texts{
        "1011", "101,1 = 5,4", "A3\n", "Черновик\n1F", "  ", "110\n011\n",
    };
    return std::string(texts[detail % texts.size()]);
}

std::string rulesKeys(std::uint32_t detail) {
    constexpr std::array<std::string_view, 3> keys{"12AB", "\x1B", "\n"};
    return std::string(keys[detail % keys.size()]);
}

int tickCount(std::uint32_t detail) {
    if (detail % 8 == 0) {
        return 55 + static_cast<int>(detail / 8 % 10);
    }
    return 1 + static_cast<int>(detail % 3);
}

} // namespace windows::model_testing
