#include <ostream>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "control_spec.h"
#include "form1_fixture.h"
#include "form3.h"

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
                return scratchpad->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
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

INSTANTIATE_TEST_SUITE_P(Boxes, TextBoxPaste,
                         ::testing::Values(PasteCase{"AnswerBoxUnbrokenLine", false, unbrokenLine},
                                           PasteCase{"AnswerBoxLines", false, lines},
                                           PasteCase{"ScratchpadUnbrokenLine", true, unbrokenLine},
                                           PasteCase{"ScratchpadLines", true, lines}),
                         [](const auto& info) { return std::string(info.param.name); });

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
