#include <gtest/gtest.h>

#include <QApplication>

#include "russian_translation.h"

// Window tests run in one QApplication, offscreen unless told otherwise.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    windows::installRussianTranslation(application);
    return RUN_ALL_TESTS();
}
