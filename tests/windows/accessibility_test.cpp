#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <map>
#include <string>

#include "accessible_reading.h"
#include "controls/elapsed_clock.h"
#include "form1_fixture.h"
#include "forms/form3_design.h"
#include "notice_answerer.h"
#include "question_bank.h"
#include "speech/announcer.h"
#include "texts.h"

// What assistive technology finds in the windows: names, roles, descriptions,
// numerals in words, and nothing of the helpers a review would meet.
namespace windows::testing {
namespace {

TEST_F(Form1Test, EveryControlHasARussianNameAndTheRightRole) {
    for (QWidget* widget : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<Announcer*>(widget) != nullptr) {
            continue; // not a control: nothing of it is seen
        }
        const std::string name = widget->objectName().toStdString();
        QAccessibleInterface* iface = accessible(widget);
        ASSERT_NE(iface, nullptr) << name;
        // An empty label is not read as content.
        const auto* label = qobject_cast<QLabel*>(widget);
        EXPECT_EQ(iface->text(QAccessible::Name).isEmpty(),
                  label != nullptr && label->text().isEmpty())
            << name;
        const QAccessible::Role role = iface->role();
        if (qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(role, QAccessible::Button) << name;
            EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty()) << name;
        } else if (qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(role, QAccessible::StaticText) << name;
        } else {
            EXPECT_EQ(role, QAccessible::EditableText) << name;
        }
    }
    EXPECT_EQ(spokenName(control(role::answerBox)), fromUtf8(form1_texts::answerSpoken.name));
    EXPECT_EQ(spokenName(control(role::startButton)), fromUtf8(form1_texts::start));
    EXPECT_EQ(spokenName(form), form->windowTitle());
}

TEST_F(Form1Test, WindowsAreWindowsNamedByTheirTitles) {
    click(role::rulesButton);
    click(role::scratchpadButton);
    std::map<QString, QWidget*> byName;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        byName[window->objectName()] = window;
    }
    EXPECT_EQ(accessible(form)->role(), QAccessible::Window);
    EXPECT_EQ(accessible(byName["Form2"])->role(), QAccessible::Dialog);
    EXPECT_EQ(accessible(byName["Form3"])->role(), QAccessible::Window);
    for (const char* name : {"Form1", "Form2", "Form3"}) {
        EXPECT_EQ(spokenName(byName[name]), byName[name]->windowTitle()) << name;
    }
    EXPECT_TRUE(accessible(byName["Form2"])
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("триады")))
        << "the rules picture in words";
    EXPECT_EQ(spokenName(findControl(*byName["Form3"], form3_design::text.name)),
              fromUtf8(form3_design::text.spoken.name));
}

// A count is read as it stands beside its caption ("Ошибок: 1" in a review of
// the window, not "Ошибок: Ошибок: 1"); its description says what it counts.
TEST_F(Form1Test, NumberLabelsReadAsShownAndSayWhatTheyCount) {
    click(role::startButton);
    answerAndCheck(QStringLiteral("1"));
    form->clock().tick();
    EXPECT_EQ(spokenName(control(role::errorCount)), QStringLiteral("1"));
    EXPECT_EQ(accessible(control(role::errorCount))->text(QAccessible::Description),
              fromUtf8(form1_texts::errorCountSpoken.description));
    EXPECT_EQ(spokenName(control(role::questionNumber)), QStringLiteral("1"));
    EXPECT_EQ(spokenName(control(role::minutes)), QStringLiteral("0"));
    EXPECT_EQ(spokenName(control(role::seconds)), QStringLiteral("1"));
    EXPECT_EQ(spokenName(control(role::verdict)), fromUtf8(quiz::texts::wrong));
    click(role::nextButton);
    EXPECT_EQ(spokenName(control(role::verdict)), QString()) << "an empty verdict is nameless";
}

// The question's numeral is read digit by digit; the screen shows it whole.
TEST_F(Form1Test, TheQuestionIsSpokenDigitByDigit) {
    click(role::startButton);
    const std::string_view numeral = quiz::findQuestion(1)->numeral;
    QStringList digits;
    for (const char c : numeral) {
        digits << (c == ',' ? QStringLiteral("запятая") : QString(QLatin1Char(c)));
    }
    EXPECT_TRUE(
        text(role::questionText)
            .contains(QString::fromLatin1(numeral.data(), static_cast<qsizetype>(numeral.size()))))
        << "bank question 1";
    EXPECT_TRUE(spokenName(control(role::questionText))
                    .contains(QStringLiteral("число ") + digits.join(QLatin1Char(' ')) +
                              QStringLiteral(" в")));
}

// Nothing of the announcer is on the window, takes the focus or lies where a
// review of the window would read it: on the screen for assistive technology
// it is either not at all (Windows: invisible is out of the tree) or off it.
TEST_F(Form1Test, AReviewOfTheWindowNeverMeetsTheAnnouncer) {
    click(role::startButton);
    auto* announcer = form->findChild<Announcer*>();
    ASSERT_NE(announcer, nullptr);
    QList<QWidget*> parts = announcer->findChildren<QWidget*>();
    parts << announcer;
    for (QWidget* part : parts) {
        const QRect onWindow(part->mapTo(form.data(), QPoint(0, 0)), part->size());
        EXPECT_FALSE(form->rect().intersects(onWindow));
        EXPECT_EQ(part->focusPolicy(), Qt::NoFocus);
        QAccessibleInterface* seen = accessible(part);
        if (seen->state().invisible) {
            continue;
        }
#ifdef Q_OS_WIN
        ADD_FAILURE() << "a part of the announcer is in the window's tree: "
                      << part->metaObject()->className();
#endif
        const QRect reported = seen->rect();
        EXPECT_LT(reported.right(), 0) << "reported on the screen";
        EXPECT_LT(reported.bottom(), 0) << "reported on the screen";
    }
}

// What a screen reader reads of a notice's dialog as it opens, read at its
// show: the title as its name, then its text, ahead of the OK button that
// takes the focus (on Windows a dialog is read up to the focused control,
// Orca reads an alert's labels), and the text said nowhere else.
class NoticeReader final : public QObject {
public:
    NoticeReader() { QCoreApplication::instance()->installEventFilter(this); }
    ~NoticeReader() override { QCoreApplication::instance()->removeEventFilter(this); }
    NoticeReader(const NoticeReader&) = delete;
    NoticeReader& operator=(const NoticeReader&) = delete;

    QString role;          // the dialog's, "alert" or not
    QStringList readOrder; // the names of its parts that have one, in order

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) {
            QAccessibleInterface* box = accessible(watched);
            role = box->role() == QAccessible::AlertMessage ? QStringLiteral("alert")
                                                            : QStringLiteral("not an alert");
            readOrder = QStringList{box->text(QAccessible::Name)};
            readNames(box);
        }
        return false;
    }

private:
    void readNames(QAccessibleInterface* part) {
        for (int i = 0; i < part->childCount(); ++i) {
            QAccessibleInterface* child = part->child(i);
            if (!child->state().invisible && !child->text(QAccessible::Name).isEmpty()) {
                readOrder << child->text(QAccessible::Name).trimmed();
            }
            readNames(child);
        }
    }
};

TEST_F(Form1Test, ANoticeIsReadAsItsTitleItsTextAndItsButton) {
    NoticeAnswerer notices;
    NoticeReader reader;
    click(role::startButton);
    click(role::nextButton);
    ASSERT_EQ(notices.seen().size(), 1u) << "the next question refused with a notice";
    EXPECT_EQ(reader.role, QStringLiteral("alert"));
    EXPECT_EQ(reader.readOrder,
              (QStringList{fromUtf8(form1_texts::noticeTitle),
                           fromUtf8(quiz::texts::pressCheck).trimmed(), QStringLiteral("OK")}))
        << reader.readOrder.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
} // namespace windows::testing
