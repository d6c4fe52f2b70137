#pragma once

#include <ostream>

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDebug>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// How GoogleTest prints the Qt values the tests compare when an expectation
// fails: as Qt's own debug stream writes them, "QRect(17,420 100x30)" or
// "Ошибка" in quotes, where GoogleTest alone would dump their bytes. Lists
// and vectors of them print element by element through these. Every test
// that compares Qt values includes this header (the fixtures do), since a
// file without it would dump the bytes again.
//
// GoogleTest finds a PrintTo by argument-dependent lookup, so these stand in
// the types' own namespace: Qt's classes are in the global one.
namespace qt_test_printing {

template <typename Value> void printAsQtDebugs(const Value& value, std::ostream* out) {
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace qt_test_printing

inline void PrintTo(const QString& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QByteArray& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(QChar value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(QLatin1Char value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(QChar(value), out);
}
inline void PrintTo(const QPoint& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QPointF& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QSize& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QSizeF& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QRect& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
inline void PrintTo(const QRectF& value, std::ostream* out) {
    qt_test_printing::printAsQtDebugs(value, out);
}
// A colour by its name, #RRGGBB (#AARRGGBB when not opaque), which reads at a
// glance where the debug stream gives four fractions.
inline void PrintTo(const QColor& value, std::ostream* out) {
    if (!value.isValid()) {
        *out << "an invalid QColor";
        return;
    }
    *out << value.name(value.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}
