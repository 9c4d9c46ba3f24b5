#pragma once
// How the C library keeps memory that is freed. Laying out and drawing a
// large tree allocates and frees hundreds of megabytes in small blocks, also
// on the threads that build its diagrams side by side. Handed back to the
// system at once, that memory must be touched afresh, page by page, by the
// next edit, which on a virtual machine costs more than the work itself; so
// the process keeps a margin of it for reuse.

namespace zorvi::host {

// Called once, first thing in main.
void keepFreedMemoryForReuse();

} // namespace zorvi::host
