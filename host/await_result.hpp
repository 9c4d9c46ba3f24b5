#pragma once
// Waiting for a command's answer in a program without a window (CLI, tests).

#include "host/command_result.hpp"

namespace zorvi::host {

// Runs the calling thread's event loop until `future` has its answer, so that work the
// command queued on this thread (thread clean-up, network replies) keeps going. Needs
// a QCoreApplication. A future that ends without an answer gives a failure message.
CommandResult await_result(const QFuture<CommandResult>& future);

} // namespace zorvi::host
