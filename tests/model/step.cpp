#include "step.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace windows::model_testing {
namespace {

constexpr std::array<std::string_view, 14> actionNames{
    "ClickStart",      "ClickCheck",      "ClickExit",       "ClickNext",   "ClickRules",
    "ClickScratchpad", "SpaceOnNext",     "TypeAnswer",      "TypeInRules", "TypeInScratchpad",
    "CloseRules",      "CloseScratchpad", "CloseMainWindow", "Tick",
};

constexpr std::array<std::string_view, 6> answerNames{
    "Right", "NearMiss", "Empty", "SpacesOnly", "HugePaste", "ControlCharacters",
};

constexpr std::size_t longestQuoted = 48;

} // namespace

std::string codeOf(const Step& step) {
    std::string code = "{Action::";
    code += actionNames.at(static_cast<std::size_t>(step.action));
    if (step.action == Action::TypeAnswer) {
        code += ", " + std::to_string(step.detail) + "u, AnswerKind::";
        code += answerNames.at(static_cast<std::size_t>(step.answer));
    } else if (step.detail != 0) {
        code += ", " + std::to_string(step.detail) + "u";
    }
    return code + "}";
}

std::string quoted(const std::string& text) {
    std::string shown = "\"";
    std::size_t kept = 0;
    for (const char c : text) {
        if (kept == longestQuoted) {
            // Cut at a character boundary: skip UTF-8 continuation bytes.
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
                shown += c;
                continue;
            }
            return shown + "\"… (" + std::to_string(text.size()) + " bytes)";
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
            shown += escape.data();
        } else if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else {
            shown += c;
        }
        if ((byte & 0xC0) != 0x80) {
            ++kept;
        }
    }
    return shown + "\"";
}

} // namespace windows::model_testing
