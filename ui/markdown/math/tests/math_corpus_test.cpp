// Formulas typical of fault-tree answers, typeset and painted into PNGs under
// the build folder (ZORVI_MATH_PICTURES overrides it) for a person to look at.
#include "ui/markdown/math/math_layout.hpp"
#include "ui/markdown/math/math_painter.hpp"
#include "ui/markdown/math/math_parser.hpp"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace zorvi::ui::markdown::math {
namespace {

struct Formula {
    // Also the file name of the picture, so it must be unique: a repeated name would overwrite the
    // earlier PNG.
    const char* name;
    const char* tex;
    bool display;
};

// Four backslashes in these literals are the two of a TeX row break. The or-gate formula stands
// here twice so that its display and inline forms can be compared side by side.
const std::vector<Formula> corpus = {
    {"or_gate", "P(T)=1-\\prod_{i=1}^{n}(1-p_i)", true},
    {"or_gate_inline", "P(T)=1-\\prod_{i=1}^{n}(1-p_i)", false},
    {"rare_event", "P(T)\\approx\\sum_{j=1}^{m}P(C_j)=\\sum_{j}\\prod_{i\\in C_j}q_i", true},
    {"birnbaum", "I_B(i)=\\frac{\\partial P(T)}{\\partial q_i}=P(T\\mid q_i=1)-P(T\\mid q_i=0)",
     true},
    {"fussell_vesely",
     "I_{FV}(i)=\\frac{P\\left(\\bigcup_{C_j\\ni i}C_j\\right)}{P(T)}\\approx\\frac{\\sum_{C_j\\ni "
     "i}P(C_j)}{P(T)}",
     true},
    {"k_of_n", "P=\\sum_{j=k}^{n}\\binom{n}{j}p^{j}(1-p)^{n-j}", true},
    {"exponential", "F(t)=1-e^{-\\lambda t},\\quad \\lambda=\\frac{1}{\\text{MTTF}}", true},
    {"cases",
     "x_i=\\begin{cases}1, & \\text{部件 } i \\text{ 失效}\\\\0, & \\text{否则}\\end{cases}", true},
    {"matrix",
     "A=\\begin{pmatrix}1-p & p\\\\ q & 1-q\\end{pmatrix},\\quad "
     "\\left[\\begin{matrix}a&b\\\\c&d\\end{matrix}\\right]",
     true},
    {"assorted",
     "\\sqrt[3]{x^2+\\bar{y}}\\cdot\\hat{\\lambda}\\vec{v}\\tilde{q}\\,\\dot{x}\\le\\overline{AB}+"
     "\\int_0^{\\infty}\\lambda e^{-\\lambda t}\\,\\mathrm{d}t",
     true},
    {"aligned",
     "\\begin{aligned}P(A\\cup B)&=P(A)+P(B)-P(A\\cap B)\\\\&\\le P(A)+P(B)\\end{aligned}", true},
    {"inline_limits", "\\sum_{i=1}^{n}x_i^2+\\lim_{t\\to\\infty}R(t)+\\max_i q_i", false},
    {"cut_sets_defined",
     "\\mathcal{C}\\overset{\\text{def}}{=}\\left\\{C\\subseteq E\\,\\middle|\\,"
     "\\frac{P(T\\mid C)}{P(T)}>1\\right\\},\\quad\\underset{C\\in\\mathcal{C}}{\\bigcup}C",
     true},
    {"boxed_result", "\\boxed{P(T)\\approx\\sum_{j}\\prod_{i\\in C_j}q_i}=1.6\\times10^{-2}",
     false},
};

QString picturesFolder() {
    const QByteArray set = qgetenv("ZORVI_MATH_PICTURES");
    // A variable set to the empty string counts as unset and gives the default folder.
    return set.isEmpty() ? QStringLiteral(ZORVI_MATH_PICTURES_DEFAULT) : QString::fromUtf8(set);
}

QImage render(const MathBox& box, double dpr) {
    const double margin = 8;
    // The size is in device pixels: a box 100 wide at ratio 2 gives (100 + 16) * 2 + 1 = 233. The
    // extra pixel makes up for the fraction that the cast cuts off.
    QImage image(QSize(static_cast<int>((box.width + 2 * margin) * dpr) + 1,
                       static_cast<int>((box.ascent + box.descent + 2 * margin) * dpr) + 1),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that painting goes on in the box's own units and comes out
    // scaled to the pixels.
    image.setDevicePixelRatio(dpr);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is placed by its baseline, so the start point lies one ascent below the top margin.
    paintMath(painter, box, QPointF(margin, margin + box.ascent), Qt::black);
    return image;
}

TEST(MathCorpus, EveryFormulaTypesetsAndPaints) {
    const auto font = MathFont::standard();
    ASSERT_TRUE(font);
    QDir().mkpath(picturesFolder());
    for (const Formula& f : corpus) {
        const ParsedMath parsed = parseMath(f.tex);
        // The streamed message is evaluated only when the assertion fails, so the error is
        // dereferenced only when there is one. A formula that does not parse ends the whole test,
        // while the EXPECT checks below let the loop go on.
        ASSERT_FALSE(parsed.error) << f.name << ": " << parsed.error->message;
        // The "cases" formula has Chinese words in \text, so a text measure is passed along.
        const MathBox box = layoutMath(
            parsed.list, *font,
            {.pixelSize = 20, .display = f.display, .measureText = fallbackTextMeasure()});
        EXPECT_GT(box.width, 0) << f.name;
        const QImage image = render(box, 2);
        // save() returns false when the file cannot be written, so an unusable folder fails the
        // test too.
        EXPECT_TRUE(image.save(picturesFolder() + "/" + f.name + ".png")) << f.name;
    }
}

} // namespace
} // namespace zorvi::ui::markdown::math
