#include <algorithm>
#include <ostream>

#include <QAccessible>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>

#include "design/control_spec.h"
#include "form1_fixture.h"
#include "forms/form3.h"
#include "forms/form3_design.h"
#include "texts.h"

namespace windows::testing {
namespace {

constexpr qsizetype pasteLength = 100'000;

QString unbrokenLine() {
    return QString(pasteLength, QLatin1Char('1'));
}

// Lines of 79 digits, as a column of numbers copied from elsewhere.
QString lines() {
    QString text(pasteLength, QLatin1Char('1'));
    for (qsizetype i = 79; i < text.size(); i += 80) {
        text[i] = QLatin1Char('\n');
    }
    return text;
}

struct PasteCase {
    const char* name;
    bool intoScratchpad;
    QString (*text)();

    friend void PrintTo(const PasteCase& paste, std::ostream* out) { *out << paste.name; }
};

// A paste far longer than anything typed: the box keeps what fits and goes on
// taking keys at once.
class TextBoxPaste : public Form1Test, public ::testing::WithParamInterface<PasteCase> {
protected:
    QWidget* box() {
        if (!GetParam().intoScratchpad) {
            return control<QLineEdit>(role::answerBox);
        }
        click(role::scratchpadButton);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* scratchpad = qobject_cast<Form3*>(window)) {
                return findControl<QPlainTextEdit>(*scratchpad, form3_design::text.name);
            }
        }
        return nullptr;
    }

    static QString textOf(QWidget* box) {
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            return line->text();
        }
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    }
};

TEST_P(TextBoxPaste, KeepsWhatFitsAndGoesOnTakingKeys) {
    QWidget* target = box();
    ASSERT_NE(target, nullptr);
    target->setFocus();
    const QString pasted = GetParam().text();
    QGuiApplication::clipboard()->setText(pasted);

    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(textOf(target).size(), textBoxCapacity);
    EXPECT_TRUE(pasted.startsWith(textOf(target)));

    // Full: one more character is refused, a new line too, and Backspace works.
    QTest::keyClick(target, Qt::Key_7);
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(textOf(target).size(), textBoxCapacity);
    QTest::keyClick(target, Qt::Key_Backspace);
    EXPECT_EQ(textOf(target).size(), textBoxCapacity - 1);
    QTest::keyClick(target, Qt::Key_7);
    EXPECT_EQ(textOf(target).back(), QLatin1Char('7'));
}

// The answer box takes a paste in lines as one line: see AnswerBoxLineBreaks.
INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxPaste,
                         ::testing::Values(PasteCase{"AnswerBoxUnbrokenLine", false, unbrokenLine},
                                           PasteCase{"ScratchpadUnbrokenLine", true, unbrokenLine},
                                           PasteCase{"ScratchpadLines", true, lines}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the one-line answer box cannot show never enters it, however it
// comes: line breaks and tabs are dropped, every other character stays as
// it came, since answers are compared character for character.
struct LineBreakCase {
    const char* name;
    QString before; // in the box, the cursor after its second character
    QString inserted;
    QString after;

    friend void PrintTo(const LineBreakCase& row, std::ostream* out) { *out << row.name; }
};

class AnswerBoxLineBreaks : public Form1Test, public ::testing::WithParamInterface<LineBreakCase> {
protected:
    QLineEdit* box() {
        auto* answer = control<QLineEdit>(role::answerBox);
        answer->setFocus();
        answer->setText(GetParam().before);
        answer->setCursorPosition(std::min<int>(2, static_cast<int>(answer->text().size())));
        return answer;
    }
};

TEST_P(AnswerBoxLineBreaks, Paste) {
    QLineEdit* answer = box();
    QGuiApplication::clipboard()->setText(GetParam().inserted);
    QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(answer->text(), GetParam().after);
}

TEST_P(AnswerBoxLineBreaks, Drop) {
    QLineEdit* answer = box();
    QMimeData dragged;
    dragged.setText(GetParam().inserted);
    // Dropped just after the second character, where the cursor stands.
    const QRect cursor = answer->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at(cursor.center().x(), answer->height() / 2);
    // As a drag from another program arrives: it enters, then drops.
    QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(answer, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(answer, &drop);
    EXPECT_EQ(answer->text(), GetParam().after);
}

TEST_P(AnswerBoxLineBreaks, InputMethod) {
    QLineEdit* answer = box();
    QInputMethodEvent commit;
    commit.setCommitString(GetParam().inserted);
    QApplication::sendEvent(answer, &commit);
    EXPECT_EQ(answer->text(), GetParam().after);
}

// As an on-screen keyboard or a dictation tool inserts text: through the
// accessibility interface, at the cursor.
TEST_P(AnswerBoxLineBreaks, Accessibility) {
    QLineEdit* answer = box();
    QAccessible::queryAccessibleInterface(answer)->editableTextInterface()->insertText(
        answer->cursorPosition(), GetParam().inserted);
    EXPECT_EQ(answer->text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Inserted, AnswerBoxLineBreaks,
    ::testing::Values(
        LineBreakCase{
            "TrailingLineFeed", {}, QStringLiteral("10101,010\n"), QStringLiteral("10101,010")},
        LineBreakCase{"TrailingCarriageReturnLineFeed",
                      {},
                      QStringLiteral("10101,010\r\n"),
                      QStringLiteral("10101,010")},
        LineBreakCase{"LeadingLineFeed", {}, QStringLiteral("\n4D,C8"), QStringLiteral("4D,C8")},
        LineBreakCase{"Tab", {}, QStringLiteral("115,\t62"), QStringLiteral("115,62")},
        LineBreakCase{"UnicodeLineAndParagraphSeparators",
                      {},
                      QStringLiteral("1\u2028 0\u20291\u0085"),
                      QStringLiteral("1 01")},
        LineBreakCase{"IntoTheMiddle", QStringLiteral("1111"), QStringLiteral("0\r\n0"),
                      QStringLiteral("110011")},
        LineBreakCase{"OtherCharactersStay",
                      {},
                      QStringLiteral(" a,Б\u00A0f "),
                      QStringLiteral(" a,Б\u00A0f ")}),
    [](const auto& info) { return std::string(info.param.name); });

// The pupil's case: the answer worked out in the scratchpad, copied with the
// line break after it, pasted and checked.
TEST_F(Form1Test, AnswerPastedWithItsLineBreakIsRight) {
    reach(1);
    auto* answer = control<QLineEdit>(role::answerBox);
    answer->setFocus();
    QGuiApplication::clipboard()->setText(expectedAt(1) + QStringLiteral("\n"));
    QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    click(role::checkButton);
    EXPECT_EQ(text(role::verdict), fromUtf8(quiz::texts::right));
}

// A paste of 100 000 characters in lines of 79 digits: the box keeps the
// digits of what fitted, on one line, and goes on taking keys at once.
TEST_F(Form1Test, AnswerBoxTakesAHugePasteInLinesAsOneLine) {
    auto* answer = control<QLineEdit>(role::answerBox);
    answer->setFocus();
    QGuiApplication::clipboard()->setText(lines());
    QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    const QString kept = answer->text();
    EXPECT_GT(kept.size(), textBoxCapacity * 9 / 10);
    EXPECT_EQ(kept, QString(kept.size(), QLatin1Char('1')));
    QTest::keyClick(answer, Qt::Key_7);
    EXPECT_EQ(answer->text().back(), QLatin1Char('7'));
}

// Text inserted or deleted through the accessibility interface changes only
// its range and leaves the caret after it, as typing would, and comes off
// again with undo.
class AnswerBoxEditedByAssistiveTools : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        box = control<QLineEdit>(role::answerBox);
        box->setFocus();
        typeCharacters(box, QStringLiteral("1111"));
        editable = QAccessible::queryAccessibleInterface(box)->editableTextInterface();
        ASSERT_NE(editable, nullptr);
    }

    QLineEdit* box = nullptr;
    QAccessibleEditableTextInterface* editable = nullptr;
};

TEST_F(AnswerBoxEditedByAssistiveTools, InsertsWhereAskedAndThenAtTheCaret) {
    editable->insertText(1, QStringLiteral("0"));
    EXPECT_EQ(box->text(), QStringLiteral("10111"));
    EXPECT_EQ(box->cursorPosition(), 2);
    editable->insertText(box->cursorPosition(), QStringLiteral("0"));
    EXPECT_EQ(box->text(), QStringLiteral("100111"));
    EXPECT_EQ(box->cursorPosition(), 3);
}

TEST_F(AnswerBoxEditedByAssistiveTools, DeletesAndReplacesOnlyTheRange) {
    editable->deleteText(1, 3);
    EXPECT_EQ(box->text(), QStringLiteral("11"));
    EXPECT_EQ(box->cursorPosition(), 1);
    editable->replaceText(0, 1, QStringLiteral("A,F"));
    EXPECT_EQ(box->text(), QStringLiteral("A,F1"));
    EXPECT_EQ(box->cursorPosition(), 3);
}

TEST_F(AnswerBoxEditedByAssistiveTools, UndoTakesBackEachEditAndKeepsWhatWasTyped) {
    editable->insertText(1, QStringLiteral("0"));
    editable->deleteText(3, 5);
    ASSERT_EQ(box->text(), QStringLiteral("101"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("10111"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1111"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("10111"));
}

// A cleared answer box has nothing to undo or redo: the answer of an earlier
// question, or what was typed before the start, never comes back.
class AnswerBoxHistory : public Form1Test {
protected:
    void expectEmptyWithNothingToUndo() {
        auto* box = control<QLineEdit>(role::answerBox);
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(box->isUndoAvailable());
        EXPECT_FALSE(box->isRedoAvailable());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
    }
};

TEST_F(AnswerBoxHistory, TextTypedBeforeTheStart) {
    type(QStringLiteral("101"));
    click(role::startButton);
    expectEmptyWithNothingToUndo();
}

TEST_F(AnswerBoxHistory, AnswerOfThePreviousQuestion) {
    reach(2);
    expectEmptyWithNothingToUndo();
}

} // namespace
} // namespace windows::testing
