#pragma once
// A one-way channel from a running command to its caller. The caller opens one
// for a call and passes its id as an argument (`on`); the command sends events
// to that id from whichever thread it runs on. Events reach the receiver on the
// thread that opened the channel, in the order sent; once the channel is
// closed (destroyed), events for it are dropped.

#include "host/command_result.hpp"

#include <functional>
#include <memory>
#include <string>

class QObject;

namespace zorvi::host {

class EventChannel {
public:
    using Receiver = std::function<void(Json event)>;

    explicit EventChannel(Receiver receiver);
    ~EventChannel();
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    const std::string& id() const { return id_; }

    // Queues `event` for the receiver of channel `id`; false when no open
    // channel has that id (the event is dropped).
    static bool send(const std::string& id, Json event);

private:
    std::string id_;
    std::unique_ptr<QObject> context_; // deliveries still queued die with it
};

} // namespace zorvi::host
