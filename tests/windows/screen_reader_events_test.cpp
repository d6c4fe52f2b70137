#include <QAccessible>
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accessible_reading.h"
#include "exact_grade.h"
#include "form1_fixture.h"
#include "notice_answerer.h"
#include "question_bank.h"
#include "speech/spoken_numerals.h"
#include "texts.h"

// What assistive technology is told as a test goes on: new names, the
// announcements and the focus. Qt sends these only with its accessibility
// bridge on, so they run on X (the ctest accessibility_events_on_x11).
namespace windows::testing {
namespace {

// What a screen reader is told at once, in UTF-8 for readable failures: the
// headline, then the detail as a sentence of its own. Qt 6.8 and later carry
// it in their announcement event, in one line; Qt 6.4 in a notification that
// appears, its name the headline and a label inside it the detail, which Orca
// reads one after the other.
using Announcement = std::string;

Announcement told(std::string_view headline, std::string_view detail) {
    std::string line(headline);
    if (!detail.empty()) {
        line.append(". ").append(detail);
    }
    return line;
}

// The notification's name and the label inside it.
Announcement announcementOf(QAccessibleInterface* notification) {
    const QString detail = notification->childCount() > 0
                               ? notification->child(0)->text(QAccessible::Name)
                               : QString();
    return told(notification->text(QAccessible::Name).toStdString(), detail.toStdString());
}

// Collects the name changes that assistive technologies are told of, with the
// new names, the announcements (Qt's own events and the notifications that
// appear, both, so that one told twice shows), what a notification hides,
// and the focus events with the description the focus has at that moment.
class NameChanges {
public:
    NameChanges() {
        instance = this;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* iface = event->accessibleInterface();
            if (iface == nullptr) {
                return;
            }
            const bool inNotification = iface->role() == QAccessible::Notification ||
                                        (iface->parent() != nullptr &&
                                         iface->parent()->role() == QAccessible::Notification);
            if (event->type() == QAccessible::NameChanged) {
                instance->changed.push_back(event->object()->objectName());
                instance->names.emplace_back(event->object()->objectName(),
                                             iface->text(QAccessible::Name));
            } else if (event->type() == QAccessible::ObjectShow &&
                       iface->role() == QAccessible::Notification) {
                instance->announced.push_back(announcementOf(iface));
                instance->described += !iface->text(QAccessible::Description).isEmpty();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            } else if (event->type() == QAccessible::Announcement) {
                instance->announced.push_back(
                    static_cast<QAccessibleAnnouncementEvent*>(event)->message().toStdString());
#endif
            } else if (event->type() == QAccessible::ObjectHide && inNotification) {
                ++instance->hidden;
            } else if (event->type() == QAccessible::Focus) {
                instance->focused.emplace_back(event->object()->objectName().toStdString(),
                                               iface->text(QAccessible::Description).toStdString());
            }
            if (event->object()->objectName() == QLatin1String(role::answerBox)) {
                instance->answerBox.push_back(event->type());
            }
        });
    }
    ~NameChanges() {
        QAccessible::installUpdateHandler(nullptr);
        instance = nullptr;
    }
    NameChanges(const NameChanges&) = delete;
    NameChanges& operator=(const NameChanges&) = delete;

    bool contains(std::string_view name) const {
        return std::find(changed.begin(), changed.end(),
                         QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))) !=
               changed.end();
    }

    std::vector<QString> namesOf(std::string_view object) const {
        std::vector<QString> result;
        for (const auto& [name, value] : names) {
            if (name == QString::fromLatin1(object.data(), static_cast<qsizetype>(object.size()))) {
                result.push_back(value);
            }
        }
        return result;
    }

    void clear() {
        changed.clear();
        names.clear();
        announced.clear();
        focused.clear();
        answerBox.clear();
    }

    std::vector<QString> changed;
    std::vector<std::pair<QString, QString>> names; // object, new name
    std::vector<Announcement> announced;
    // The object focused and its description then, in UTF-8.
    std::vector<std::pair<std::string, std::string>> focused;
    std::vector<QAccessible::Event> answerBox; // every event of the answer box
    int described = 0;                         // notifications that appeared with a description
    int hidden = 0;                            // hides of a notification or of what it holds

private:
    static inline NameChanges* instance = nullptr;
};

TEST_F(Form1Test, ScreenReadersAreToldOfTheQuestionVerdictErrorsAndGrade) {
    NameChanges changes;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    click(role::startButton);
    EXPECT_TRUE(changes.contains(role::questionText));
    changes.changed.clear();
    answerAndCheck(QStringLiteral("wrong"));
    EXPECT_TRUE(changes.contains(role::verdict));
    EXPECT_TRUE(changes.contains(role::errorCount));
    for (int n = 2; n <= 5; ++n) {
        click(role::nextButton);
        answerAndCheck(expectedAt(n));
    }
    changes.changed.clear();
    click(role::exitButton);
    EXPECT_TRUE(changes.contains(role::questionText));
    // The bands' worked values are grade_test.cpp's.
    EXPECT_EQ(spokenName(control(role::questionText)),
              fromUtf8(quiz::texts::gradePrefix) +
                  QString::number(quiz::testing::exactGrade(4, 5)));
}

TEST_F(Form1Test, ScreenReadersHearOneVerdictForAWrongAnswer) {
    NameChanges changes;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    click(role::startButton);
    changes.clear();
    answerAndCheck(QStringLiteral("wrong"));
    EXPECT_EQ(changes.namesOf(role::verdict), std::vector<QString>{fromUtf8(quiz::texts::wrong)});
    EXPECT_EQ(changes.namesOf(role::errorCount), std::vector<QString>{QStringLiteral("1")});
}

// Each press that changes the question, the verdict or the grade is heard
// once, in one notification, when its handler has finished, wherever the
// focus is; a refused press adds nothing to its notice.
TEST_F(Form1Test, ScreenReadersHearEachPressOnceInANotificationNobodySees) {
    TearDown();
    open({quiz::testing::drawFor(1), quiz::testing::drawFor(2), quiz::testing::drawFor(3),
          quiz::testing::drawFor(4), quiz::testing::drawFor(16)});
    NameChanges heard;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    const auto question = [](int bankNumber) {
        return spokenNumerals(QString::fromUtf8(quiz::findQuestion(bankNumber)->questionText))
            .toStdString();
    };
    const std::string capitalDigits = text(role::capitalDigitsHint).toStdString();
    const std::string oneError = "Ошибок: 1";
    using Heard = std::vector<Announcement>;

    click(role::startButton);
    EXPECT_EQ(heard.announced, (Heard{question(1)}));
    heard.clear();
    {
        NoticeAnswerer notices;
        click(role::nextButton);
    }
    EXPECT_EQ(heard.announced, Heard{}) << "the next question refused with a notice";
    answerAndCheck(QStringLiteral("wrong"));
    EXPECT_EQ(heard.announced, (Heard{told(quiz::texts::wrong, oneError)}));
    heard.clear();
    answerAndCheck(expectedAt(1));
    EXPECT_EQ(heard.announced, Heard{}) << "a second check";
    for (int n = 2; n <= 5; ++n) {
        heard.clear();
        click(role::nextButton);
        const std::string hint = n == 5 ? capitalDigits : "";
        EXPECT_EQ(heard.announced, (Heard{told(question(n == 5 ? 16 : n), hint)})) << n;
        heard.clear();
        answerAndCheck(expectedAt(n));
        EXPECT_EQ(heard.announced, (Heard{told(quiz::texts::right, oneError)})) << n;
    }
    heard.clear();
    click(role::exitButton);
    const std::string grade =
        std::string(quiz::texts::gradePrefix) + std::to_string(quiz::testing::exactGrade(4, 5));
    EXPECT_EQ(heard.announced, (Heard{told(grade, form1_texts::afterGrade)}))
        << "the last question's hint is out of sight";
    // Orca 3.38 speaks a notification's hide too, and reads its description
    // both as its text and again after it.
    EXPECT_EQ(heard.hidden, 0) << "a notification was hidden between announcements";
    EXPECT_EQ(heard.described, 0) << "a notification came with a description";
}

// The start button hides itself and the focus moves on to "Проверить": the
// focus event comes once the press has described the buttons for the test
// begun, not with the description of before it.
TEST_F(Form1Test, ScreenReadersHearTheFocusMovedByAPressAsThePressLeftIt) {
    NameChanges heard;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    click(role::startButton);
    EXPECT_EQ(QApplication::focusWidget(), control(role::checkButton));
    EXPECT_EQ(heard.focused, (std::vector<std::pair<std::string, std::string>>{
                                 {std::string(role::checkButton),
                                  std::string(form1_texts::checkSpoken.description)}}))
        << "one focus event, on the check button, described for a question on show";
}

// Tabbed into, the answer box is told focused before its text is selected:
// a screen reader that takes the caret's move first (Orca 48) presented the
// focus silently, without the box's name and how things stand.
TEST_F(Form1Test, ScreenReadersHearTheAnswerBoxFocusedBeforeItsTextSelected) {
    NameChanges heard;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    click(role::startButton);
    type(QStringLiteral("1001,0010"));
    auto* box = control<QLineEdit>(role::answerBox);
    box->deselect();
    control(role::rulesButton)->setFocus();
    heard.clear();
    box->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->selectedText(), QStringLiteral("1001,0010")) << "the answer selected whole";
    ASSERT_FALSE(heard.answerBox.empty());
    EXPECT_EQ(heard.answerBox.front(), QAccessible::Focus)
        << "the answer box was told of something before its focus";
}

// The last question is announced as the last, with what to press to finish,
// and a press of the next button, out of sight by then, says there is none.
TEST_F(Form1Test, ScreenReadersHearTheLastQuestionAsTheLast) {
    NameChanges heard;
    if (!QAccessible::isActive()) {
        GTEST_SKIP() << "no accessibility bridge on this platform";
    }
    reach(59);
    answerAndCheck(expectedAt(59));
    heard.clear();
    click(role::nextButton);
    ASSERT_EQ(heard.announced.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(heard.announced[0])
                    .endsWith(QString::fromUtf8(form1_texts::lastQuestion)))
        << heard.announced[0];
    answerAndCheck(expectedAt(60));
    heard.clear();
    control<QAbstractButton>(role::nextButton)->click();
    EXPECT_EQ(heard.announced, (std::vector<Announcement>{told(form1_texts::noMoreQuestions,
                                                               form1_texts::toGradePressExit)}));
}

} // namespace
} // namespace windows::testing
