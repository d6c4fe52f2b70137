#include <algorithm>
#include <cmath>

#include <QImage>
#include <QPalette>

#include "design/control_spec.h"
#include "form1_fixture.h"
#include "forms/form1_design.h"

// The filled buttons under a dark desktop theme: their text stays as readable
// on the fixed fill as under a light one.
namespace windows::testing {
namespace {

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a button's text on its fill, as drawn: its fill is the
// colour at its centre's left, its text the inner pixel farthest from it.
double renderedContrast(QWidget* button) {
    const QImage shot = button->grab().toImage();
    const QColor fill(shot.pixel(5, shot.height() / 2));
    double best = 1.0;
    for (int y = 4; y < shot.height() - 4; ++y) {
        for (int x = 4; x < shot.width() - 4; ++x) {
            best = std::max(best, contrast(fill, QColor(shot.pixel(x, y))));
        }
    }
    return best;
}

// Light text on dark buttons and windows, as Qt's GTK theme gives it for
// Adwaita:dark.
QPalette darkPalette() {
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x24, 0x24, 0x24));
    dark.setColor(QPalette::ButtonText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    return dark;
}

class DarkTheme : public Form1Test {
protected:
    void SetUp() override {
        light_ = QApplication::palette();
        QApplication::setPalette(darkPalette());
        Form1Test::SetUp();
        // Away from the buttons: a focus frame is not their text.
        control(role::answerBox)->setFocus();
    }
    void TearDown() override {
        Form1Test::TearDown();
        QApplication::setPalette(light_);
    }

    QPalette light_;
};

TEST_F(DarkTheme, FilledButtonsKeepTheDesignsContrast) {
    const double designed =
        contrast(colourFromBgr(systemTextOnFill), colourFromBgr(form1_design::buttonGreen));
    // WCAG 2's enhanced contrast for text, whatever fill the design chooses.
    ASSERT_GE(designed, 7.0);
    for (const auto name :
         {role::startButton, role::checkButton, role::nextButton, role::exitButton}) {
        EXPECT_NEAR(renderedContrast(control(name)), designed, 0.1) << name;
    }
}

// The controls whose colours the design fixes whole keep them; those it
// leaves to the system follow the theme.
TEST_F(DarkTheme, FixedColoursStayAndSystemColoursFollowTheTheme) {
    const QPalette answer = control(role::answerBox)->palette();
    EXPECT_EQ(answer.color(QPalette::Text), colourFromBgr(form1_design::darkGreen));
    EXPECT_EQ(answer.color(QPalette::Base), colourFromBgr(form1_design::white));
    EXPECT_EQ(control(role::rulesButton)->palette().color(QPalette::ButtonText),
              QColor(0xF0, 0xF0, 0xF0));
}

} // namespace
} // namespace windows::testing
