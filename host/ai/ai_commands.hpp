#pragma once
// The relay's seven commands: ai_chat, ai_cancel, ai_test, ai_list_models,
// ai_set_key, ai_key_status and ai_delete_key. Arguments are checked before
// anything is read or sent; keys come from the `key` argument or the store.

#include "host/ai/http_exchange.hpp"
#include "host/ai/secret_store.hpp"
#include "host/command_table.hpp"

#include <memory>

namespace zorvi::host::ai {

inline constexpr std::string_view kNoKey = "未配置 API Key";

void register_ai_commands(CommandTable& table, std::shared_ptr<SecretStore> secrets,
                          HttpLimits limits = {});

} // namespace zorvi::host::ai
