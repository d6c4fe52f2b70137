#include <gtest/gtest.h>

#include <QApplication>

#include "russian_translation.h"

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

// The model tests run in one QApplication, offscreen unless told otherwise.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    passOn = qInstallMessageHandler(dropOffscreenLimits);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    windows::installRussianTranslation(application);
    return RUN_ALL_TESTS();
}
