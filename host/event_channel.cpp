/*
 * Delivers events to a receiver by channel id, through a registry shared by the whole process.
 * `send` looks up the id and queues the call on the channel's context object, so the receiver runs
 * later, in the event loop of the thread that created the channel.
 */
#include "host/event_channel.hpp"

#include <QMetaObject>
#include <QObject>
#include <atomic>
#include <map>
#include <mutex>

namespace zorvi::host {
namespace {

struct OpenChannel {
    QObject* context;
    // Shared, so a queued call holds the receiver itself and needs no registry entry when it runs.
    std::shared_ptr<const EventChannel::Receiver> receiver;
};

std::mutex registryLock;
std::map<std::string, OpenChannel, std::less<>>& registry() {
    static std::map<std::string, OpenChannel, std::less<>> open;
    return open;
}

std::string nextId() {
    static std::atomic<unsigned long long> counter{0};
    return "channel-" + std::to_string(++counter);
}

} // namespace

EventChannel::EventChannel(Receiver receiver)
    : id_(nextId())
    , context_(std::make_unique<QObject>()) {
    // Registered last, once the id and context exist, because another thread may send as soon as
    // the lock is released.
    std::lock_guard lock(registryLock);
    registry().emplace(
        id_, OpenChannel{context_.get(), std::make_shared<const Receiver>(std::move(receiver))});
}

EventChannel::~EventChannel() {
    std::lock_guard lock(registryLock);
    // Runs before the members are destroyed, so no later `send` can find a dead context.
    registry().erase(id_);
}

bool EventChannel::send(const std::string& id, Json event) {
    // Posted under the lock, so the context cannot be destroyed in between;
    // Qt drops what is still queued for a context when it goes.
    std::lock_guard lock(registryLock);
    const auto found = registry().find(id);
    if (found == registry().end()) return false;
    QMetaObject::invokeMethod(
        found->second.context,
        [receiver = found->second.receiver, event = std::move(event)]() mutable {
            (*receiver)(std::move(event));
        },
        Qt::QueuedConnection);
    // True means queued, not received: the channel may still close before the event is delivered.
    return true;
}

} // namespace zorvi::host
