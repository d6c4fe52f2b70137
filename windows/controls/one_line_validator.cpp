#include "controls/one_line_validator.h"

#include <algorithm>

namespace windows {
namespace {

bool fitsOnOneLine(QChar character) {
    switch (character.category()) {
    case QChar::Other_Control: // tabs, line feeds, carriage returns, next-line
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

} // namespace

// The box takes the text as changed here; the cursor keeps its place among
// the characters that stay.
QValidator::State OneLineValidator::validate(QString& input, int& position) const {
    if (std::all_of(input.cbegin(), input.cend(), fitsOnOneLine)) {
        return Acceptable;
    }
    QString kept;
    kept.reserve(input.size());
    int keptPosition = position;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (fitsOnOneLine(input.at(i))) {
            kept.append(input.at(i));
        } else if (i < position) {
            --keptPosition;
        }
    }
    input = kept;
    position = keptPosition;
    return Acceptable;
}

} // namespace windows
