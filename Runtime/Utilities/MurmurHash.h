#pragma once

#include <cstddef>
#include <cstdint>

// The 32-bit incremental variant 2A and the 64-bit variant 64A of MurmurHash2. Both read their blocks
// little-endian, so a hash is the same on every host.
uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed);
uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed);
