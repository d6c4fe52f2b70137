#pragma once

#include <concepts>
#include <ostream>
#include <type_traits>

#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QDebug>
#include <QFlags>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

// How GoogleTest prints the Qt values the tests compare when an expectation
// fails: as Qt's own debug stream writes them, "QRect(17,420 100x30)" or
// "Ошибка" in quotes, Qt::StrongFocus by its name, where GoogleTest alone would
// dump their bytes or give a number. Lists
// and vectors of them print element by element through these. Every test
// that compares Qt values includes this header (the fixtures do), since a
// file without it would dump the bytes again, and a colour prints by its
// name.
namespace qt_test_printing {

// Qt's own enumerations and their flags (Qt::StrongFocus, QAccessible::Button,
// Qt::WindowStates), which the debug stream writes by name.
template <typename Value>
concept Enumeration = std::is_enum_v<Value> && requires(QDebug debug, Value value) {
    debug << value;
};
template <typename Value>
concept Flags = requires {
    typename Value::enum_type;
}
&&std::same_as<Value, QFlags<typename Value::enum_type>>;

// The values printed as Qt's debug stream writes them.
template <typename Value>
concept WrittenByQtDebug = std::same_as<Value, QString> || std::same_as<Value, QByteArray> ||
    std::same_as<Value, QChar> || std::same_as<Value, QLatin1Char> || std::same_as<Value, QPoint> ||
    std::same_as<Value, QPointF> || std::same_as<Value, QSize> || std::same_as<Value, QSizeF> ||
    std::same_as<Value, QRect> || std::same_as<Value, QRectF> || Enumeration<Value> || Flags<Value>;

template <typename Value> void writeAsQtDebug(const Value& value, std::ostream* out) {
    QString text;
    QDebug(&text).nospace() << value;
    *out << text.toStdString();
}

} // namespace qt_test_printing

// GoogleTest finds a PrintTo by argument-dependent lookup, so these stand in
// the types' own namespace: Qt's classes are in the global one, its own
// enumerations in Qt. GoogleTest's own PrintTo for any type is a template of
// the same form without a constraint, so these more constrained ones are
// the ones chosen.
template <qt_test_printing::WrittenByQtDebug Value>
void PrintTo(const Value& value, std::ostream* out) {
    qt_test_printing::writeAsQtDebug(value, out);
}

namespace Qt {
template <qt_test_printing::Enumeration Value> void PrintTo(const Value& value, std::ostream* out) {
    qt_test_printing::writeAsQtDebug(value, out);
}
} // namespace Qt

// A colour by its name, #RRGGBB (#AARRGGBB when not opaque), which reads at a
// glance where the debug stream gives four fractions.
inline void PrintTo(const QColor& value, std::ostream* out) {
    if (!value.isValid()) {
        *out << "an invalid QColor";
        return;
    }
    *out << value.name(value.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb).toStdString();
}
