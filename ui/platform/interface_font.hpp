#pragma once
// The interface's font: the Chinese UI faces the window names first, then the
// CJK face this system has, at the page's 13 px.

#include <QStringList>

class QApplication;

namespace zorvi::ui {

QStringList interfaceFontFamilies();
void installInterfaceFont(QApplication& app);

} // namespace zorvi::ui
