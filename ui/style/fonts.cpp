/*
 * Keeps ordered font family lists and turns them into QFont objects or style sheet text. Qt tries
 * a list's families in order, so an earlier name wins wherever it is installed. The QFont builders
 * and cssFontFamily can draw on the same lists, which keeps painted and styled text on matching
 * faces.
 */
#include "ui/style/fonts.hpp"

#include <QApplication>

namespace zorvi::ui::style {

QStringList interfaceFontFamilies() {
    // Without "Noto Sans CJK SC" by name, fontconfig picks the Japanese face
    // for Han characters under a non-Chinese locale.
    return {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "system-ui", "sans-serif"};
}

QStringList monoFontFamilies() {
    return {"ui-monospace",     "Menlo",    "Consolas", "DejaVu Sans Mono",
            "Noto Sans CJK SC", "monospace"};
}

QStringList numeralFontFamilies() {
    return {"DIN Alternate", "Bahnschrift", "sans-serif"};
}

QString cssFontFamily(const QStringList& families) {
    QStringList written;
    for (const QString& family : families)
        written << (family.contains(' ') ? QStringLiteral("'%1'").arg(family) : family);
    return written.join(QStringLiteral(", "));
}

void installInterfaceFont(QApplication& app) {
    QFont font = QApplication::font();
    font.setFamilies(interfaceFontFamilies());
    font.setPixelSize(13);
    app.setFont(font);
}

namespace {

QFont fontOf(const QStringList& families, double pixelSize, int weight) {
    QFont font;
    font.setFamilies(families);
    // The cast truncates, so adding 0.5 first rounds positive sizes: 12.4 gives 12 and 12.5 gives
    // 13.
    font.setPixelSize(static_cast<int>(pixelSize + 0.5));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

} // namespace

QFont uiFont(double pixelSize, int weight) {
    return fontOf(interfaceFontFamilies(), pixelSize, weight);
}

QFont monoFont(double pixelSize, int weight) {
    QFont font = fontOf(monoFontFamilies(), pixelSize, weight);
    // The hint steers Qt to a fixed-pitch substitute when none of the listed families is found.
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace zorvi::ui::style
