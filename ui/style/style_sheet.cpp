/*
 * Expands {name} placeholders in a style sheet in one left-to-right pass, looking up each name
 * first among the colours and then among the font lists. Inserted values are not scanned again.
 * The scroll bar helper fills its own template and sends it through the same expansion.
 */
#include "ui/style/style_sheet.hpp"

#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"

#include <QRegularExpression>
#include <QtGlobal>

namespace zorvi::ui::style {

namespace {

// Colours are tried first, so a colour that shared a font list's name would hide that list. An
// empty result means the name is unknown, which the caller treats as fatal.
std::optional<QString> valueOf(const QString& name) {
    if (const auto color = namedColor(name.toStdString()))
        return QString::fromLatin1(color->data(), static_cast<qsizetype>(color->size()));
    if (name == QLatin1String("interfaceFonts")) return cssFontFamily(interfaceFontFamilies());
    if (name == QLatin1String("monoFonts")) return cssFontFamily(monoFontFamilies());
    if (name == QLatin1String("numeralFonts")) return cssFontFamily(numeralFontFamilies());
    return std::nullopt;
}

} // namespace

QString styleSheet(const QString& sheet) {
    // A rule's own braces hold a space or a declaration, never a bare name.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z][A-Za-z0-9]*)\\}"));
    QString out;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(sheet)) {
        const std::optional<QString> value = valueOf(match.captured(1));
        if (!value)
            qFatal("style sheet names no colour or font list: %s", qPrintable(match.captured(0)));
        // Copies the text between the previous placeholder and this one; for neighbours such as
        // {accent}{accentSoft} that piece is empty.
        out += QStringView(sheet).mid(copied, match.capturedStart() - copied);
        out += *value;
        copied = match.capturedEnd();
    }
    // Adds what follows the last placeholder, or the whole sheet when there was none.
    out += QStringView(sheet).mid(copied);
    return out;
}

QString thinScrollBar(const QString& selector, const QString& handleColour) {
    const QString sheet = QStringLiteral(
        "%1:vertical { background: transparent; width: 8px; margin: 2px 2px 2px 0; }"
        "%1::handle:vertical { background: {%2}; border-radius: 3px; min-height: 24px; }"
        "%1::add-line:vertical, %1::sub-line:vertical { height: 0; }"
        "%1::add-page:vertical, %1::sub-page:vertical { background: none; }");
    // arg() has to run first: {%2} is no placeholder until the colour's name stands between its
    // braces.
    return styleSheet(sheet.arg(selector, handleColour));
}

} // namespace zorvi::ui::style
