#pragma once

#include <cstddef>

#include "common.h"

namespace standin {

// Larger requests are refused without asking the system, which might abort instead.
inline constexpr std::size_t kLargestBlock = std::size_t{1} << 36;

// The arrays and strings of tuples. They are blocks like those of ZXAlloc, and each side may
// release the other's.
Zerror allocate_storage(std::size_t size, void** block);
Zerror release_storage(void* block);

}  // namespace standin
