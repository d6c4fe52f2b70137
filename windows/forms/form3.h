#pragma once

#include <QWidget>

namespace windows {

// The scratchpad: one multi-line text box for the pupil's own working. Its
// text lives as long as the window is open.
class Form3 final : public QWidget {
    Q_OBJECT
public:
    Form3();
};

} // namespace windows
