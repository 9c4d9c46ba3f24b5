#pragma once
// The interface's fonts: one family list per use, the application font at the
// page's 13 px, and fonts at the pixel sizes the widgets ask for.

#include <QFont>
#include <QStringList>

class QApplication;

namespace zorvi::ui::style {

// The Chinese UI faces the window names first, then the CJK face this system has.
QStringList interfaceFontFamilies();
// Identifiers and numbers in columns.
QStringList monoFontFamilies();
// The zoom percentage's figures.
QStringList numeralFontFamilies();

// `families` as a style sheet's font-family value.
QString cssFontFamily(const QStringList& families);

void installInterfaceFont(QApplication& app);

// A face of the lists above at `pixelSize`, rounded to whole pixels.
QFont uiFont(double pixelSize, int weight = QFont::Normal);
QFont monoFont(double pixelSize, int weight = QFont::Normal);

} // namespace zorvi::ui::style
