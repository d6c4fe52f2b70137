#pragma once

#include <string_view>

#include "design/control_spec.h"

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
inline constexpr Spoken questionSpoken{{}, "Вопрос или оценка"};
inline constexpr Spoken verdictSpoken{{}, "Результат проверки"};
inline constexpr Spoken errorCountSpoken{"Ошибок", "Число ошибок", true};
inline constexpr Spoken questionNumberSpoken{"Вопрос", "Номер вопроса", true};
inline constexpr Spoken minutesSpoken{"Минут", "Минуты с начала работы", true};
inline constexpr Spoken secondsSpoken{"Секунд", "Секунды с начала работы", true};

// What a press of a button does in the state the test is in, for screen
// readers; the fixed descriptions above are those at the start.
inline constexpr std::string_view pressStartFirst = "Сначала нажмите Начать тест";
inline constexpr std::string_view checkFirst = "Сначала проверьте ответ";
inline constexpr std::string_view checkAgain =
    "Ответ уже проверен; новая проверка не засчитывается";
inline constexpr std::string_view nextNone =
    "Вопросов больше нет; чтобы узнать оценку, нажмите Выход";
inline constexpr std::string_view exitWithoutGrade =
    "Закрыть программу без оценки: оценка ставится после пятого вопроса";
inline constexpr std::string_view exitClosesProgram = "Закрыть программу";

// Announced with the last question, and when the next button finds none.
inline constexpr std::string_view lastQuestion =
    "Это последний вопрос. Проверьте ответ и нажмите Выход, чтобы узнать оценку.";
inline constexpr std::string_view noMoreQuestions = "Вопросов больше нет";
inline constexpr std::string_view toGradePressExit = "Чтобы узнать оценку, нажмите Выход";
// Announced with the grade: the focus stays on "Выход", and Qt 6.4 tells of a
// changed description in a way Orca 43 cannot read, so it is said here.
inline constexpr std::string_view afterGrade = "Нажмите Выход ещё раз, чтобы закрыть программу";

// How things stand, read with the answer box's description (Orca's "where am
// I"): the question, the error count and the time, at the moment asked.
inline constexpr std::string_view situationQuestion = "Вопрос %1 из %2: %3.";
inline constexpr std::string_view situationErrors = "Ошибок: %1.";
inline constexpr std::string_view situationTime = "Прошло минут: %1, секунд: %2.";

} // namespace windows::form1_texts
