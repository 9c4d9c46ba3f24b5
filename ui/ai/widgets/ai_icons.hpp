#pragma once
// The line icons of the AI settings, the key guide and the model menu, drawn
// in a 24 × 24 box through the drawing's shape painter.

#include "ui/ai/key_guides.hpp"
#include "ui/drawing/shapes.hpp"

#include <QPixmap>
#include <string_view>
#include <vector>

class QPainter;

namespace zorvi::ui::ai {

enum class AiIcon {
    Sparkle,
    Close,
    Chevron,
    Refresh,
    Eye,
    EyeOff,
    Lock,
    Globe,
    Key,
    Plus,
    Copy,
    ExternalLink,
    ArrowLeft,
    ArrowRight,
};

AiIcon guideIcon(GuideIcon icon);
std::vector<draw::Shape> aiIconShapes(AiIcon icon, std::string_view color);
// The icon scaled into `box`.
void paintAiIcon(QPainter& painter, AiIcon icon, const QRectF& box, std::string_view color);
// A `size`-pixel picture for labels and buttons, sharp on high-density screens.
QPixmap aiIconPixmap(AiIcon icon, int size, std::string_view color, qreal pixelRatio = 2);

} // namespace zorvi::ui::ai
