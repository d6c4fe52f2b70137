#pragma once

class QCoreApplication;

namespace windows {

// Qt's own texts (the message box's button, the text boxes' context menus)
// in Russian. The catalogue is built into the program, so no file is read.
void installRussianTranslation(QCoreApplication& application);

} // namespace windows
