#pragma once

namespace zarvane {

// Lets the heap that malloc grows be backed by transparent huge pages where the kernel
// offers them, as the pool's blocks are. The text of a large document's values lives there,
// one allocation for each longer string, and each fresh 4 KiB page costs the process a fault
// on first touch; with huge pages one fault hands out 2 MiB. The heap is made to grow by
// 64 MiB of address space at once (only what is touched takes memory) and that stretch is
// given the advice. Called once, at the start of a process; nothing is done where malloc is
// not glibc's, its heap does not grow as asked, or a build checks memory use.
void growHeapOnHugePages();

}  // namespace zarvane
