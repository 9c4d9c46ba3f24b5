/*
 * Paints a centred row of step marks, with setSteps() storing the state that both the size hint
 * and the painting read.
 */
#include "ui/ai/widgets/step_dots.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"

#include <QPainter>

namespace zorvi::ui::ai {
namespace {

constexpr int dot = 6;
constexpr int pill = 20;
constexpr int gap = 6;

} // namespace

StepDots::StepDots(QWidget* parent)
    : QWidget(parent) {}

void StepDots::setSteps(int count, int current) {
    count_ = count;
    current_ = current;
    // The hint's width depends on the count, so the layout has to ask again.
    updateGeometry();
    update();
}

QSize StepDots::sizeHint() const {
    if (count_ == 0) return {0, dot};
    // Five steps take 4 × 12 + 20 = 68 px.
    return {(count_ - 1) * (dot + gap) + pill, dot};
}

void StepDots::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    double x = (width() - sizeHint().width()) / 2.0;
    const double y = (height() - dot) / 2.0;
    for (int i = 0; i < count_; ++i) {
        // A current step outside 0 to count - 1 leaves only dots, though the hint still reserves a
        // pill.
        const int w = i == current_ ? pill : dot;
        painter.setBrush(draw::cssColor(i == current_ ? palette::accent : palette::line));
        painter.drawRoundedRect(QRectF(x, y, w, dot), dot / 2.0, dot / 2.0);
        x += w + gap;
    }
}

} // namespace zorvi::ui::ai
