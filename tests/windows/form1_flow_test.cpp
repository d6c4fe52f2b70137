#include <QElapsedTimer>
#include <QMessageBox>
#include <ostream>

#include "controls/elapsed_clock.h"
#include "design/units.h"
#include "form1_fixture.h"
#include "forms/form1_texts.h"
#include "notice_answerer.h"
#include "texts.h"

namespace windows::testing {
namespace {

const QString pressStart = fromUtf8(quiz::texts::pressStart);
const QString pressCheck = fromUtf8(quiz::texts::pressCheck);
const QString enterAnswer = fromUtf8(quiz::texts::enterAnswer);
const QString right = fromUtf8(quiz::texts::right);
const QString wrong = fromUtf8(quiz::texts::wrong);

QString grade(int grade) {
    return fromUtf8(quiz::texts::gradePrefix) + QString::number(grade);
}

// Where the test run moves a control, in pixels.
QPoint movedTo(quiz::TwipsPosition twips) {
    return {twipsToPixels(twips.left), twipsToPixels(twips.top)};
}

QRect designed(std::string_view role) {
    return toPixels(form1_design::designOf(role).geometry);
}

QString questionText(int bankNumber) {
    return fromUtf8(quiz::findQuestion(bankNumber)->questionText);
}

TEST_F(Form1Test, NoticeIsAModalInformationBoxWithOkAlone) {
    NoticeAnswerer notices;
    type(QStringLiteral("typed"));
    click(role::nextButton);
    ASSERT_EQ(notices.seen().size(), 1u);
    EXPECT_EQ(notices.seen()[0].title, fromUtf8(form1_texts::noticeTitle));
    EXPECT_EQ(notices.seen()[0].text, pressStart);
    EXPECT_EQ(notices.seen()[0].icon, QMessageBox::Information);
    EXPECT_EQ(notices.seen()[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(shown(role::startButton));
    EXPECT_EQ(control<QLineEdit>(role::answerBox)->text(), QStringLiteral("typed"));
}

TEST_F(Form1Test, QtsOwnTextsAreRussian) {
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"),
              QStringLiteral("&Отменить действие"));
}

TEST_F(Form1Test, EachRefusalShowsItsNotice) {
    NoticeAnswerer notices;
    click(role::checkButton); // before the start
    click(role::startButton);
    type(QString());
    click(role::checkButton); // empty answer
    click(role::nextButton);  // question not checked
    click(role::exitButton);  // exit with the question open
    EXPECT_EQ(notices.texts(),
              (std::vector<QString>{pressStart, enterAnswer, pressCheck, pressCheck}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, StartShowsTheFirstQuestionAndHidesTheStartButton) {
    type(QStringLiteral("typed early"));
    click(role::startButton);
    EXPECT_FALSE(shown(role::startButton));
    EXPECT_EQ(text(role::questionNumber), QStringLiteral("1"));
    EXPECT_EQ(text(role::questionText), questionText(1));
    EXPECT_EQ(control<QLineEdit>(role::answerBox)->text(), QString());
    EXPECT_EQ(text(role::verdict), QString());
    EXPECT_EQ(text(role::errorCount), QString());
    EXPECT_FALSE(shown(role::capitalDigitsHint));
    EXPECT_FALSE(shown(role::keepZerosHint));
}

TEST_F(Form1Test, HintLabelsFollowTheQuestionOnShow) {
    TearDown();
    open({quiz::testing::drawFor(16), quiz::testing::drawFor(39), quiz::testing::drawFor(1)});
    click(role::startButton);
    EXPECT_TRUE(shown(role::capitalDigitsHint));
    EXPECT_FALSE(shown(role::keepZerosHint));
    answerAndCheck(expectedAt(1));
    click(role::nextButton);
    EXPECT_FALSE(shown(role::capitalDigitsHint));
    EXPECT_TRUE(shown(role::keepZerosHint));
    answerAndCheck(expectedAt(2));
    click(role::nextButton);
    EXPECT_FALSE(shown(role::capitalDigitsHint));
    EXPECT_FALSE(shown(role::keepZerosHint));
}

TEST_F(Form1Test, OnlyTheFirstCheckCountsAndNextClearsTheVerdict) {
    click(role::startButton);
    answerAndCheck(expectedAt(1) + QLatin1Char('0'));
    EXPECT_EQ(text(role::verdict), wrong);
    EXPECT_EQ(text(role::errorCount), QStringLiteral("1"));
    answerAndCheck(expectedAt(1));
    EXPECT_EQ(text(role::verdict), wrong);
    EXPECT_EQ(text(role::errorCount), QStringLiteral("1"));
    click(role::nextButton);
    EXPECT_EQ(text(role::questionNumber), QStringLiteral("2"));
    EXPECT_EQ(text(role::verdict), QString());
    EXPECT_EQ(control<QLineEdit>(role::answerBox)->text(), QString());
    answerAndCheck(expectedAt(2));
    EXPECT_EQ(text(role::verdict), right);
    EXPECT_EQ(text(role::errorCount), QStringLiteral("1"));
}

TEST_F(Form1Test, AtPosition60TheNextButtonIsOutOfSightYetAnswersSpace) {
    reach(60);
    EXPECT_EQ(text(role::questionNumber), QStringLiteral("60"));
    EXPECT_EQ(control(role::nextButton)->pos(), movedTo(quiz::moved::nextButtonOutOfSight));
    EXPECT_EQ(control(role::nextButton)->size(), designed(role::nextButton).size());
    EXPECT_TRUE(control(role::nextButton)->isVisible());
    EXPECT_EQ(control(role::checkButton)->pos(), movedTo(quiz::moved::checkButtonAtLastQuestion));
    answerAndCheck(expectedAt(60));
    EXPECT_EQ(text(role::verdict), right);

    control(role::exitButton)->setFocus();
    QTest::keyClick(control(role::exitButton), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control(role::nextButton)) << "Tab still reaches it";
    QTest::keyClick(control(role::nextButton), Qt::Key_Space);
    EXPECT_EQ(text(role::verdict), QString());
    EXPECT_EQ(text(role::questionNumber), QStringLiteral("60"));
}

TEST_F(Form1Test, ExitAfterFiveQuestionsShowsTheGradeAndTheNextExitEnds) {
    reach(5);
    answerAndCheck(expectedAt(5));
    form->clock().tick();
    click(role::exitButton);
    EXPECT_EQ(text(role::questionText), grade(5));
    EXPECT_EQ(
        control(role::questionText)->geometry(),
        QRect(movedTo(quiz::moved::questionTextForGrade), designed(role::questionText).size()));
    EXPECT_EQ(control(role::capitalDigitsHint)->pos(), movedTo(quiz::moved::hintsOutOfSight));
    EXPECT_EQ(control(role::keepZerosHint)->pos(), movedTo(quiz::moved::hintsOutOfSight));
    EXPECT_FALSE(shown(role::answerBox));
    EXPECT_FALSE(shown(role::checkButton));
    EXPECT_FALSE(shown(role::nextButton));
    EXPECT_EQ(text(role::verdict), QString());
    EXPECT_EQ(text(role::correctionNotice), QString());
    EXPECT_FALSE(form->clock().isRunning());
    form->clock().tick();
    EXPECT_EQ(text(role::seconds), QStringLiteral("1"));

    click(role::exitButton);
    EXPECT_FALSE(form->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Form1Test, ExitBeforeTheFifthQuestionEndsWithoutAGrade) {
    reach(3);
    answerAndCheck(expectedAt(3));
    click(role::exitButton);
    EXPECT_FALSE(form->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Form1Test, ExitBeforeTheStartEnds) {
    click(role::exitButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ClosingTheWindowMidTestDiscardsItWithoutAskingAnything) {
    reach(6);
    answerAndCheck(expectedAt(6));
    NoticeAnswerer notices;
    form->close();
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(notices.seen().empty());
}

struct ClockCase {
    const char* name;
    int ticks;
    const char* minutes;
    const char* seconds;
    // Named, so that gtest does not print the padding bytes.
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class ClockTicks : public Form1Test, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTicks, ShowMinutesAndSecondsWithoutLeadingZeros) {
    for (int i = 0; i < GetParam().ticks; ++i) {
        form->clock().tick();
    }
    EXPECT_EQ(text(role::minutes), QString::fromLatin1(GetParam().minutes));
    EXPECT_EQ(text(role::seconds), QString::fromLatin1(GetParam().seconds));
    EXPECT_EQ(text(role::clockSeparator), QStringLiteral(":"));
}

INSTANTIATE_TEST_SUITE_P(Form1, ClockTicks,
                         ::testing::Values(ClockCase{"before_first_tick", 0, "", ""},
                                           ClockCase{"one_second", 1, "0", "1"},
                                           ClockCase{"59_seconds", 59, "0", "59"},
                                           ClockCase{"one_minute", 60, "1", "0"},
                                           ClockCase{"61_seconds", 61, "1", "1"},
                                           ClockCase{"last_second_of_hour", 3599, "59", "59"},
                                           ClockCase{"one_hour", 3600, "60", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The one test of the clock's own timer: every other clock test ticks by hand.
// Timed from before the window, and with it its clock, is made: on a busy
// machine opening the window can take most of a second.
class ClockTest : public Form1Test {
protected:
    void SetUp() override {
        elapsed.start();
        open();
    }
    QElapsedTimer elapsed;
};

TEST_F(ClockTest, TicksOnItsOwnOnceASecond) {
    const auto waitForSeconds = [&](const QString& seconds) {
        while (text(role::seconds) != seconds && elapsed.elapsed() < 10000) {
            QTest::qWait(10);
        }
        return elapsed.elapsed();
    };
    // A coarse one-second timer may fire up to 5 % early.
    EXPECT_GE(waitForSeconds(QStringLiteral("1")), 900);
    EXPECT_EQ(text(role::minutes), QStringLiteral("0"));
    EXPECT_GE(waitForSeconds(QStringLiteral("2")), 1800);
    EXPECT_EQ(text(role::seconds), QStringLiteral("2"));
}

TEST_F(Form1Test, ClockRunsFromTheStartAndStartingTheTestDoesNotResetIt) {
    EXPECT_TRUE(form->clock().isRunning());
    for (int i = 0; i < 120; ++i) {
        form->clock().tick();
    }
    click(role::startButton);
    form->clock().tick();
    EXPECT_EQ(text(role::minutes), QStringLiteral("2"));
    EXPECT_EQ(text(role::seconds), QStringLiteral("1"));
}

} // namespace
} // namespace windows::testing
