#pragma once

#include <string>

namespace quiz {

// A place inside the main window's client area, in twips (1/1440 inch).
struct TwipsPosition {
    int left;
    int top;
    friend bool operator==(const TwipsPosition&, const TwipsPosition&) = default;
};

// Everything the test run may do to the main window. Each operation acts on one
// property of one control; the window implements it, tests fake it.
class TestView {
public:
    virtual ~TestView() = default;

    virtual void setQuestionText(const std::string& text) = 0;
    virtual void setQuestionNumber(int number) = 0;
    virtual void setVerdict(const std::string& text) = 0;
    virtual void setErrorCount(int count) = 0;
    virtual void setCapitalDigitsHintVisible(bool visible) = 0;
    virtual void setKeepZerosHintVisible(bool visible) = 0;

    // The answer box's text exactly as typed, UTF-8.
    virtual std::string answerText() const = 0;
    virtual void clearAnswer() = 0;
    virtual void setAnswerVisible(bool visible) = 0;

    virtual void setStartButtonVisible(bool visible) = 0;
    virtual void setNextButtonVisible(bool visible) = 0;
    virtual void setCheckButtonVisible(bool visible) = 0;
    // Runs the next button's click handler, nested; it has finished on return.
    virtual void pressNextButton() = 0;
    virtual void moveNextButton(TwipsPosition position) = 0;
    virtual void moveCheckButton(TwipsPosition position) = 0;

    virtual void setCorrectionNotice(const std::string& text) = 0;
    virtual void moveQuestionText(TwipsPosition position) = 0;
    virtual void moveCapitalDigitsHint(TwipsPosition position) = 0;
    virtual void moveKeepZerosHint(TwipsPosition position) = 0;

    // A modal notice titled "Внимание!" with one OK button; returns once closed.
    virtual void showNotice(const std::string& prompt) = 0;
    virtual void stopClock() = 0;
    // Ends the program with all its windows; no further handler runs.
    virtual void endProgram() = 0;

protected:
    TestView() = default;
    TestView(const TestView&) = default;
    TestView& operator=(const TestView&) = default;
};

} // namespace quiz
