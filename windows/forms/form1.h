#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "forms/form1_design.h"
#include "random_source.h"
#include "test_run.h"
#include "test_view.h"

class QLabel;
class QPushButton;

namespace windows {

class Announcer;
class ElapsedClock;
class LiveLabel;
class SpokenLineEdit;
class Form2;
class Form3;

// The main window: it holds the test, runs the test's operations from its
// buttons and carries out what the test run asks of its controls.
class Form1 final : public QWidget, public quiz::TestView {
    Q_OBJECT
public:
    explicit Form1(std::unique_ptr<quiz::RandomSource> random =
                       std::make_unique<quiz::ClockSeededRandomSource>());
    ~Form1() override;

    const quiz::TestRun& testRun() const { return *run_; }
    ElapsedClock& clock() const { return *clock_; }

    void setQuestionText(const std::string& text) override;
    void setQuestionNumber(int number) override;
    void setVerdict(const std::string& text) override;
    void setErrorCount(int count) override;
    void setCapitalDigitsHintVisible(bool visible) override;
    void setKeepZerosHintVisible(bool visible) override;
    std::string answerText() const override;
    void clearAnswer() override;
    void setAnswerVisible(bool visible) override;
    void setStartButtonVisible(bool visible) override;
    void setNextButtonVisible(bool visible) override;
    void setCheckButtonVisible(bool visible) override;
    void pressNextButton() override;
    void moveNextButton(quiz::TwipsPosition position) override;
    void moveCheckButton(quiz::TwipsPosition position) override;
    void setCorrectionNotice(const std::string& text) override;
    void moveQuestionText(quiz::TwipsPosition position) override;
    void moveCapitalDigitsHint(quiz::TwipsPosition position) override;
    void moveKeepZerosHint(quiz::TwipsPosition position) override;
    void showNotice(const std::string& prompt) override;
    void stopClock() override;
    void endProgram() override;

protected:
    bool focusNextPrevChild(bool next) override;

private:
    template <typename Widget = QWidget> Widget* control(std::size_t index) const;

    void buildControls();
    void chainTabOrder();
    void connectButtons();
    using Operation = void (quiz::TestRun::*)();
    void runPressed(Operation operation);
    void announceOutcome(Operation operation);
    void describeButtonsForState();
    void moveHeldFocus();
    QString hintOnView() const;
    QString situation() const;
    void moveControl(QWidget* widget, quiz::TwipsPosition position) const;
    void showRules();
    void showScratchpad();

    qreal dpi_ = standardDpi;
    std::array<QWidget*, form1_design::controls.size()> controls_{};
    LiveLabel* questionText_ = nullptr;
    LiveLabel* verdict_ = nullptr;
    LiveLabel* errorCount_ = nullptr;
    LiveLabel* questionNumber_ = nullptr;
    QLabel* correctionNotice_ = nullptr;
    QLabel* capitalDigitsHint_ = nullptr;
    QLabel* keepZerosHint_ = nullptr;
    SpokenLineEdit* answer_ = nullptr;
    QPushButton* startButton_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* rulesButton_ = nullptr;
    QPushButton* scratchpadButton_ = nullptr;
    ElapsedClock* clock_ = nullptr;
    Announcer* announcer_ = nullptr;
    int pressDepth_ = 0;
    std::optional<bool> heldFocusMove_; // forwards or not
    std::unique_ptr<quiz::TestRun> run_;
    QPointer<Form2> rules_;
    QPointer<Form3> scratchpad_;
};

} // namespace windows
