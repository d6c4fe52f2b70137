#include "forms/form1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "controls/elapsed_clock.h"
#include "controls/live_label.h"
#include "design/window_setup.h"
#include "speech/spoken_line_edit.h"

// What the test run changes in the main window, through its view, control by
// control.
namespace windows {

void Form1::moveControl(QWidget* widget, quiz::TwipsPosition position) const {
    widget->move(twipsToPixels(position.left, dpi_), twipsToPixels(position.top, dpi_));
}

void Form1::setQuestionText(const std::string& text) {
    questionText_->setLiveText(fromUtf8(text));
}

void Form1::setQuestionNumber(int number) {
    questionNumber_->setLiveNumber(number);
}

void Form1::setVerdict(const std::string& text) {
    verdict_->setLiveText(fromUtf8(text));
}

void Form1::setErrorCount(int count) {
    errorCount_->setLiveNumber(count);
}

void Form1::setCapitalDigitsHintVisible(bool visible) {
    capitalDigitsHint_->setVisible(visible);
}

void Form1::setKeepZerosHintVisible(bool visible) {
    keepZerosHint_->setVisible(visible);
}

std::string Form1::answerText() const {
    return answer_->text().toStdString();
}

// Setting the text, unlike clearing it, also drops the undo history: an
// answer of an earlier question never comes back, nor piles up in memory.
void Form1::clearAnswer() {
    answer_->setText(QString());
}

void Form1::setAnswerVisible(bool visible) {
    answer_->setVisible(visible);
}

void Form1::setStartButtonVisible(bool visible) {
    startButton_->setVisible(visible);
}

void Form1::setNextButtonVisible(bool visible) {
    nextButton_->setVisible(visible);
}

void Form1::setCheckButtonVisible(bool visible) {
    checkButton_->setVisible(visible);
}

// A click runs the button's handler at once, nested, as a press would.
void Form1::pressNextButton() {
    nextButton_->click();
}

void Form1::moveNextButton(quiz::TwipsPosition position) {
    moveControl(nextButton_, position);
}

void Form1::moveCheckButton(quiz::TwipsPosition position) {
    moveControl(checkButton_, position);
}

void Form1::setCorrectionNotice(const std::string& text) {
    correctionNotice_->setText(fromUtf8(text));
}

void Form1::moveQuestionText(quiz::TwipsPosition position) {
    moveControl(questionText_, position);
}

void Form1::moveCapitalDigitsHint(quiz::TwipsPosition position) {
    moveControl(capitalDigitsHint_, position);
}

void Form1::moveKeepZerosHint(quiz::TwipsPosition position) {
    moveControl(keepZerosHint_, position);
}

// A focus move the press holds back is made first: a notice gives the focus
// back, once closed, to where it found it.
void Form1::showNotice(const std::string& prompt) {
    moveHeldFocus();
    QMessageBox box(QMessageBox::Information, fromUtf8(form1_texts::noticeTitle), fromUtf8(prompt),
                    QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Form1::stopClock() {
    clock_->stop();
}

// Every window of the program closes, the rules and scratchpad included,
// and the event loop ends.
void Form1::endProgram() {
    const auto openWindows = QApplication::topLevelWidgets();
    for (QWidget* window : openWindows) {
        if (window->isVisible()) {
            window->close();
        }
    }
    QCoreApplication::exit(0);
}

} // namespace windows
