#include <ostream>
#include <string>

#include <QScreen>

#include "design/screen_fit.h"
#include "design/units.h"
#include "form1_fixture.h"
#include "forms/form1_design.h"
#include "forms/form2.h"
#include "forms/form2_design.h"
#include "forms/form3.h"
#include "forms/form3_design.h"

namespace windows::testing {
namespace {

// Moving a client area in its frame onto an area of the screen.
struct Fit {
    const char* name;
    QRect client;
    QPoint placed;

    friend void PrintTo(const Fit& row, std::ostream* out) { *out << row.name; }
};

class PlaceInside : public ::testing::TestWithParam<Fit> {};

// An area of 1024x740 below a panel 28 pixels high, frames with a title bar
// of 20 and borders of 2.
TEST_P(PlaceInside, MovesTheLeastThatBringsTheFrameInside) {
    const QRect area(0, 28, 1024, 740);
    const QMargins frame(2, 20, 2, 2);
    EXPECT_EQ(placeInside(GetParam().client, frame, area), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, PlaceInside,
    ::testing::Values(Fit{"FitsStays", {252, 55, 498, 368}, {252, 55}},
                      Fit{"FitsAgainstEveryEdge", {2, 48, 1020, 718}, {2, 48}},
                      Fit{"PastTheRight", {647, 421, 500, 113}, {522, 421}},
                      Fit{"PastTheBottom", {3, 420, 649, 400}, {3, 366}},
                      Fit{"PastBothFarEdges", {900, 700, 361, 113}, {661, 653}},
                      Fit{"UnderThePanel", {-50, 10, 300, 200}, {2, 48}},
                      Fit{"WiderThanTheArea", {300, 100, 1494, 300}, {2, 100}},
                      Fit{"LargerThanTheArea", {756, 165, 1494, 1104}, {2, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three windows on one screen, at one font dpi and scale factor; ctest
// runs each row with its own screen and settings. Places are in Qt's
// device-independent pixels on the screen, whose size in them is the
// screen's pixels divided by font dpi / 96 and the scale factor. Every window
// leaves room for a frame of at least 3 screen pixels at the left, a title
// bar of 30 and 6 pixels at the right and bottom: more than the offscreen
// platform's frames of 2.
struct Screen {
    const char* name;
    QSize pixels;
    int fontDpi;
    qreal scale;
    QPoint main;
    QPoint rules;
    QPoint scratchpad;

    friend void PrintTo(const Screen& row, std::ostream* out) { *out << row.name; }
};

class WindowsOnScreen : public Form1Test, public ::testing::WithParamInterface<Screen> {
protected:
    template <typename Window> Window* opened(std::string_view button) {
        click(button);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* typed = qobject_cast<Window*>(window); typed && typed->isVisible()) {
                return typed;
            }
        }
        return nullptr;
    }

    // Where the window is and that it lies on the screen, its frame
    // included, or keeps its frame's top-left corner there when larger.
    static void expectOnScreen(const QWidget* window, QPoint place, QSize size) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->geometry(), QRect(place, size));
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (frame.width() <= area.width() && frame.height() <= area.height()) {
            EXPECT_TRUE(area.contains(frame)) << "frame off the screen";
        } else {
            EXPECT_TRUE(area.contains(frame.topLeft())) << "title bar off the screen";
        }
    }
};

TEST_P(WindowsOnScreen, OpenAtTheirPlaceOrTheNearestOnTheScreen) {
    const Screen& row = GetParam();
    const QScreen* screen = form->screen();
    const qreal ratio = row.fontDpi / 96.0 * row.scale;
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), ratio) << "run by ctest, with the row's settings";
    ASSERT_EQ(screen->geometry().size(), (QSizeF(row.pixels) / ratio).toSize());

    expectOnScreen(form, row.main, toPixels(form1_design::window.clientArea).size());
    auto* rules = opened<Form2>(role::rulesButton);
    ASSERT_NE(rules, nullptr);
    expectOnScreen(rules, row.rules, toPixels(form2_design::window.clientArea).size());
    auto* scratchpad = opened<Form3>(role::scratchpadButton);
    ASSERT_NE(scratchpad, nullptr);
    expectOnScreen(scratchpad, row.scratchpad, toPixels(form3_design::window.clientArea).size());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Classrooms, WindowsOnScreen,
    ::testing::Values(
        //     name                           screen      dpi  scale  main       rules      scratchpad
        Screen{"Screen800x600Dpi96Scale1",      {800, 600},  96, 1,    {252, 55}, {3, 273},  {433, 421}},
        Screen{"Screen800x600Dpi96Scale1_25",   {800, 600},  96, 1.25, {137, 55}, {3, 154},  {274, 362}},
        Screen{"Screen800x600Dpi96Scale2",      {800, 600},  96, 2,    {2, 15},   {2, 15},   {36, 184}},
        Screen{"Screen800x600Dpi144Scale1",     {800, 600}, 144, 1,    {31, 28},  {2, 75},   {168, 283}},
        Screen{"Screen800x600Dpi144Scale1_25",  {800, 600}, 144, 1.25, {2, 16},   {2, 16},   {62, 203}},
        Screen{"Screen800x600Dpi144Scale2",     {800, 600}, 144, 2,    {1, 10},   {1, 10},   {1, 85}},
        Screen{"Screen1024x768Dpi96Scale1",     {1024, 768}, 96, 1,    {252, 55}, {3, 420},  {647, 421}},
        Screen{"Screen1024x768Dpi96Scale1_25",  {1024, 768}, 96, 1.25, {252, 55}, {3, 288},  {453, 421}},
        Screen{"Screen1024x768Dpi96Scale2",     {1024, 768}, 96, 2,    {11, 15},  {2, 60},   {148, 268}},
        Screen{"Screen1024x768Dpi144Scale1",    {1024, 768},144, 1,    {181, 55}, {3, 187},  {318, 395}},
        Screen{"Screen1024x768Dpi144Scale1_25", {1024, 768},144, 1.25, {44, 38},  {2, 85},   {181, 293}},
        Screen{"Screen1024x768Dpi144Scale2",    {1024, 768},144, 2,    {1, 10},   {1, 10},   {1, 141}},
        Screen{"Screen1600x1280Dpi96Scale1_25", {1600, 1280},96, 1.25, {252, 55}, {3, 420},  {647, 421}},
        Screen{"Screen2560x2048Dpi96Scale2",    {2560, 2048},96, 2,    {252, 55}, {3, 420},  {647, 421}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace windows::testing
