/*
 * Fits a diagram picture to the widget without blocking the GUI thread. request() stores the
 * newest input, start() hands copies of it to a worker, and finished() either shows the result or
 * starts again if newer input came in meanwhile. The flags waiting_ and building_ drive this cycle
 * and are touched only by these three methods, on the GUI thread.
 */
#include "ui/export/diagram_preview.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/style_sheet.hpp"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace zorvi::ui::exporting {
namespace {

constexpr int areaPadding = 22;
constexpr int cardPadding = 8;
constexpr int maxImageHeight = 440;

} // namespace

// The picture at its logical size ("预览").
class PreviewImage : public QWidget {
public:
    using QWidget::QWidget;

    void setImage(QImage image) {
        image_ = std::move(image);
        // The image may hold more pixels than its logical size on a high-density screen; the
        // widget takes the logical size so it is drawn unscaled.
        setFixedSize(image_.deviceIndependentSize().toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_);
    }

private:
    QImage image_;
};

DiagramPreview::DiagramPreview(QWidget* parent)
    : QWidget(parent)
    , card_(new QFrame(this))
    , image_(new PreviewImage(card_)) {
    setObjectName("exportPreview");
    card_->setObjectName("previewCard");
    card_->setAttribute(Qt::WA_StyledBackground);
    card_->setStyleSheet(
        style::styleSheet("QFrame#previewCard { background: {surface}; border-radius: 4px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(34);
    shadow->setOffset(0, 10);
    shadow->setColor(draw::cssColor(palette::previewShadow));
    card_->setGraphicsEffect(shadow);
    image_->setObjectName("previewImage");
    image_->setAccessibleName(QStringLiteral("预览"));
    auto* inCard = new QVBoxLayout(card_);
    inCard->setContentsMargins(cardPadding, cardPadding, cardPadding, cardPadding);
    inCard->addWidget(image_);
    auto* area = new QVBoxLayout(this);
    area->setContentsMargins(areaPadding, areaPadding, areaPadding, areaPadding);
    area->addWidget(card_, 0, Qt::AlignCenter);
    card_->hide();
    connect(&watcher_, &QFutureWatcherBase::finished, this, &DiagramPreview::finished);
}

DiagramPreview::~DiagramPreview() {
    // The worker holds only its own copies; let it end before the watcher goes.
    watcher_.waitForFinished();
}

void DiagramPreview::request(const Project& project, const ExportChoices& choices) {
    // The new Request is built before the old one is replaced, which lets resizeEvent() pass in
    // members of latest_ itself.
    latest_ = Request{project, choices};
    waiting_ = true;
    if (!building_) start();
}

void DiagramPreview::start() {
    waiting_ = false;
    building_ = true;
    // Size and pixel ratio are read here, on the GUI thread, because the worker must not touch the
    // widget.
    watcher_.setFuture(
        QtConcurrent::run([request = *latest_, box = box(), ratio = devicePixelRatioF()] {
            return buildPreviewFrame(request.project, request.choices, box, ratio);
        }));
}

void DiagramPreview::finished() {
    if (waiting_) {
        // building_ stays true across the restart, so building() reports one unbroken wait.
        start(); // an older picture is never shown
        return;
    }
    building_ = false;
    frame_ = watcher_.result();
    image_->setImage(frame_->image);
    card_->setVisible(!frame_->image.isNull());
    emit framed();
}

// Both paddings on both sides take 60 px: a widget of 580 by 600 gives 520 by 440, the height
// being capped. A widget smaller than the padding gives 0, not a negative size.
QSize DiagramPreview::box() const {
    const int inset = 2 * (areaPadding + cardPadding);
    return {std::max(0, width() - inset), std::min(maxImageHeight, std::max(0, height() - inset))};
}

void DiagramPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (latest_) request(latest_->project, latest_->choices);
}

} // namespace zorvi::ui::exporting
