#include "speech/spoken_numerals.h"

#include <QRegularExpression>
#include <QStringList>

namespace windows {
namespace {

const QString digitGap = QStringLiteral(" ");
const QString groupGap = QStringLiteral(", ");
const QString comma = QStringLiteral(" запятая ");

// Digits in groups parted by single spaces, a comma and more groups, standing
// as a word of their own.
const QRegularExpression& numeral() {
    static const QRegularExpression pattern(
        QStringLiteral(
            R"((?<![\w-])[0-9A-F]+(?: [0-9A-F]+)*(?:,[0-9A-F]+(?: [0-9A-F]+)*)?(?![\w-]))"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString spokenGroups(const QString& part) {
    QStringList groups = part.split(QLatin1Char(' '));
    for (QString& group : groups) {
        QStringList digits;
        for (const QChar digit : group) {
            digits << QString(digit);
        }
        group = digits.join(digitGap);
    }
    return groups.join(groupGap);
}

QString spokenNumeral(const QString& written) {
    QStringList parts = written.split(QLatin1Char(','));
    for (QString& part : parts) {
        part = spokenGroups(part);
    }
    return parts.join(comma);
}

} // namespace

QString spokenNumerals(const QString& text) {
    // The question is empty at the start: the pattern is compiled, and its
    // machine code made, only when a question comes.
    if (text.isEmpty()) {
        return text;
    }
    QString spoken;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : numeral().globalMatch(text)) {
        spoken += text.mid(from, match.capturedStart() - from);
        spoken += spokenNumeral(match.captured());
        from = match.capturedEnd();
    }
    spoken += text.mid(from);
    return spoken;
}

} // namespace windows
