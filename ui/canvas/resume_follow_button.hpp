#pragma once
// The pill at the top of the canvas, shown while the assistant runs and the
// user has moved the camera: clicked, the camera follows the assistant's
// nodes again. The canvas decides when it shows and what a click does.

#include <QPushButton>

namespace zorvi::ui {

class ResumeFollowButton : public QPushButton {
    Q_OBJECT

public:
    explicit ResumeFollowButton(QWidget* parent);

    // Sized to its text, centred at the top of its parent.
    void place();
};

} // namespace zorvi::ui
