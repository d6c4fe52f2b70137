#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "forms/form1.h"
#include "qt_printers.h"
#include "scripted_random_source.h"
#include "window_driving.h"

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

    void TearDown() override { resetApplication(); }

    template <typename Widget = QWidget> Widget* control(std::string_view name) const {
        auto* widget = findControl<Widget>(*form, name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QString text(std::string_view label) const { return control<QLabel>(label)->text(); }
    bool shown(std::string_view name) const { return control(name)->isVisible(); }

    void click(std::string_view button) {
        QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    }

    // Replaces the answer with key presses carrying each character.
    void type(const QString& answer) {
        auto* box = control<QLineEdit>(role::answerBox);
        box->clear();
        typeCharacters(box, answer);
    }

    void answerAndCheck(const QString& answer) {
        type(answer);
        click(role::checkButton);
    }

    QString expectedAt(int position) const { return expectedAnswerAt(*form, position); }

    // Starts and answers right until the position is on show, unchecked.
    void reach(int position) {
        click(role::startButton);
        for (int n = 1; n < position; ++n) {
            answerAndCheck(expectedAt(n));
            click(role::nextButton);
        }
    }

    void processDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<Form1> form;
};

} // namespace windows::testing
