/*
 * Tracks whether the current provider has a key, from the settings' session key or the host's
 * asynchronous answer. A change of provider or session key asks again.
 */
#include "ui/ai/ai_readiness.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/ai/providers.hpp"
#include "ui/platform/when_ready.hpp"

namespace zorvi::ui::ai {

AiReadiness::AiReadiness(AiSettings& settings, QObject* parent)
    : QObject(parent)
    , settings_(settings) {
    connect(&settings_, &AiSettings::changed, this, &AiReadiness::follow);
    ask();
}

bool AiReadiness::keyAvailable() const {
    return stored_ || !settings_.sessionKey(settings_.provider()).empty();
}

std::string AiReadiness::providerName() const {
    return providerDisplayName(settings_.provider());
}

void AiReadiness::follow() {
    if (settings_.provider() != askedProvider_ ||
        settings_.sessionKey(settings_.provider()) != askedSessionKey_)
        ask();
    emit changed();
}

void AiReadiness::ask() {
    askedProvider_ = settings_.provider();
    askedSessionKey_ = settings_.sessionKey(askedProvider_);
    // Cleared at once, so the previous provider's answer does not count for the new one while the
    // question is open.
    stored_ = false;
    const unsigned question = ++question_;
    whenReady(keyStatus(settings_.commands(), askedProvider_), this,
              [this, question](std::optional<bool> stored) {
                  // Only the newest question may set the state; an answer to an earlier one is
                  // dropped.
                  if (question != question_) return;
                  stored_ = stored.value_or(false);
                  emit changed();
              });
}

} // namespace zorvi::ui::ai
