#pragma once
// What the machine gives one analysis, without Qt: a fair share of its memory,
// and a thread whose stack is deep enough for the engine's recursion.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zorvi::host {

// 256 MiB: enough for the engine's recursion on the deepest tree that validation accepts.
inline constexpr std::uint32_t large_stack_size = 268'435'456;

// What one analysis may take when nothing says otherwise: a quarter of the
// machine's memory, so that a tree too large for it stops with a message
// instead of pushing the desktop into swap.
std::size_t default_memory_limit();

// Runs `job` on a new thread with a `stack_size`-byte stack and waits for it.
// Returns what went wrong: nothing when the job ran to its end, else the
// failure text for an exception it threw or for a thread that could not start.
std::string run_on_large_stack_and_wait(const std::function<void()>& job,
                                        std::uint32_t stack_size = large_stack_size);

namespace detail {
// The job's outcome, or the failure text for an exception it threw.
std::string run_guarded(const std::function<void()>& job);
} // namespace detail

} // namespace zorvi::host
