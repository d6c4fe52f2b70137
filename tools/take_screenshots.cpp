// Takes the screenshots of the windows in the states a pupil meets, which the
// README and the teacher's guide show: the start, the first question, an
// answer typed, a question with each hint, the notice of a question not yet
// checked, the last question and the grade, the rules and the scratchpad.
// The order is fixed so that each state shows.
//
// Usage: take_screenshots <output-dir>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string_view>

#include "controls/elapsed_clock.h"
#include "forms/form1.h"
#include "forms/form3_design.h"
#include "resources/russian_translation.h"
#include "scripted_random_source.h"
#include "window_driving.h"

namespace {

class Shooter {
public:
    explicit Shooter(const QString& folder)
        : folder_(folder) {}

    void save(QWidget* window, const char* name) const {
        QApplication::processEvents();
        const QString path = folder_.filePath(QString::fromLatin1(name) + ".png");
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        }
    }

private:
    QDir folder_;
};

using windows::testing::expectedAnswerAt;
using windows::testing::findControl;
namespace role = windows::form1_design::role;

void press(windows::Form1& form, std::string_view button) {
    findControl<QPushButton>(form, button)->click();
}

void type(windows::Form1& form, const QString& text) {
    findControl<QLineEdit>(form, role::answerBox)->setText(text);
}

void answer(windows::Form1& form, const QString& text) {
    type(form, text);
    press(form, role::checkButton);
}

// Presses a button that opens a notice, grabs the notice as soon as it shows
// over the main window and closes it with OK, as the pupil does.
void pressForNotice(windows::Form1& form, std::string_view button, const Shooter& shooter,
                    const char* name) {
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* notice = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (notice != nullptr && notice->isVisible()) {
            poll.stop();
            shooter.save(notice, name);
            notice->accept();
        }
    });
    poll.start();
    press(form, button);
}

} // namespace

int main(int argc, char* argv[]) {
    // The screenshots are grabbed from the windows, so they need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    windows::installRussianTranslation(application);
    if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: take_screenshots <output-dir>\n");
        return 2;
    }
    const Shooter shooter(QString::fromLocal8Bit(argv[1]));

    // Bank 18 (a capital-letter answer) first, then bank 39 (trailing zeros),
    // then the rest of the bank in order.
    auto* form = new windows::Form1(std::make_unique<quiz::testing::ScriptedRandomSource>(
        quiz::testing::ScriptedRandomSource::startingWith({18, 39})));
    form->show();
    for (int second = 0; second < 75; ++second) {
        form->clock().tick();
    }
    shooter.save(form, "start");

    press(*form, role::startButton);
    shooter.save(form, "first-question");
    type(*form, QStringLiteral("6D"));
    shooter.save(form, "answer-typed");
    press(*form, role::checkButton);
    shooter.save(form, "capital-digits-hint");

    press(*form, role::nextButton);
    pressForNotice(*form, role::nextButton, shooter, "check-first-notice");
    answer(*form, QStringLiteral("1011,1"));
    shooter.save(form, "keep-zeros-hint");

    for (int position = 2; position < 60; ++position) {
        press(*form, role::nextButton);
        answer(*form,
               position % 7 == 0 ? QStringLiteral("0") : expectedAnswerAt(*form, position + 1));
        form->clock().tick();
    }
    shooter.save(form, "last-question");

    press(*form, role::exitButton);
    shooter.save(form, "grade");

    press(*form, role::rulesButton);
    press(*form, role::scratchpadButton);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form2")) {
            shooter.save(window, "rules");
        } else if (window->objectName() == QLatin1String("Form3")) {
            findControl<QPlainTextEdit>(*window, windows::form3_design::text.name)
                ->setPlainText(QStringLiteral("110 100,1 = 64,4\n1101,011 = D,6"));
            shooter.save(window, "scratchpad");
        }
    }
    delete form;
    return 0;
}
