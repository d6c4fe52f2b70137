#include <gtest/gtest.h>

#include <QApplication>

#include "resources/embedded_typeface.h"
#include "resources/russian_translation.h"

namespace {

QtMessageHandler passOn = nullptr;

// The offscreen platform cannot raise a window and says so at every try;
// over thousands of sequences that would bury what else Qt reports.
void dropOffscreenLimits(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (!message.startsWith(QStringLiteral("This plugin does not support"))) {
        passOn(type, context, message);
    }
}

} // namespace

// Every test program of the windows runs its tests in one QApplication,
// offscreen on a screen large enough for every window unless the environment
// chose a platform, with the program's Russian catalogue and typeface.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", KRONTHAL_TEST_PLATFORM);
    }
    passOn = qInstallMessageHandler(dropOffscreenLimits);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    windows::installRussianTranslation(application);
    windows::useEmbeddedTypeface();
    return RUN_ALL_TESTS();
}
