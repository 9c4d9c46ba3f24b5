#pragma once
// File dialogs for tests: each call takes the next prepared answer (cancel when
// none is left) and records what it was asked. Answers arrive through the event
// loop, as a real dialog's would.

#include "ui/platform/file_dialogs.hpp"
#include "ui/platform/promise.hpp"

#include <QTimer>
#include <deque>
#include <memory>

namespace zorvi::ui {

class FakeFileDialogs : public FileDialogs {
public:
    QFuture<std::optional<std::string>> openFile(const std::vector<FileFilter>& filters) override {
        openCalls.push_back(filters);
        return next();
    }

    QFuture<std::optional<std::string>> saveFile(const std::string& suggestedName,
                                                 const FileFilter& filter) override {
        saveCalls.push_back({suggestedName, filter});
        return next();
    }

    QFuture<std::optional<std::string>> chooseFolder() override {
        ++folderCalls;
        return next();
    }

    struct SaveCall {
        std::string suggestedName;
        FileFilter filter;
    };

    std::deque<std::optional<std::string>> answers; // consumed by every dialog alike
    std::vector<std::vector<FileFilter>> openCalls;
    std::vector<SaveCall> saveCalls;
    int folderCalls = 0;

private:
    QFuture<std::optional<std::string>> next() {
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        auto promise = startedPromise<std::optional<std::string>>();
        QTimer::singleShot(0, [promise, answer] { ui::answer(*promise, answer); });
        return promise->future();
    }
};

} // namespace zorvi::ui
