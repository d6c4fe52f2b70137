#include <QPlainTextEdit>
#include <QTimer>

#include "design/units.h"
#include "form1_fixture.h"
#include "forms/form2.h"
#include "forms/form2_design.h"
#include "forms/form3.h"
#include "forms/form3_design.h"
#include "texts.h"

namespace windows::testing {
namespace {

class SecondaryWindows : public Form1Test {
protected:
    template <typename Window> std::vector<Window*> openWindows() const {
        std::vector<Window*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* typed = qobject_cast<Window*>(window); typed && typed->isVisible()) {
                found.push_back(typed);
            }
        }
        return found;
    }

    Form2* rules() const {
        const auto found = openWindows<Form2>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    Form3* scratchpad() const {
        const auto found = openWindows<Form3>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    QPlainTextEdit* scratchText() const {
        return findControl<QPlainTextEdit>(*scratchpad(), form3_design::text.name);
    }
};

TEST_F(SecondaryWindows, RulesWindowIsFixedAndUnownedAtItsPlaceWithThePicture) {
    click(role::rulesButton);
    Form2* window = rules();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), fromUtf8(form2_design::window.title));
    EXPECT_EQ(window->geometry(), toPixels(form2_design::window.clientArea));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    // An ordinary window: a dialog without an owner would stay above Form1.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(window->children().isEmpty() || window->findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(window->windowIcon().isNull());
}

TEST_F(SecondaryWindows, RulesPictureIsDrawnUnscaledWithTheBottomStripShowing) {
    const QImage picture(QStringLiteral(":/assets/rules.jpg"));
    EXPECT_EQ(picture.size(), QSize(650, 319));
    click(role::rulesButton);
    const QImage shot = rules()->grab().toImage();
    ASSERT_EQ(shot.size(), toPixels(form2_design::window.clientArea).size());
    // The picture's pixels up to its 649th column, then the dialog colour below row 319.
    for (const QPoint p : {QPoint(0, 0), QPoint(300, 150), QPoint(648, 318)}) {
        const QColor drawn(shot.pixel(p));
        const QColor source(picture.pixel(p));
        EXPECT_LE(std::abs(drawn.red() - source.red()) + std::abs(drawn.green() - source.green()) +
                      std::abs(drawn.blue() - source.blue()),
                  6)
            << p.x() << "," << p.y();
    }
    const QColor dialog = rules()->palette().color(QPalette::Window);
    EXPECT_EQ(QColor(shot.pixel(10, 319)), dialog);
    EXPECT_EQ(QColor(shot.pixel(640, 320)), dialog);
}

TEST_F(SecondaryWindows, ScratchpadIsASizableWindowWithOneFocusedTextBox) {
    click(role::scratchpadButton);
    Form3* window = scratchpad();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), fromUtf8(form3_design::window.title));
    EXPECT_EQ(window->geometry(), toPixels(form3_design::window.clientArea));
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    QPlainTextEdit* text = scratchText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), toPixels(form3_design::text.geometry));
    EXPECT_EQ(text->toPlainText(), QString());
    EXPECT_EQ(text->font().pointSizeF(), 14.25);
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::focusWidget(), text);
}

TEST_F(SecondaryWindows, SecondPressBringsTheSameWindowBackWithItsTextAndPlace) {
    click(role::scratchpadButton);
    Form3* first = scratchpad();
    QTest::keyClicks(scratchText(), "1011");
    QTest::keyClick(scratchText(), Qt::Key_Return);
    QTest::keyClicks(scratchText(), "B");
    first->setGeometry(700, 500, 500, 300);
    click(role::rulesButton);
    click(role::rulesButton);
    form->activateWindow();
    click(role::scratchpadButton);
    EXPECT_EQ(scratchpad(), first);
    EXPECT_EQ(openWindows<Form2>().size(), 1u);
    EXPECT_EQ(scratchText()->toPlainText(), QStringLiteral("1011\nB"));
    EXPECT_EQ(first->geometry(), QRect(700, 500, 500, 300));
    EXPECT_EQ(scratchText()->geometry(), toPixels(form3_design::text.geometry))
        << "resizing leaves the text box";
}

TEST_F(SecondaryWindows, PressRestoresAMinimizedWindowAsItWas) {
    click(role::scratchpadButton);
    QTest::keyClicks(scratchText(), "1011");
    scratchpad()->setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    click(role::rulesButton);
    rules()->setWindowState(Qt::WindowMinimized);
    click(role::scratchpadButton);
    click(role::rulesButton);
    EXPECT_EQ(scratchpad()->windowState(), Qt::WindowMaximized) << "still maximized";
    EXPECT_EQ(rules()->windowState(), Qt::WindowNoState);
    EXPECT_EQ(scratchText()->toPlainText(), QStringLiteral("1011"));
}

TEST_F(SecondaryWindows, ClosedScratchpadReopensEmptyAtItsStoredPlace) {
    click(role::scratchpadButton);
    QTest::keyClicks(scratchText(), "notes");
    scratchpad()->setGeometry(700, 500, 500, 300);
    scratchpad()->close();
    processDeferredDeletes();
    EXPECT_EQ(scratchpad(), nullptr);
    click(role::scratchpadButton);
    EXPECT_EQ(scratchText()->toPlainText(), QString());
    EXPECT_EQ(scratchpad()->geometry(), toPixels(form3_design::window.clientArea));
}

TEST_F(SecondaryWindows, OpenBeforeDuringAndAfterTheTestWithoutTouchingIt) {
    click(role::rulesButton);
    click(role::scratchpadButton);
    EXPECT_TRUE(shown(role::startButton));
    EXPECT_EQ(text(role::questionNumber), QString());
    reach(5);
    type(expectedAt(5));
    click(role::rulesButton);
    click(role::scratchpadButton);
    EXPECT_EQ(form->testRun().state().checkCount, 4);
    EXPECT_EQ(control<QLineEdit>(role::answerBox)->text(), expectedAt(5));
    click(role::checkButton);
    click(role::exitButton);
    EXPECT_EQ(text(role::questionText), fromUtf8(quiz::texts::gradePrefix) + QStringLiteral("5"));
    rules()->close();
    scratchpad()->close();
    processDeferredDeletes();
    click(role::rulesButton);
    click(role::scratchpadButton);
    EXPECT_NE(rules(), nullptr);
    EXPECT_NE(scratchpad(), nullptr);
    EXPECT_EQ(text(role::questionText), fromUtf8(quiz::texts::gradePrefix) + QStringLiteral("5"));
}

TEST_F(SecondaryWindows, EndingTheProgramClosesThemWithTheMainWindow) {
    click(role::rulesButton);
    click(role::scratchpadButton);
    click(role::exitButton);
    EXPECT_EQ(rules(), nullptr);
    EXPECT_EQ(scratchpad(), nullptr);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SecondaryWindows, ClosingTheMainWindowLeavesThemAndTheProgramEndsAfterThem) {
    click(role::rulesButton);
    click(role::scratchpadButton);
    form->close();
    processDeferredDeletes();
    EXPECT_TRUE(form.isNull());
    ASSERT_NE(rules(), nullptr);
    ASSERT_NE(scratchpad(), nullptr);

    // The scratchpad closes first: the rules window alone must keep the program alive.
    QApplication::setQuitOnLastWindowClosed(true);
    bool rulesOpenAtEnd = true;
    QObject::connect(
        qApp, &QGuiApplication::lastWindowClosed, qApp,
        [&] { rulesOpenAtEnd = rules() != nullptr; }, Qt::SingleShotConnection);
    QTimer::singleShot(10, scratchpad(), &QWidget::close);
    QTimer::singleShot(50, rules(), &QWidget::close);
    bool timedOut = false;
    QTimer::singleShot(5000, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    const int code = QApplication::exec();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_FALSE(timedOut) << "the program did not end with its last window";
    EXPECT_FALSE(rulesOpenAtEnd) << "the program ended while the rules window was open";
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace windows::testing
