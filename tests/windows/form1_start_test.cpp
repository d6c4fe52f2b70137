#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qwindowsysteminterface.h>

#include "design/control_factory.h"
#include "design/units.h"
#include "forms/form1_design.h"

#include "form1_fixture.h"

namespace windows {
// Named, so that gtest does not print the padding bytes of a design row.
void PrintTo(const ControlSpec& c, std::ostream* os) {
    *os << c.name;
}
} // namespace windows

namespace windows::testing {
namespace {

// Arial itself, or a face drawn to Arial's metrics that fontconfig puts in its
// place, so that every caption keeps the width it was laid out for.
bool isArialOrMetricCompatible(const QString& family) {
    return family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans") ||
           family == QLatin1String("Arimo");
}

// Each control as its row of the design puts it; the rows' twips become
// pixels at 96 dpi (units_test below).
class ControlStart : public Form1Test, public ::testing::WithParamInterface<ControlSpec> {};

TEST_P(ControlStart, HasItsDesignedPlaceTextFontAndVisibility) {
    const ControlSpec& c = GetParam();
    QWidget* widget = control(c.name);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), toPixels(c.geometry));
    EXPECT_EQ(widget->isVisible(), c.visibleAtStart);
    EXPECT_EQ(widget->font().pointSizeF(), c.font.points);
    EXPECT_EQ(widget->font().bold(), c.font.bold);
    EXPECT_TRUE(isArialOrMetricCompatible(QFontInfo(widget->font()).family()))
        << QFontInfo(widget->font()).family().toStdString();
    const QString expected = fromUtf8(c.text);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        EXPECT_EQ(label->text(), expected);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_EQ(button->text(), expected);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_EQ(edit->text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Form1, ControlStart, ::testing::ValuesIn(form1_design::controls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1Test, WindowHasItsTitleFixedClientAreaAndPlace) {
    const QRect designed = toPixels(form1_design::window.clientArea);
    EXPECT_EQ(form->windowTitle(), fromUtf8(form1_design::window.title));
    EXPECT_EQ(form->geometry(), designed);
    EXPECT_EQ(form->minimumSize(), designed.size());
    EXPECT_EQ(form->maximumSize(), designed.size());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->windowIcon().pixmap(48, 48).size(), QSize(48, 48));
}

TEST_F(Form1Test, FocusStartsOnTheStartButtonAndTabFollowsTheDesign) {
    EXPECT_EQ(QApplication::focusWidget(), control(role::startButton));
    // The controls that take the focus, by their tab indexes, and round again.
    std::vector<ControlSpec> chain;
    std::ranges::copy_if(form1_design::controls, std::back_inserter(chain), [](const auto& c) {
        return c.kind != ControlKind::Label && c.kind != ControlKind::LiveLabel;
    });
    std::ranges::sort(chain, {}, &ControlSpec::tabIndex);
    ASSERT_EQ(chain.front().name, role::startButton);
    for (std::size_t n = 1; n <= chain.size(); ++n) {
        const std::string_view next = chain[n % chain.size()].name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(next)) << next;
    }
}

TEST_F(Form1Test, NoButtonAnswersEnter) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

// The colours where nothing is drawn over them: near a control's corner,
// clear of its text.
TEST_F(Form1Test, ColoursOfTheWindowButtonsAndAnswerBox) {
    const QImage shot = form->grab().toImage();
    const auto colourIn = [&shot](std::string_view role) {
        const QPoint nearCorner = toPixels(form1_design::designOf(role).geometry).topLeft();
        return QColor(shot.pixel(nearCorner + QPoint(6, 6)));
    };
    const auto background = [](std::string_view role) {
        return colourFromBgr(*form1_design::designOf(role).background);
    };
    EXPECT_EQ(QColor(shot.pixel(4, 4)), colourFromBgr(form1_design::background)) << "window";
    EXPECT_EQ(colourIn(role::verdict), background(role::verdict)) << "empty verdict label";
    EXPECT_EQ(colourIn(role::exitButton), background(role::exitButton)) << "exit button";
    EXPECT_EQ(colourIn(role::checkButton), background(role::checkButton)) << "check button";
    EXPECT_EQ(colourIn(role::answerBox), background(role::answerBox)) << "answer box";
}

// The answer box is made with its own font as the default, which must leave
// the application's font to the desktop: a font change there reaches the
// program (Qt reads the application's font again from the desktop's settings)
// only while the program has never set one of its own.
TEST_F(Form1Test, TheDesktopsFontStaysTheDesktopsWhenTheWindowIsMade) {
    EXPECT_TRUE(QFont().isCopyOf(QGuiApplication::font()))
        << "the default font is left as the answer box's";
    // The desktop's font changed, as only Qt's private interface can play it:
    // the font Qt read from the desktop replaced, then a theme change.
    const QFont stale(QStringLiteral("A font the desktop no longer has"), 31);
    *QGuiApplicationPrivate::app_font = stale;
    QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>();
    EXPECT_NE(QGuiApplication::font(), stale)
        << "a desktop's font change no longer reaches the program: its font is set as its own";
    EXPECT_EQ(control(role::answerBox)->font(),
              designFont(form1_design::designOf(role::answerBox).font))
        << "the answer box lost its font to the desktop's";
}

// 15 twips to the pixel at 96 dpi, halves rounded away from zero.
TEST(Units, TwipsBecomePixelsAtTheLogicalDpi) {
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(22), 1);
    EXPECT_EQ(twipsToPixels(23), 2);
    EXPECT_EQ(twipsToPixels(-23), -2);
    EXPECT_EQ(twipsToPixels(1440), 96);
    EXPECT_EQ(twipsToPixels(1440, 144), 144);
    EXPECT_EQ(toPixels({360, 3840, 3015, 495}), QRect(24, 256, 201, 33));
}

TEST_F(Form1Test, AnswerBoxKeepsTheBeginningOfATextLongerThanItHolds) {
    const QString longAnswer = QString(32767, QLatin1Char('1')) + QStringLiteral("23");
    control<QLineEdit>(role::answerBox)->setText(longAnswer);
    EXPECT_EQ(form->answerText(), std::string(32767, '1'));
}

TEST_F(Form1Test, AnswerReachesTheTestExactlyAsTyped) {
    type(QStringLiteral(" 1Е,С "));
    EXPECT_EQ(form->answerText(), " 1Е,С ");
}

} // namespace
} // namespace windows::testing
