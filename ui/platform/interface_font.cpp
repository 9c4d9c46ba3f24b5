#include "ui/platform/interface_font.hpp"

#include <QApplication>
#include <QFont>

namespace zorvi::ui {

QStringList interfaceFontFamilies() {
    // Without "Noto Sans CJK SC" by name, fontconfig picks the Japanese face
    // for Han characters under a non-Chinese locale.
    return {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "system-ui", "sans-serif"};
}

void installInterfaceFont(QApplication& app) {
    QFont font = QApplication::font();
    font.setFamilies(interfaceFontFamilies());
    font.setPixelSize(13);
    app.setFont(font);
}

} // namespace zorvi::ui
