#pragma once
// The AI settings store, one for the whole interface: the chosen provider,
// model and base URL (remembered across runs), and for this run only the keys
// typed in the settings dialog, the fetched model lists and the "思考" toggle.
// Keys are never written anywhere by this store; the keychain is the host's.

#include "host/command_table.hpp"
#include "ui/ai/ai_config.hpp"
#include "ui/platform/key_value_store.hpp"

#include <QFuture>
#include <QObject>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

class AiSettings : public QObject {
    Q_OBJECT

public:
    // Reads the stored configuration from `storage` once.
    AiSettings(KeyValueStore& storage, const host::CommandTable& commands,
               QObject* parent = nullptr);

    const std::string& provider() const { return config_.provider; }
    const std::string& model() const { return config_.model; }
    const std::string& baseUrl() const { return config_.baseUrl; }
    const std::map<std::string, std::string>& sessionKeys() const { return sessionKeys_; }
    // The key typed for `provider` during this run, or empty.
    std::string sessionKey(const std::string& provider) const;
    const std::map<std::string, std::vector<std::string>>& modelsByProvider() const {
        return modelsByProvider_;
    }
    // The fetched list of `provider`, or empty.
    const std::vector<std::string>& modelsOf(const std::string& provider) const;
    bool thinking() const { return thinking_; }
    const host::CommandTable& commands() const { return commands_; }

    // An unknown id changes nothing. The custom entry keeps the model and base
    // URL; another preset empties the model and brings its own base URL.
    void setProvider(const std::string& id);
    void setModel(const std::string& model);
    void setBaseUrl(const std::string& url);
    void setSessionKey(const std::string& provider, const std::string& key);
    void setModels(const std::string& provider, std::vector<std::string> models);
    void setThinking(bool thinking);

    // Fetches the provider's models (an empty key asks the host to use the
    // keychain), narrows them by the allow-list and, when any remain, makes
    // them the provider's list. Answers the narrowed list; empty when nothing
    // was fetched or none remained, and then the list stays as it was.
    QFuture<std::vector<std::string>> refreshModels(const std::string& provider,
                                                    const std::string& baseUrl,
                                                    const std::string& key = {});

signals:
    void changed();

private:
    void persist();

    KeyValueStore& storage_;
    const host::CommandTable& commands_;
    AiConfig config_;
    std::map<std::string, std::string> sessionKeys_;
    std::map<std::string, std::vector<std::string>> modelsByProvider_;
    bool thinking_ = false;
};

} // namespace zorvi::ui::ai
