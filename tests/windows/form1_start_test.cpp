#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <ostream>

#include "form1_fixture.h"

namespace windows::testing {
namespace {

struct ControlAtStart {
    std::string_view name;
    QRect pixels; // at 96 dpi
    const char* text;
    bool shown;
    qreal points;
    bool bold;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const ControlAtStart& c, std::ostream* os) { *os << c.name; }
};

// Arial itself, or a face drawn to Arial's metrics that fontconfig puts in its
// place, so that every caption keeps the width it was laid out for.
bool isArialOrMetricCompatible(const QString& family) {
    return family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans") ||
           family == QLatin1String("Arimo");
}

// clang-format off
const ControlAtStart designAtStart[] = {
    {role::scratchpadButton, {24, 344, 89, 17},   "Черновик", true, 8.25, true},
    {role::rulesButton, {24, 320, 89, 17},   "Правила", true, 8.25, true},
    {role::answerBox,    {88, 168, 321, 41},  "", true, 20.25, true},
    {role::nextButton, {272, 256, 201, 33}, "Следующий вопрос", true, 12, true},
    {role::exitButton, {184, 320, 129, 33}, "Выход", true, 12, true},
    {role::checkButton, {24, 256, 201, 33},  "Проверить", true, 12, true},
    {role::startButton, {144, 104, 201, 33}, "Начать тест", true, 12, true},
    {role::heading,  {80, 8, 353, 41},    "Перевод чисел из 2-ой системы счисления  в 8-ую, 16-ую и обратно", true, 12, true},
    {role::clockHeading,  {192, 56, 121, 17},  "мин  :  сек", true, 9.75, false},
    {role::seconds,  {272, 72, 57, 25},   "", true, 12, true},
    {role::clockSeparator,  {240, 72, 25, 25},   ":", true, 14.25, true},
    {role::minutes,  {176, 72, 57, 25},   "", true, 12, true},
    {role::keepZerosHint,  {88, 144, 313, 25},  "Не удаляйте нули справа в дробной части", false, 11.25, false},
    {role::capitalDigitsHint,   {16, 144, 465, 25},  "Цифры A, B, C, D, E, F - только заглавными латинскими буквами", false, 11.25, false},
    {role::correctionNotice,   {88, 216, 329, 33},  "Исправления принимаются только до нажатия на кнопку ПРОВЕРИТЬ", true, 11.25, false},
    {role::verdict,   {136, 296, 225, 25}, "", true, 12, true},
    {role::creditLine,   {376, 304, 113, 57}, nullptr, true, 9, false},
    {role::questionNumber,   {120, 56, 41, 25},   "", true, 12, true},
    {role::questionCaption,   {24, 56, 89, 25},    "Вопрос:", true, 12, true},
    {role::errorCount,   {432, 56, 41, 17},   "", true, 12, true},
    {role::errorsCaption,   {336, 56, 89, 17},   "Ошибок:", true, 12, true},
    {role::questionText,   {32, 96, 433, 57},   "", true, 15.75, false},
};
// clang-format on

class ControlStart : public Form1Test, public ::testing::WithParamInterface<ControlAtStart> {};

TEST_P(ControlStart, HasItsDesignedPlaceTextFontAndVisibility) {
    const ControlAtStart& c = GetParam();
    QWidget* widget = control(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), c.pixels);
    EXPECT_EQ(widget->isVisible(), c.shown);
    EXPECT_EQ(widget->font().pointSizeF(), c.points);
    EXPECT_EQ(widget->font().bold(), c.bold);
    EXPECT_TRUE(isArialOrMetricCompatible(QFontInfo(widget->font()).family()))
        << QFontInfo(widget->font()).family().toStdString();
    if (c.text == nullptr) {
        return;
    }
    const QString expected = QString::fromUtf8(c.text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text(), expected);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_EQ(button->text(), expected);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_EQ(edit->text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Form1, ControlStart, ::testing::ValuesIn(designAtStart),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, WindowHasItsTitleFixedClientAreaAndPlace) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Кронталь (2-ая, 8-ая и 16-ая)"));
    EXPECT_EQ(form->geometry(), QRect(252, 55, 498, 368));
    EXPECT_EQ(form->minimumSize(), QSize(498, 368));
    EXPECT_EQ(form->maximumSize(), QSize(498, 368));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->windowIcon().pixmap(48, 48).size(), QSize(48, 48));
}

TEST_F(Form1Test, FocusStartsOnTheStartButtonAndTabFollowsTheDesign) {
    EXPECT_EQ(QApplication::focusWidget(), control(role::startButton));
    const std::string_view chain[] = {role::checkButton, role::exitButton,  role::nextButton,
                                      role::answerBox,   role::rulesButton, role::scratchpadButton,
                                      role::startButton};
    for (const std::string_view next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(next)) << next;
    }
}

TEST_F(Form1Test, NoButtonAnswersEnter) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

TEST_F(Form1Test, ColoursOfTheWindowButtonsAndAnswerBox) {
    const QImage shot = form->grab().toImage();
    const auto colourAt = [&shot](int x, int y) { return QColor(shot.pixel(x, y)); };
    EXPECT_EQ(colourAt(4, 4), QColor(0, 128, 0)) << "window";
    EXPECT_EQ(colourAt(136 + 10, 296 + 10), QColor(0, 128, 0)) << "empty verdict label";
    EXPECT_EQ(colourAt(184 + 6, 320 + 6), QColor(0, 192, 0)) << "exit button";
    EXPECT_EQ(colourAt(24 + 6, 256 + 28), QColor(0, 192, 0)) << "check button";
    EXPECT_EQ(colourAt(88 + 8, 168 + 20), QColor(255, 255, 255)) << "answer box";
}

TEST_F(Form1Test, AnswerBoxKeepsTheBeginningOfATextLongerThanItHolds) {
    const QString longAnswer = QString(32767, QLatin1Char('1')) + QStringLiteral("23");
    control<QLineEdit>(role::answerBox)->setText(longAnswer);
    EXPECT_EQ(form->answerText(), std::string(32767, '1'));
}

TEST_F(Form1Test, AnswerReachesTheTestExactlyAsTyped) {
    type(QStringLiteral(" 1Е,С "));
    EXPECT_EQ(form->answerText(), " 1Е,С ");
}

} // namespace
} // namespace windows::testing
