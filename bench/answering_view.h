#pragma once

#include <string>

#include "test_run.h"
#include "test_view.h"

namespace bench {

// A view that shows nothing: it hands the test run the answer the bench put
// in and presses the next button as the window does, so that a benchmark of
// the run measures the run alone.
class AnsweringView final : public quiz::TestView {
public:
    std::string answer;
    quiz::TestRun* run = nullptr;

    void setQuestionText(const std::string&) override {}
    void setQuestionNumber(int) override {}
    void setVerdict(const std::string&) override {}
    void setErrorCount(int) override {}
    void setCapitalDigitsHintVisible(bool) override {}
    void setKeepZerosHintVisible(bool) override {}
    std::string answerText() const override { return answer; }
    void clearAnswer() override { answer.clear(); }
    void setAnswerVisible(bool) override {}
    void setStartButtonVisible(bool) override {}
    void setNextButtonVisible(bool) override {}
    void setCheckButtonVisible(bool) override {}
    void pressNextButton() override {
        if (run != nullptr) {
            run->nextQuestion();
        }
    }
    void moveNextButton(quiz::TwipsPosition) override {}
    void moveCheckButton(quiz::TwipsPosition) override {}
    void setCorrectionNotice(const std::string&) override {}
    void moveQuestionText(quiz::TwipsPosition) override {}
    void moveCapitalDigitsHint(quiz::TwipsPosition) override {}
    void moveKeepZerosHint(quiz::TwipsPosition) override {}
    void showNotice(const std::string&) override {}
    void stopClock() override {}
    void endProgram() override {}
};

} // namespace bench
