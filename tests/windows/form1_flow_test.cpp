#include <QMessageBox>
#include <ostream>

#include "elapsed_clock.h"
#include "form1_fixture.h"
#include "notice_watcher.h"

namespace windows::testing {
namespace {

const QString pressStart = QStringLiteral("Нажмите кнопку НАЧАТЬ ТЕСТ    ");
const QString pressCheck = QStringLiteral("Нажмите кнопку ПРОВЕРИТЬ    ");
const QString enterAnswer = QStringLiteral("Введите ответ    ");

QString questionText(int bankNumber) {
    return QString::fromStdString(quiz::findQuestion(bankNumber)->questionText);
}

TEST_F(Form1Test, NoticeIsAModalInformationBoxWithOkAlone) {
    NoticeWatcher watcher;
    type(QStringLiteral("53"));
    click("Command4");
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].title, QStringLiteral("Внимание!"));
    EXPECT_EQ(watcher.seen[0].text, pressStart);
    EXPECT_EQ(watcher.seen[0].icon, QMessageBox::Information);
    EXPECT_EQ(watcher.seen[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(shown("Command1"));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QStringLiteral("53"));
}

TEST_F(Form1Test, QtsOwnTextsAreRussian) {
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"),
              QStringLiteral("&Отменить действие"));
}

TEST_F(Form1Test, EachRefusalShowsItsNotice) {
    NoticeWatcher watcher;
    click("Command2"); // before the start
    click("Command1");
    type(QString());
    click("Command2"); // empty answer
    click("Command4"); // question not checked
    click("Command3"); // exit with the question open
    EXPECT_EQ(watcher.texts(),
              (std::vector<QString>{pressStart, enterAnswer, pressCheck, pressCheck}));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1Test, StartShowsTheFirstQuestionAndHidesTheStartButton) {
    type(QStringLiteral("typed early"));
    click("Command1");
    EXPECT_FALSE(shown("Command1"));
    EXPECT_EQ(text("Label6"), QStringLiteral("1"));
    EXPECT_EQ(text("Label1"), questionText(1));
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QString());
    EXPECT_EQ(text("Label2"), QString());
    EXPECT_EQ(text("Label4"), QString());
    EXPECT_FALSE(shown("Label8"));
    EXPECT_FALSE(shown("Label10"));
}

TEST_F(Form1Test, HintLabelsFollowTheQuestionOnShow) {
    TearDown();
    open({quiz::testing::drawFor(16), quiz::testing::drawFor(39), quiz::testing::drawFor(1)});
    click("Command1");
    EXPECT_TRUE(shown("Label8"));
    EXPECT_FALSE(shown("Label10"));
    answerAndCheck(QStringLiteral("69"));
    click("Command4");
    EXPECT_FALSE(shown("Label8"));
    EXPECT_TRUE(shown("Label10"));
    answerAndCheck(QStringLiteral("1011,100"));
    click("Command4");
    EXPECT_FALSE(shown("Label8"));
    EXPECT_FALSE(shown("Label10"));
}

TEST_F(Form1Test, OnlyTheFirstCheckCountsAndNextClearsTheVerdict) {
    click("Command1");
    answerAndCheck(QStringLiteral("54"));
    EXPECT_EQ(text("Label2"), QStringLiteral("Ошибка"));
    EXPECT_EQ(text("Label4"), QStringLiteral("1"));
    answerAndCheck(QStringLiteral("53"));
    EXPECT_EQ(text("Label2"), QStringLiteral("Ошибка"));
    EXPECT_EQ(text("Label4"), QStringLiteral("1"));
    click("Command4");
    EXPECT_EQ(text("Label6"), QStringLiteral("2"));
    EXPECT_EQ(text("Label2"), QString());
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), QString());
    answerAndCheck(expectedAt(2));
    EXPECT_EQ(text("Label2"), QStringLiteral("Правильно"));
    EXPECT_EQ(text("Label4"), QStringLiteral("1"));
}

TEST_F(Form1Test, AtPosition60TheNextButtonIsOutOfSightYetAnswersSpace) {
    reach(60);
    EXPECT_EQ(text("Label6"), QStringLiteral("60"));
    EXPECT_EQ(control("Command4")->pos(), QPoint(933, 667));
    EXPECT_EQ(control("Command4")->size(), QSize(201, 33));
    EXPECT_TRUE(control("Command4")->isVisible());
    EXPECT_EQ(control("Command2")->pos(), QPoint(153, 209));
    answerAndCheck(expectedAt(60));
    EXPECT_EQ(text("Label2"), QStringLiteral("Правильно"));

    control("Command3")->setFocus();
    QTest::keyClick(control("Command3"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control("Command4")) << "Tab still reaches it";
    QTest::keyClick(control("Command4"), Qt::Key_Space);
    EXPECT_EQ(text("Label2"), QString());
    EXPECT_EQ(text("Label6"), QStringLiteral("60"));
}

TEST_F(Form1Test, ExitAfterFiveQuestionsShowsTheGradeAndTheNextExitEnds) {
    reach(5);
    answerAndCheck(expectedAt(5));
    form->clock().tick();
    click("Command3");
    EXPECT_EQ(text("Label1"), QStringLiteral("Ваша оценка: 5"));
    EXPECT_EQ(control("Label1")->geometry(), QRect(20, 147, 433, 57));
    EXPECT_EQ(control("Label8")->pos(), QPoint(200, 367));
    EXPECT_EQ(control("Label10")->pos(), QPoint(200, 367));
    EXPECT_FALSE(shown("Text1"));
    EXPECT_FALSE(shown("Command2"));
    EXPECT_FALSE(shown("Command4"));
    EXPECT_EQ(text("Label2"), QString());
    EXPECT_EQ(text("Label7"), QString());
    EXPECT_FALSE(form->clock().isRunning());
    form->clock().tick();
    EXPECT_EQ(text("Label13"), QStringLiteral("1"));

    click("Command3");
    EXPECT_FALSE(form->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Form1Test, ExitBeforeTheFifthQuestionEndsWithoutAGrade) {
    reach(3);
    answerAndCheck(expectedAt(3));
    click("Command3");
    EXPECT_FALSE(form->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(Form1Test, ExitBeforeTheStartEnds) {
    click("Command3");
    EXPECT_FALSE(form->isVisible());
}

TEST_F(Form1Test, ClosingTheWindowShowsNoGrade) {
    reach(6);
    answerAndCheck(expectedAt(6));
    form->close();
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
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
    EXPECT_EQ(text("Label11"), QString::fromLatin1(GetParam().minutes));
    EXPECT_EQ(text("Label13"), QString::fromLatin1(GetParam().seconds));
    EXPECT_EQ(text("Label12"), QStringLiteral(":"));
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

TEST_F(Form1Test, ClockRunsFromTheStartAndStartingTheTestDoesNotResetIt) {
    EXPECT_TRUE(form->clock().isRunning());
    for (int i = 0; i < 120; ++i) {
        form->clock().tick();
    }
    click("Command1");
    form->clock().tick();
    EXPECT_EQ(text("Label11"), QStringLiteral("2"));
    EXPECT_EQ(text("Label13"), QStringLiteral("1"));
}

} // namespace
} // namespace windows::testing
