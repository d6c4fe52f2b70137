#pragma once

#include <string_view>

#include "control_spec.h"

// The main window's own texts; what the test run writes comes from the quiz.
namespace windows::form1_texts {

inline constexpr std::string_view title = "Кронталь (2-ая, 8-ая и 16-ая)";
inline constexpr std::string_view start = "Начать тест";
inline constexpr std::string_view check = "Проверить";
inline constexpr std::string_view exit = "Выход";
inline constexpr std::string_view next = "Следующий вопрос";
inline constexpr std::string_view rules = "Правила";
inline constexpr std::string_view scratchpad = "Черновик";
inline constexpr std::string_view errors = "Ошибок:";
inline constexpr std::string_view question = "Вопрос:";
inline constexpr std::string_view correctionNotice =
    "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ";
inline constexpr std::string_view capitalDigitsHint =
    "Цифры A, B, C, D, E, F - только заглавными латинскими буквами";
inline constexpr std::string_view credit = "Тренажёр по информатике: системы счисления, 2026";
inline constexpr std::string_view keepZerosHint = "Не удаляйте нули справа в дробной части";
inline constexpr std::string_view clockSeparator = ":";
inline constexpr std::string_view clockHeading = "мин  :  сек";
inline constexpr std::string_view heading =
    "Перевод чисел из 2-ой системы счисления  в 8-ую, 16-ую и обратно";

inline constexpr std::string_view noticeTitle = "Внимание!";

// For screen readers.
inline constexpr Spoken startSpoken{{}, "Начать тест и показать первый вопрос"};
inline constexpr Spoken checkSpoken{{}, "Проверить ответ; засчитывается только первая проверка"};
inline constexpr Spoken exitSpoken{{}, "Закончить тест и узнать оценку"};
inline constexpr Spoken nextSpoken{{}, "Перейти к следующему вопросу"};
inline constexpr Spoken rulesSpoken{{}, "Открыть окно с правилами перевода"};
inline constexpr Spoken scratchpadSpoken{{}, "Открыть черновик для вычислений"};
inline constexpr Spoken answerSpoken{
    "Ответ", "Введите число в системе счисления, указанной в вопросе, и нажмите Проверить"};
inline constexpr Spoken questionSpoken{"Вопрос", "Вопрос или оценка"};
inline constexpr Spoken verdictSpoken{"Результат проверки", "Результат проверки"};
inline constexpr Spoken errorCountSpoken{"Ошибок", "Число ошибок", true};
inline constexpr Spoken questionNumberSpoken{"Номер вопроса", "Номер вопроса", true};
inline constexpr Spoken minutesSpoken{"Минут", "Минуты с начала работы", true};
inline constexpr Spoken secondsSpoken{"Секунд", "Секунды с начала работы", true};

} // namespace windows::form1_texts
