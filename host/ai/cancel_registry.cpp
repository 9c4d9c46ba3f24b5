/*
 * Keeps one flag per document id in a process-wide map, which both functions touch under its
 * mutex. Reset hands out a shared pointer, so its holder can read the atomic without that lock.
 */
#include "host/ai/cancel_registry.hpp"

#include <map>
#include <mutex>

namespace zorvi::host::ai {
namespace {

struct Registry {
    std::mutex lock;
    std::map<std::string, CancelFlag> flags;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

CancelFlag cancel_flag_reset(const std::string& docId) {
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    // operator[] inserts a null pointer for a new id, which the next line fills.
    CancelFlag& flag = r.flags[docId];
    if (!flag) flag = std::make_shared<std::atomic<bool>>(false);
    flag->store(false);
    return flag;
}

void cancel_chat(const std::string& docId) {
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    const auto found = r.flags.find(docId);
    if (found != r.flags.end()) found->second->store(true);
}

} // namespace zorvi::host::ai
