#include "window_driving.h"

#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "design/window_setup.h"
#include "forms/form1.h"
#include "question_bank.h"

namespace windows::testing {

void typeCharacters(QWidget* target, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

QString expectedAnswerAt(const Form1& form, int position) {
    const quiz::Question* question = quiz::findQuestion(form.testRun().state().order.at(position));
    return question == nullptr ? QString() : fromUtf8(question->expectedAnswer);
}

void clearQuitRequest() {
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void resetApplication() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->close();
        }
    }
    // Guarded, as deleting one window may delete another with it.
    std::vector<QPointer<QWidget>> leftOpen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        leftOpen.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : leftOpen) {
        delete window.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clearQuitRequest();
}

} // namespace windows::testing
