/*
 * Keeps the AI configuration and the run-only data in memory and announces each accepted change
 * through changed(). Provider, model and base URL pass through persist(), which writes the whole
 * configuration and then signals; typed keys, model lists and the thinking toggle only signal.
 * refreshModels() works asynchronously and feeds its result back through setModels().
 */
#include "ui/ai/ai_settings.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/ai/providers.hpp"
#include "ui/platform/promise.hpp"
#include "ui/platform/when_ready.hpp"

namespace zorvi::ui::ai {

AiSettings::AiSettings(KeyValueStore& storage, const host::CommandTable& commands, QObject* parent)
    : QObject(parent)
    , storage_(storage)
    , commands_(commands)
    , config_(readAiConfig(storage.get(aiConfigKey))) {}

std::string AiSettings::sessionKey(const std::string& provider) const {
    const auto it = sessionKeys_.find(provider);
    return it == sessionKeys_.end() ? std::string() : it->second;
}

const std::vector<std::string>& AiSettings::modelsOf(const std::string& provider) const {
    // The result is a reference, so a provider without a list needs an empty vector that outlives
    // the call.
    static const std::vector<std::string> none;
    const auto it = modelsByProvider_.find(provider);
    return it == modelsByProvider_.end() ? none : it->second;
}

void AiSettings::setProvider(const std::string& id) {
    const ProviderPreset* preset = findPreset(id);
    if (!preset) return;
    config_.provider = id;
    // Choosing the current preset again also empties the model, since the id is not compared with
    // the old one.
    if (!preset->custom) {
        config_.model.clear();
        config_.baseUrl = std::string(preset->baseUrl);
    }
    persist();
}

void AiSettings::setModel(const std::string& model) {
    config_.model = model;
    persist();
}

void AiSettings::setBaseUrl(const std::string& url) {
    config_.baseUrl = url;
    persist();
}

void AiSettings::setSessionKey(const std::string& provider, const std::string& key) {
    sessionKeys_[provider] = key;
    emit changed();
}

void AiSettings::setModels(const std::string& provider, std::vector<std::string> models) {
    modelsByProvider_[provider] = std::move(models);
    emit changed();
}

void AiSettings::setThinking(bool thinking) {
    thinking_ = thinking;
    emit changed();
}

QFuture<std::vector<std::string>> AiSettings::refreshModels(const std::string& provider,
                                                            const std::string& baseUrl,
                                                            const std::string& key) {
    auto promise = startedPromise<std::vector<std::string>>();
    // The callback may run after this call has returned, so it holds its own copies of the promise
    // handle and the provider id.
    whenReady(listModels(commands_, provider, baseUrl, key), this,
              [this, promise, provider](auto fetched) {
                  std::vector<std::string> narrowed;
                  // A failed fetch leaves the list as it was.
                  if (fetched && *fetched) narrowed = narrowModels(provider, **fetched);
                  // The list is stored before the future is answered, so whoever waits on it
                  // already finds the new list in modelsOf(). It is copied here because the answer
                  // still needs it.
                  if (!narrowed.empty()) setModels(provider, narrowed);
                  answer(*promise, std::move(narrowed));
              });
    return promise->future();
}

void AiSettings::persist() {
    // A failing write only loses the choice at the next start.
    storage_.set(aiConfigKey, writeAiConfig(config_));
    emit changed();
}

} // namespace zorvi::ui::ai
