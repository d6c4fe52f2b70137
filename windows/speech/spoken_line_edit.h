#pragma once

#include <functional>

#include <QLineEdit>

namespace windows {

// A one-line text box that a screen reader reads back whole, and whose
// description can tell how things stand at the moment it is asked.
//
// Qt's own accessible line edit (up to Qt 6.4 at least) reports text
// attribute runs of no length, and Orca 43 splits a line by those runs and
// drops its last character: "1001,0010" read back as "1001,001". This one
// reports a single run over the whole text, the box having no attributes.
//
// Tabbed into, it selects its text only once assistive technology has been
// told of the focus. Qt (6.4 to 6.8 at least) tells of the focus after the
// line edit's focus-in, where it selects all, so the caret's move came first;
// Orca 48 takes a caret event of a focused object as the focus, silently,
// whenever it handles it before the focus event arrives, and then passes
// over the focus event: the box's name and how things stand went unsaid
// (Orca 43 waits for the focus event). Still so with Orca 48.1 and Qt 6.8.2.
class SpokenLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit SpokenLineEdit(QWidget* parent);

    // Asked each time assistive technology reads the description; an empty
    // answer leaves the fixed description.
    void setDescriptionSource(std::function<QString()> source);
    QString currentDescription() const;

    // Where a character is drawn, in the box's own coordinates.
    QRect characterRect(int offset) const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    std::function<QString()> descriptionSource_;
};

} // namespace windows
