#pragma once
// Independent jobs of a large tree (its diagrams, its scene layers) spread
// over the machine's cores: the largest first, each to the thread with the
// least work so far. Small work stays on the calling thread, where a thread
// would cost more than it saves. A job's exception reaches the caller.

#include <cstddef>
#include <functional>
#include <vector>

namespace zorvi::ui {

struct SizedJob {
    std::size_t index; // handed to the job
    std::size_t size;  // its share of the work, in any unit
};

// For the jobs counted in drawn occurrences (laying out a diagram, building
// its scene layer): below a few thousand, a thread costs more than it saves.
inline constexpr std::size_t occurrencesPerThread = 1000;

// Runs job(index) once for every entry, the calling thread taking a share;
// returns when all are done. `leastPerThread` is the size that is worth a
// thread of its own.
void runSpread(std::vector<SizedJob> jobs, std::size_t leastPerThread,
               const std::function<void(std::size_t)>& job);

} // namespace zorvi::ui
