#pragma once
// The native dialogs through QFileDialog, opened window-modal so that the event
// loop keeps running while the user chooses.

#include "ui/platform/file_dialogs.hpp"

#include <QPointer>

class QWidget;

namespace zorvi::ui {

class QtFileDialogs : public FileDialogs {
public:
    // Dialogs are modal to `parent` (may be null).
    explicit QtFileDialogs(QWidget* parent = nullptr);

    QFuture<std::optional<std::string>> openFile(const std::vector<FileFilter>& filters) override;
    QFuture<std::optional<std::string>> saveFile(const std::string& suggestedName,
                                                 const FileFilter& filter) override;
    QFuture<std::optional<std::string>> chooseFolder() override;

private:
    QPointer<QWidget> parent_;
};

} // namespace zorvi::ui
