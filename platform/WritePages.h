#pragma once
// Memory about to be written whole, taken from the system in one call.
// Each first write to a fresh page otherwise costs a fault of its own,
// and on a virtual machine a fault costs more than the writing of the
// data it holds.
#include <cstddef>

namespace platform {

// Takes the whole pages within [data, data + bytes) from the system, as
// writing them would, without writing: their contents stay as they are.
// Pages the process holds already are left as they are. Does nothing for
// a range of a few pages, or where the system cannot.
// A range of several megabytes is given large pages where the system has
// them free.
void takePagesForWriting(void *data, std::size_t bytes);

} // namespace platform
