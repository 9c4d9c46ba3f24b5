#pragma once
// Whether the assistant can be used with the current settings: a key for the
// provider (typed this run, or stored in the keychain) and a chosen model.
// The keychain is asked again whenever the provider or its typed key changes.

#include "ui/ai/ai_settings.hpp"

#include <QObject>
#include <string>

namespace zorvi::ui::ai {

class AiReadiness : public QObject {
    Q_OBJECT

public:
    explicit AiReadiness(AiSettings& settings, QObject* parent = nullptr);

    bool keyAvailable() const;
    bool ready() const { return keyAvailable() && !settings_.model().empty(); }
    // The current provider's display name (its id when no preset names it).
    std::string providerName() const;

signals:
    void changed();

private:
    // Asks again when the provider or its typed key changed.
    void follow();
    void ask();

    AiSettings& settings_;
    std::string askedProvider_;
    std::string askedSessionKey_;
    bool stored_ = false;
    // Answers to an older question are dropped.
    unsigned question_ = 0;
};

} // namespace zorvi::ui::ai
