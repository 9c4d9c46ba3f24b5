/*
 * Turns each request into a QFileDialog that opens without blocking and answers through a future.
 * The public methods only configure a dialog; ask() connects its finished signal to a promise,
 * opens it and returns the future. The dialog outlives the call, so it deletes itself on closing
 * and its connection keeps the promise alive.
 */
#include "ui/platform/qt_file_dialogs.hpp"

#include "ui/platform/promise.hpp"

#include <QFileDialog>

namespace zorvi::ui {
namespace {

// "Zorvi 事故树 (*.zorvi)"
QString nameFilter(const FileFilter& filter) {
    // Extensions come without the dot: "zorvi" and "json" become "*.zorvi *.json", separated by a
    // space as Qt expects inside the parentheses.
    QStringList patterns;
    for (const std::string& extension : filter.extensions)
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    return QString::fromStdString(filter.name) + QStringLiteral(" (") +
           patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QFuture<std::optional<std::string>> ask(QFileDialog* dialog) {
    auto promise = startedPromise<std::optional<std::string>>();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is also the connection's context, so the promise goes when the dialog does. If a
    // parent destroys it unanswered, the future ends without a result.
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, promise](int code) {
        std::optional<std::string> path;
        const QStringList chosen = dialog->selectedFiles();
        // The code decides, because a cancelled dialog may still report a selection.
        if (code == QDialog::Accepted && !chosen.isEmpty()) path = chosen.front().toStdString();
        answer(*promise, path);
    });
    dialog->open();
    return promise->future();
}

} // namespace

QtFileDialogs::QtFileDialogs(QWidget* parent)
    : parent_(parent) {}

QFuture<std::optional<std::string>>
QtFileDialogs::openFile(const std::vector<FileFilter>& filters) {
    QStringList names;
    for (const FileFilter& filter : filters) names << nameFilter(filter);
    // Qt separates name filters by ";;" and starts with the first.
    auto* dialog = new QFileDialog(parent_, QString(), QString(), names.join(QStringLiteral(";;")));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return ask(dialog);
}

QFuture<std::optional<std::string>> QtFileDialogs::saveFile(const std::string& suggestedName,
                                                            const FileFilter& filter) {
    auto* dialog = new QFileDialog(parent_, QString(), QString(), nameFilter(filter));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // front() needs a non-empty list. The suffix is added to a name typed without one: "tank"
    // becomes "tank.zorvi".
    if (!filter.extensions.empty())
        dialog->setDefaultSuffix(QString::fromStdString(filter.extensions.front()));
    dialog->selectFile(QString::fromStdString(suggestedName));
    return ask(dialog);
}

QFuture<std::optional<std::string>> QtFileDialogs::chooseFolder() {
    auto* dialog = new QFileDialog(parent_);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    // Takes effect only together with the Directory file mode above.
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return ask(dialog);
}

} // namespace zorvi::ui
