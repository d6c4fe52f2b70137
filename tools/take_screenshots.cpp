// Takes the README's screenshots of the windows in the states a pupil meets:
// the start, a question with each hint, the last question and the grade, the
// rules and the scratchpad. The order is fixed so that each state shows.
//
// Usage: take_screenshots <output-dir>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <memory>

#include "elapsed_clock.h"
#include "form1.h"
#include "question_bank.h"
#include "russian_translation.h"

namespace {

// Bank 18 (a capital-letter answer) first, then bank 39 (trailing zeros),
// then the rest of the bank in order.
class FixedOrder final : public quiz::RandomSource {
public:
    void reseedFromClock() override {}
    double draw() override {
        if (!script_.empty()) {
            const int bankNumber = script_.front();
            script_.pop_front();
            return (bankNumber - 0.5) / quiz::bankSize;
        }
        next_ = next_ % quiz::bankSize + 1;
        return (next_ - 0.5) / quiz::bankSize;
    }

private:
    std::deque<int> script_{18, 39};
    int next_ = 0;
};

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

template <typename Widget> Widget* child(QWidget* window, const char* name) {
    return window->findChild<Widget*>(QString::fromLatin1(name));
}

QString expectedAnswer(const windows::Form1& form, int position) {
    const auto* question = quiz::findQuestion(form.testRun().state().order.at(position));
    return QString::fromUtf8(question->expectedAnswer.data(),
                             static_cast<qsizetype>(question->expectedAnswer.size()));
}

void answer(windows::Form1& form, const QString& text) {
    child<QLineEdit>(&form, "Text1")->setText(text);
    child<QPushButton>(&form, "Command2")->click();
}

} // namespace

int main(int argc, char* argv[]) {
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

    auto* form = new windows::Form1(std::make_unique<FixedOrder>());
    form->show();
    for (int second = 0; second < 75; ++second) {
        form->clock().tick();
    }
    shooter.save(form, "start");

    child<QPushButton>(form, "Command1")->click();
    answer(*form, QStringLiteral("6D"));
    shooter.save(form, "capital-digits-hint");

    child<QPushButton>(form, "Command4")->click();
    answer(*form, QStringLiteral("1011,1"));
    shooter.save(form, "keep-zeros-hint");

    for (int position = 2; position < 60; ++position) {
        child<QPushButton>(form, "Command4")->click();
        answer(*form,
               position % 7 == 0 ? QStringLiteral("0") : expectedAnswer(*form, position + 1));
        form->clock().tick();
    }
    shooter.save(form, "last-question");

    child<QPushButton>(form, "Command3")->click();
    shooter.save(form, "grade");

    child<QPushButton>(form, "Command5")->click();
    child<QPushButton>(form, "Command6")->click();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form2")) {
            shooter.save(window, "rules");
        } else if (window->objectName() == QLatin1String("Form3")) {
            child<QPlainTextEdit>(window, "Text1")
                ->setPlainText(QStringLiteral("110 100,1 = 64,4\n1101,011 = D,6"));
            shooter.save(window, "scratchpad");
        }
    }
    delete form;
    return 0;
}
