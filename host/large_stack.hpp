#pragma once
// Running deep recursion (the analysis) on a thread of its own with a large stack.

#include "host/command_result.hpp"

#include <cstdint>
#include <functional>

namespace zorvi::host {

// 256 MiB: enough for the engine's recursion on the deepest tree that validation accepts.
inline constexpr std::uint32_t large_stack_size = 268'435'456;

// Starts a new thread with a `stack_size`-byte stack that runs `job`, and returns at
// once. The outcome is the job's result; if the thread cannot start or the job throws,
// it is a failure message string. The outcome is delivered through the calling thread's
// event loop after the worker has been joined: that loop must run (never block on the
// future there).
QFuture<CommandResult> run_on_large_stack(std::function<CommandResult()> job,
                                          std::uint32_t stack_size = large_stack_size);

} // namespace zorvi::host
