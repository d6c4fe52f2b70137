#include <QAccessible>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "elapsed_clock.h"
#include "form1_fixture.h"

namespace windows::testing {
namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString spokenName(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

// Collects the name changes that assistive technologies are told of.
class NameChanges {
public:
    NameChanges() {
        instance = this;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged) {
                instance->changed.push_back(event->object()->objectName());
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

    std::vector<QString> changed;

private:
    static inline NameChanges* instance = nullptr;
};

TEST_F(Form1Test, EveryControlHasARussianNameAndTheRightRole) {
    for (QWidget* widget : form->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const std::string name = widget->objectName().toStdString();
        QAccessibleInterface* iface = accessible(widget);
        ASSERT_NE(iface, nullptr) << name;
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << name;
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
    EXPECT_EQ(spokenName(control(role::answerBox)), QStringLiteral("Ответ"));
    EXPECT_EQ(spokenName(control(role::startButton)), QStringLiteral("Начать тест"));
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
              QStringLiteral("Черновик"));
}

TEST_F(Form1Test, NumberLabelsSayWhatTheyCount) {
    EXPECT_EQ(spokenName(control(role::errorCount)), QStringLiteral("Ошибок"));
    click(role::startButton);
    answerAndCheck(QStringLiteral("1"));
    form->clock().tick();
    EXPECT_EQ(spokenName(control(role::errorCount)), QStringLiteral("Ошибок: 1"));
    EXPECT_EQ(spokenName(control(role::questionNumber)), QStringLiteral("Номер вопроса: 1"));
    EXPECT_EQ(spokenName(control(role::minutes)), QStringLiteral("Минут: 0"));
    EXPECT_EQ(spokenName(control(role::seconds)), QStringLiteral("Секунд: 1"));
    EXPECT_EQ(spokenName(control(role::verdict)), QStringLiteral("Ошибка"));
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
    EXPECT_EQ(spokenName(control(role::questionText)), QStringLiteral("Ваша оценка: 4"));
}

} // namespace
} // namespace windows::testing
