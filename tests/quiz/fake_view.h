#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "question_bank.h"
#include "scripted_random_source.h"
#include "test_run.h"
#include "test_view.h"

namespace quiz::testing {

// Records every view call as one line, e.g. "setVerdict(Ошибка)", in order.
class RecordingView final : public TestView {
public:
    std::vector<std::string> calls;
    std::string answer;
    TestRun* run = nullptr; // pressNextButton runs this run's nextQuestion, nested

    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    void setQuestionText(const std::string& text) override { record("setQuestionText", text); }
    void setQuestionNumber(int number) override { record("setQuestionNumber", number); }
    void setVerdict(const std::string& text) override { record("setVerdict", text); }
    void setErrorCount(int count) override { record("setErrorCount", count); }
    void setCapitalDigitsHintVisible(bool visible) override {
        record("setCapitalDigitsHintVisible", visible);
    }
    void setKeepZerosHintVisible(bool visible) override {
        record("setKeepZerosHintVisible", visible);
    }
    std::string answerText() const override { return answer; }
    void clearAnswer() override {
        answer.clear();
        record("clearAnswer");
    }
    void setAnswerVisible(bool visible) override { record("setAnswerVisible", visible); }
    void setStartButtonVisible(bool visible) override { record("setStartButtonVisible", visible); }
    void setNextButtonVisible(bool visible) override { record("setNextButtonVisible", visible); }
    void setCheckButtonVisible(bool visible) override { record("setCheckButtonVisible", visible); }
    void pressNextButton() override {
        record("pressNextButton");
        run->nextQuestion();
        record("pressNextButton returned");
    }
    void moveNextButton(TwipsPosition p) override { record("moveNextButton", p); }
    void moveCheckButton(TwipsPosition p) override { record("moveCheckButton", p); }
    void setCorrectionNotice(const std::string& text) override {
        record("setCorrectionNotice", text);
    }
    void moveQuestionText(TwipsPosition p) override { record("moveQuestionText", p); }
    void moveCapitalDigitsHint(TwipsPosition p) override { record("moveCapitalDigitsHint", p); }
    void moveKeepZerosHint(TwipsPosition p) override { record("moveKeepZerosHint", p); }
    void showNotice(const std::string& prompt) override { record("showNotice", prompt); }
    void stopClock() override { record("stopClock"); }
    void endProgram() override { record("endProgram"); }

private:
    void record(const std::string& name) { calls.push_back(name); }
    void record(const std::string& name, const std::string& text) {
        calls.push_back(name + "(" + text + ")");
    }
    void record(const std::string& name, int number) {
        calls.push_back(name + "(" + std::to_string(number) + ")");
    }
    void record(const std::string& name, bool flag) {
        calls.push_back(name + (flag ? "(true)" : "(false)"));
    }
    void record(const std::string& name, TwipsPosition p) { calls.push_back(call(name, p)); }

public:
    // A move as the view records it: "moveNextButton(14000, 10000)".
    static std::string call(const std::string& name, TwipsPosition p) {
        return name + "(" + std::to_string(p.left) + ", " + std::to_string(p.top) + ")";
    }
};

// A test run on a recording view with a scripted order; with no script,
// position n holds bank number n.
struct RecordedRun {
    explicit RecordedRun(std::deque<double> draws = {}) {
        auto source = std::make_unique<ScriptedRandomSource>(std::move(draws));
        random = source.get();
        run = std::make_unique<TestRun>(view, std::move(source));
        view.run = run.get();
    }

    // Starts, then checks each question (right, or wrong while errors remain)
    // and moves on until the given position is on show, unchecked.
    void startAndReach(int position, int errors = 0) {
        run->startTest();
        for (int n = 1; n < position; ++n) {
            answer(n <= errors ? std::string("wrong") : expectedAt(n));
            run->nextQuestion();
        }
        view.calls.clear();
    }
    std::string expectedAt(int position) const {
        return std::string(findQuestion(run->state().order.at(position))->expectedAnswer);
    }
    void answer(const std::string& text) {
        view.answer = text;
        run->checkAnswer();
    }

    RecordingView view;
    ScriptedRandomSource* random = nullptr;
    std::unique_ptr<TestRun> run;
};

} // namespace quiz::testing
