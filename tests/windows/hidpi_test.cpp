#include <QImage>
#include <QPixmap>

#include "design/units.h"
#include "form1_fixture.h"
#include "forms/form1_design.h"
#include "forms/form2_design.h"

// Run with QT_SCALE_FACTOR set: the windows keep their logical places and
// sizes, and their pixels are drawn at the screen's resolution.
namespace windows::testing {
namespace {

qreal ratio() {
    return qApp->devicePixelRatio();
}

QPoint device(QPoint logical) {
    return (QPointF(logical) * ratio()).toPoint();
}

QRect designed(std::string_view role) {
    return toPixels(form1_design::designOf(role).geometry);
}

QSize designedMainWindow() {
    return toPixels(form1_design::window.clientArea).size();
}

// A point inside a control, clear of its edges and its text.
QPoint insideNearTheCorner(std::string_view role) {
    return designed(role).topLeft() + QPoint(6, 6);
}

TEST_F(Form1Test, KeepsItsLogicalGeometryAtAnyScale) {
    ASSERT_GT(ratio(), 1.0) << "run with QT_SCALE_FACTOR above 1";
    EXPECT_EQ(form->size(), designedMainWindow());
    EXPECT_EQ(control(role::startButton)->geometry(), designed(role::startButton));
    EXPECT_EQ(control(role::questionText)->geometry(), designed(role::questionText));
}

TEST_F(Form1Test, DrawsAtTheScreensResolution) {
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.size(), (QSizeF(designedMainWindow()) * ratio()).toSize());
    EXPECT_EQ(QColor(shot.pixel(device({4, 4}))), colourFromBgr(form1_design::background))
        << "window";
    EXPECT_EQ(QColor(shot.pixel(device(insideNearTheCorner(role::exitButton)))),
              colourFromBgr(*form1_design::designOf(role::exitButton).background))
        << "exit button";
    EXPECT_EQ(QColor(shot.pixel(device(insideNearTheCorner(role::answerBox)))),
              colourFromBgr(*form1_design::designOf(role::answerBox).background))
        << "answer box";
    // The heading's letters are drawn with more pixels than at 96 dpi.
    const QRect headingPlace = designed(role::heading);
    const QImage heading =
        shot.copy(QRect(device(headingPlace.topLeft()), device(headingPlace.bottomRight())));
    int lit = 0;
    for (int y = 0; y < heading.height(); ++y) {
        for (int x = 0; x < heading.width(); ++x) {
            lit += QColor(heading.pixel(x, y)).lightness() > 200;
        }
    }
    EXPECT_GT(lit, 1500 * ratio() * ratio());
}

TEST_F(Form1Test, RulesWindowUsesTheSharpPictureAtRatioTwo) {
    click(role::rulesButton);
    QWidget* rules = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("Form2")) {
            rules = window;
        }
    }
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->size(), toPixels(form2_design::window.clientArea).size());
    if (ratio() < 2.0) {
        return;
    }
    const QImage sharp(QStringLiteral(":/assets/rules@2x.jpg"));
    const QImage shot = rules->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1298, 642));
    int differing = 0;
    for (int y = 0; y < 638; y += 7) {
        for (int x = 0; x < 1298; x += 7) {
            const QColor a(shot.pixel(x, y));
            const QColor b(sharp.pixel(x, y));
            differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                             std::abs(a.blue() - b.blue()) >
                         12;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace windows::testing
