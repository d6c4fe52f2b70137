#pragma once

#include <QValidator>

namespace windows {

// Keeps a one-line text box to what it can show on its one line. Line breaks,
// tabs and the other control characters that a paste, a drop or an input
// method brings in are dropped; every other character stays as it came, since
// answers are compared character for character. As a validator it sees every
// change of the text, whichever way it came; QLineEdit itself takes them in
// (so in Qt 6.4). A change that loses characters here replaces the box's
// text, which also clears its undo history.
class OneLineValidator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace windows
