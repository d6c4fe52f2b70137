#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QStringList>

#include "qt_printers.h"

namespace {

struct Printed {
    const char* name;
    std::string printed; // by GoogleTest, as a failing expectation shows it
    std::string expected;

    friend void PrintTo(const Printed& row, std::ostream* out) { *out << row.name; }
};

class QtValuesInFailures : public ::testing::TestWithParam<Printed> {};

TEST_P(QtValuesInFailures, ReadAsQtWritesThem) {
    EXPECT_EQ(GetParam().printed, GetParam().expected)
        << "GoogleTest prints the value as the first line, where Qt writes it as the second";
}

using ::testing::PrintToString;

INSTANTIATE_TEST_SUITE_P(
    Values, QtValuesInFailures,
    ::testing::Values(
        Printed{"rect", PrintToString(QRect(17, 420, 100, 30)), "QRect(17,420 100x30)"},
        Printed{"point", PrintToString(QPoint(648, 318)), "QPoint(648,318)"},
        Printed{"size", PrintToString(QSize(650, 319)), "QSize(650, 319)"},
        Printed{"colour", PrintToString(QColor(0xF0, 0xF0, 0xF0)), "#f0f0f0"},
        Printed{"translucent_colour", PrintToString(QColor(0, 0, 0xFF, 0x80)), "#800000ff"},
        Printed{"russian_text", PrintToString(QStringLiteral("Ошибка")), "\"Ошибка\""},
        Printed{"line_break", PrintToString(QStringLiteral("1011\nB")), "\"1011\\nB\""},
        Printed{"character", PrintToString(QLatin1Char('7')), "'7'"},
        Printed{"bytes", PrintToString(QByteArray("ab\x01")), "\"ab\\x01\""},
        Printed{"string_list",
                PrintToString(QStringList{QStringLiteral("Да"), QStringLiteral("OK")}),
                "{ \"Да\", \"OK\" }"},
        // Not a flag such as Qt::Window, which Qt 6.8 writes by its name and 6.11 as flags.
        Printed{"qt_enumeration", PrintToString(Qt::StrongFocus), "Qt::StrongFocus"},
        Printed{"class_enumeration", PrintToString(QAccessible::Button), "QAccessible::Button"},
        Printed{"flags", PrintToString(Qt::WindowStates(Qt::WindowMaximized)),
                "QFlags<Qt::WindowState>(WindowMaximized)"},
        Printed{"vector_of_strings", PrintToString(std::vector<QString>{QStringLiteral("1")}),
                "{ \"1\" }"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
