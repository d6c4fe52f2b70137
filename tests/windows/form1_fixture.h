#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "form1.h"
#include "question_bank.h"
#include "scripted_random_source.h"

namespace windows::testing {

// A shown, active main window whose order is scripted: with no script,
// position n holds bank number n.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    void open(std::deque<double> draws = {}) {
        form = new Form1(std::make_unique<quiz::testing::ScriptedRandomSource>(std::move(draws)));
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An ended program calls QCoreApplication::exit() with no event loop
        // running here; the quit flag it leaves would end the next notice's
        // modal loop at once. One turn of the main loop clears it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }

    template <typename Widget = QWidget> Widget* control(const char* name) const {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString text(const char* label) const { return control<QLabel>(label)->text(); }
    bool shown(const char* name) const { return control(name)->isVisible(); }

    void click(const char* button) {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    }

    // Key presses carrying each character, Cyrillic ones included.
    void type(const QString& answer) {
        auto* box = control<QLineEdit>("Text1");
        box->clear();
        for (const QChar character : answer) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
    }

    void answerAndCheck(const QString& answer) {
        type(answer);
        click("Command2");
    }

    QString expectedAt(int position) const {
        const quiz::Question* question =
            quiz::findQuestion(form->testRun().state().order.at(position));
        return QString::fromUtf8(question->expectedAnswer.data(),
                                 static_cast<qsizetype>(question->expectedAnswer.size()));
    }

    // Starts and answers right until the position is on show, unchecked.
    void reach(int position) {
        click("Command1");
        for (int n = 1; n < position; ++n) {
            answerAndCheck(expectedAt(n));
            click("Command4");
        }
    }

    void processDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<Form1> form;
};

} // namespace windows::testing
