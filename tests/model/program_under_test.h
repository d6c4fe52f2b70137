#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QPointer>

#include "forms/form1.h"
#include "notice_answerer.h"
#include "program_view.h"
#include "pupil_inputs.h"
#include "reference_model.h"
#include "window_driving.h"

class QWidget;

namespace windows::model_testing {

using testing::findControl;
namespace role = form1_design::role;

// The real program, from a clean application: one main window whose order is
// drawn from a seed, and a pupil's hands on it and on the windows it opens.
// Each action does nothing when its control is out of the pupil's reach.
class ProgramUnderTest {
public:
    explicit ProgramUnderTest(std::uint64_t seed);
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    // A button of the main window by its role.
    void click(std::string_view button);
    void pressSpaceOn(std::string_view button);
    void typeAnswer(const PupilInput& input);
    void typeInRules(const std::string& keys);
    void typeInScratchpad(const std::string& keys);
    void closeRules();
    void closeScratchpad();
    void closeMainWindow();
    void tick(int count);

    // What the pupil sees once the step's events have settled.
    ProgramView observe();
    ReferenceModel::DrawnOrder drawnOrder() const;
    Form1* mainWindow() const { return form_.data(); }

private:
    template <typename Widget = QWidget> Widget* control(std::string_view name) const;
    MainWindowView observeMainWindow() const;
    static void settle();

    testing::NoticeAnswerer notices_;
    QPointer<Form1> form_;
};

} // namespace windows::model_testing
