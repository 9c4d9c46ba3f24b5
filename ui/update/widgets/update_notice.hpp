#pragma once
// The short notice at the top centre of the window ("已是最新版本 v0.1.3"),
// shown while the store holds one.

#include <QLabel>

namespace zorvi::ui::update {

class UpdateStore;

class UpdateNotice : public QLabel {
    Q_OBJECT

public:
    UpdateNotice(UpdateStore& store, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void place();

    UpdateStore& store_;
};

} // namespace zorvi::ui::update
