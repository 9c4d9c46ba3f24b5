#pragma once
// The white card the window's questions sit on (closing an unsaved tab,
// recovering unsaved edits): the card with its drop shadow, and its buttons,
// dark for the answer the card proposes and outlined for the others.

#include <QPushButton>
#include <QString>
#include <QWidget>

namespace zorvi::ui {

QWidget* modalCard(const char* objectName, int width, QWidget* parent);

QPushButton* cardButton(const QString& text, const char* objectName, bool primary,
                        QWidget* parent);

} // namespace zorvi::ui
