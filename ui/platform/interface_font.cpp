#include "ui/platform/interface_font.hpp"

#include <QApplication>
#include <QFont>

namespace zorvi::ui {

void installInterfaceFont(QApplication& app) {
    QFont font = QApplication::font();
    // Without "Noto Sans CJK SC" by name, fontconfig picks the Japanese face
    // for Han characters under a non-Chinese locale.
    font.setFamilies({"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "system-ui",
                      "sans-serif"});
    font.setPixelSize(13);
    app.setFont(font);
}

} // namespace zorvi::ui
