#pragma once

#include <string_view>

// What the test run writes on the main window. The notices' four trailing
// spaces belong to the prompts.
namespace quiz::texts {

inline constexpr std::string_view pressStart = "Нажмите кнопку НАЧАТЬ ТЕСТ    ";
inline constexpr std::string_view pressCheck = "Нажмите кнопку ПРОВЕРИТЬ    ";
inline constexpr std::string_view enterAnswer = "Введите ответ    ";

inline constexpr std::string_view right = "Правильно";
inline constexpr std::string_view wrong = "Ошибка";

inline constexpr std::string_view gradePrefix = "Ваша оценка: ";

} // namespace quiz::texts
