#pragma once

#include <QFont>

namespace windows {

// While it lives, a font made without arguments (QFont()) is the given font
// instead of the application's. The application's font itself is left as the
// desktop set it: nothing is told of a change, and a later change of the
// desktop's font still reaches every window that follows it (the notices'
// message boxes). For widgets that lay themselves out in the default font as
// they are made, before they get their own.
class ScopedDefaultFont final {
public:
    explicit ScopedDefaultFont(const QFont& font);
    ~ScopedDefaultFont();
    ScopedDefaultFont(const ScopedDefaultFont&) = delete;
    ScopedDefaultFont& operator=(const ScopedDefaultFont&) = delete;

private:
    QFont desktops_;
};

} // namespace windows
