#include <QAccessible>

#include "controls/elapsed_clock.h"
#include "form1_fixture.h"
#include "forms/form1_texts.h"
#include "notice_answerer.h"
#include "question_bank.h"
#include "question_order.h"
#include "speech/spoken_numerals.h"

namespace windows::testing {
namespace {

namespace t = form1_texts;

QString described(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Description);
}

// Each test button's description says what a press does in the state the
// test is in: "Выход" above all, which ends the program without a grade
// before the fifth question, grades during the test and ends it after.
TEST_F(Form1Test, ButtonsDescribeWhatAPressDoesNow) {
    struct Expected {
        const char* state;
        std::string_view check;
        std::string_view exit;
        std::string_view next;
    };
    const auto expect = [this](const Expected& now) {
        EXPECT_EQ(described(control(role::checkButton)), fromUtf8(now.check)) << now.state;
        EXPECT_EQ(described(control(role::exitButton)), fromUtf8(now.exit)) << now.state;
        EXPECT_EQ(described(control(role::nextButton)), fromUtf8(now.next)) << now.state;
    };
    expect({"before the start", t::pressStartFirst, t::exitClosesProgram, t::pressStartFirst});
    reach(4);
    expect({"question 4 open", t::checkSpoken.description, t::checkFirst, t::checkFirst});
    answerAndCheck(expectedAt(4));
    expect({"question 4 checked", t::checkAgain, t::exitWithoutGrade, t::nextSpoken.description});
    click(role::nextButton);
    answerAndCheck(expectedAt(5));
    expect({"question 5 checked", t::checkAgain, t::exitSpoken.description,
            t::nextSpoken.description});
    click(role::exitButton);
    EXPECT_EQ(described(control(role::exitButton)), fromUtf8(t::exitClosesProgram))
        << "the grade shown";
}

TEST_F(Form1Test, TheNextButtonOutOfSightSaysThereIsNoNextQuestion) {
    reach(60);
    answerAndCheck(expectedAt(60));
    EXPECT_EQ(described(control(role::nextButton)), fromUtf8(t::nextNone));
}

// Orca reads an answer by the runs of its text attributes: one run over the
// whole text, or the last character is lost.
TEST_F(Form1Test, TheAnswerBoxReadsBackWhole) {
    click(role::startButton);
    type(QStringLiteral("1001,0010"));
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(control(role::answerBox))->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), 9);
    for (int offset : {0, 4, 8}) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 9) << offset;
    }
    EXPECT_EQ(text->text(0, 9), QStringLiteral("1001,0010"));
    control<QLineEdit>(role::answerBox)->selectAll();
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("1001,0010"));
    const QRect first = text->characterRect(0);
    const QRect last = text->characterRect(8);
    EXPECT_GT(first.width(), 0);
    EXPECT_GT(last.left(), first.right()) << "characters laid out left to right";
}

// What Orca's "where am I" reads for the answer box: the question, its hint,
// the errors and the time as they are at that moment.
TEST_F(Form1Test, TheAnswerBoxTellsHowThingsStandWhenAsked) {
    QWidget* box = control(role::answerBox);
    EXPECT_EQ(described(box), fromUtf8(t::answerSpoken.description)) << "before the start";
    TearDown();
    open({quiz::testing::drawFor(16)});
    click(role::startButton);
    answerAndCheck(QStringLiteral("wrong"));
    for (int second = 0; second < 61; ++second) {
        form->clock().tick();
    }
    const QString now = described(control(role::answerBox));
    // The question with its numeral digit by digit, as the bank words it.
    const QString question =
        spokenNumerals(QString::fromUtf8(quiz::findQuestion(16)->questionText));
    EXPECT_TRUE(now.startsWith(
        fromUtf8(t::situationQuestion).arg(1).arg(quiz::QuestionOrder::lastPosition).arg(question)))
        << now.toStdString();
    EXPECT_TRUE(now.contains(text(role::capitalDigitsHint))) << now.toStdString();
    EXPECT_TRUE(now.endsWith(fromUtf8(t::situationErrors).arg(1) + QLatin1Char(' ') +
                             fromUtf8(t::situationTime).arg(1).arg(1)))
        << now.toStdString();
    form->clock().tick();
    EXPECT_TRUE(
        described(control(role::answerBox)).endsWith(fromUtf8(t::situationTime).arg(1).arg(2)))
        << "read afresh, never a stale copy";
}

} // namespace
} // namespace windows::testing
