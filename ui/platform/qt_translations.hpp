#pragma once
// Qt's own texts (file dialogs, message-box buttons, text-field menus) in
// Simplified Chinese, like the rest of the interface, whatever the system's
// language.

class QCoreApplication;

namespace zorvi::ui {

// False when Qt's Chinese translations are not installed; Qt's texts then
// stay English.
bool installQtTranslations(QCoreApplication& app);

} // namespace zorvi::ui
