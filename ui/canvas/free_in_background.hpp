#pragma once
// Freeing a large value on a pool thread, so that the GUI thread does not
// wait while tens of thousands of heap blocks are returned. Only for values
// that own plain data: nothing tied to the GUI thread may die there.

#include <QRunnable>
#include <QThreadPool>
#include <utility>

namespace zorvi::ui {

template <class T> void freeInBackground(T value) {
    class Free : public QRunnable {
    public:
        explicit Free(T held)
            : held_(std::move(held)) {}
        void run() override { T dropped = std::move(held_); }

    private:
        T held_;
    };
    QThreadPool::globalInstance()->start(new Free(std::move(value)));
}

} // namespace zorvi::ui
