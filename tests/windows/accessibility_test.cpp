#include <QAccessible>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "announcer.h"
#include "elapsed_clock.h"
#include "exact_grade.h"
#include "form1_fixture.h"
#include "form3_design.h"
#include "notice_answerer.h"
#include "question_bank.h"
#include "spoken_numerals.h"
#include "texts.h"

namespace windows::testing {
namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString spokenName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// A notification's headline and detail as it appeared, in UTF-8 for
// readable failures.
using Announcement = std::pair<std::string, std::string>;

// The notification's name and the label inside it: what Orca reads of it.
Announcement announcementOf(QAccessibleInterface* notification) {
    const QString detail = notification->childCount() > 0
                               ? notification->child(0)->text(QAccessible::Name)
                               : QString();
    return {notification->text(QAccessible::Name).toStdString(), detail.toStdString()};
}

// Collects the name changes that assistive technologies are told of, with the
// new names, the notifications that appear, what a notification hides, and
// the focus events with the description the focus has at that moment.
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
            } else if (event->type() == QAccessible::ObjectHide && inNotification) {
                ++instance->hidden;
            } else if (event->type() == QAccessible::Focus) {
                instance->focused.emplace_back(event->object()->objectName().toStdString(),
                                               iface->text(QAccessible::Description).toStdString());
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
    }

    std::vector<QString> changed;
    std::vector<std::pair<QString, QString>> names; // object, new name
    std::vector<Announcement> announced;
    // The object focused and its description then, in UTF-8.
    std::vector<std::pair<std::string, std::string>> focused;
    int described = 0; // notifications that appeared with a description
    int hidden = 0;    // hides of a notification or of what it holds

private:
    static inline NameChanges* instance = nullptr;
};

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
    EXPECT_EQ(spokenName(byName["Form3"]->findChild<QWidget*>(QStringLiteral("Text1"))),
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
    EXPECT_EQ(heard.announced, (Heard{{question(1), ""}}));
    heard.clear();
    {
        NoticeAnswerer notices;
        click(role::nextButton);
    }
    EXPECT_EQ(heard.announced, Heard{}) << "the next question refused with a notice";
    answerAndCheck(QStringLiteral("wrong"));
    EXPECT_EQ(heard.announced, (Heard{{std::string(quiz::texts::wrong), oneError}}));
    heard.clear();
    answerAndCheck(expectedAt(1));
    EXPECT_EQ(heard.announced, Heard{}) << "a second check";
    for (int n = 2; n <= 5; ++n) {
        heard.clear();
        click(role::nextButton);
        const std::string hint = n == 5 ? capitalDigits : "";
        EXPECT_EQ(heard.announced, (Heard{{question(n == 5 ? 16 : n), hint}})) << n;
        heard.clear();
        answerAndCheck(expectedAt(n));
        EXPECT_EQ(heard.announced, (Heard{{std::string(quiz::texts::right), oneError}})) << n;
    }
    heard.clear();
    click(role::exitButton);
    const std::string grade =
        std::string(quiz::texts::gradePrefix) + std::to_string(quiz::testing::exactGrade(4, 5));
    EXPECT_EQ(heard.announced, (Heard{{grade, std::string(form1_texts::afterGrade)}}))
        << "the last question's hint is out of sight";
    // Orca 3.38 speaks a notification's hide too, and reads its description
    // both as its text and again after it.
    EXPECT_EQ(heard.hidden, 0) << "a notification was hidden between announcements";
    EXPECT_EQ(heard.described, 0) << "a notification came with a description";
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
    EXPECT_TRUE(QString::fromStdString(heard.announced[0].second)
                    .endsWith(QString::fromUtf8(form1_texts::lastQuestion)))
        << heard.announced[0].second;
    answerAndCheck(expectedAt(60));
    heard.clear();
    control<QAbstractButton>(role::nextButton)->click();
    EXPECT_EQ(heard.announced,
              (std::vector<Announcement>{{std::string(form1_texts::noMoreQuestions),
                                          std::string(form1_texts::toGradePressExit)}}));
}

} // namespace
} // namespace windows::testing
