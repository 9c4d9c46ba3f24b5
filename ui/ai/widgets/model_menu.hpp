#pragma once
// The drop-down of models under the chat panel's model button: on each opening
// it asks which providers have a key (fetching the models of those that have
// none yet), then lists every configured provider's models under its logo and
// name. Choosing one switches provider and model; the last item opens the
// settings dialog.

#include "ui/ai/ai_settings.hpp"
#include "ui/stores/view_store.hpp"

#include <QFrame>
#include <map>
#include <string>

class QVBoxLayout;

namespace zorvi::ui::ai {

class ModelMenu : public QFrame {
    Q_OBJECT

public:
    ModelMenu(AiSettings& settings, ViewStore& view, QWidget* parent);

    // Opens with its top-left corner at `globalPos`.
    void popup(const QPoint& globalPos);
    // Whether the provider had a key at the last opening.
    bool configured(const std::string& provider) const;

private:
    void checkProviders();
    void markConfigured(const std::string& provider, bool configured);
    void choose(const std::string& provider, const std::string& model);
    void rebuild();

    AiSettings& settings_;
    ViewStore& view_;
    std::map<std::string, bool> configured_;
    // Answers to an earlier opening are dropped.
    unsigned opening_ = 0;
    QWidget* list_;
    QVBoxLayout* rows_;
};

} // namespace zorvi::ui::ai
