#pragma once

#include <cstddef>

// Two-level segregated fit allocation inside one caller-supplied memory block: constant-time malloc and free,
// immediate coalescing of neighbours. Blocks are 16-byte aligned and carry a 16-byte header. The control
// structure lives at the start of the block given to tlsf_create; nothing here locks or allocates.
using tlsf_t = void*;
// Called for every block of the pool in address order with its payload, payload size and whether it is used.
using tlsf_walker = void (*)(void* ptr, size_t size, int used, void* user);

// Null (and a printed message) when the block is too small or too large.
tlsf_t tlsf_create(void* mem, size_t bytes);
void tlsf_destroy(tlsf_t tlsf);

void* tlsf_malloc(tlsf_t tlsf, size_t size);
void tlsf_free(tlsf_t tlsf, void* ptr);
// Grows or shrinks in place where the neighbours allow, else moves within the pool; null (old block kept) when
// the pool has no room.
void* tlsf_realloc(tlsf_t tlsf, void* ptr, size_t size);
// Resizes only in place; false leaves the block as it was.
bool tlsf_resize_in_place(tlsf_t tlsf, void* ptr, size_t size);

// Number of inconsistencies found in the free lists and the block chain; 0 for a sound pool.
int tlsf_check(tlsf_t tlsf);
void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user);

// Usable bytes of a block handed out by tlsf_malloc: the size word of the block header, right before it
// (its low four bits are flags).
inline size_t tlsf_block_size(const void* ptr)
{
    return ptr ? static_cast<const size_t*>(ptr)[-1] & ~size_t(15) : 0;
}
size_t tlsf_pool_size_min();
size_t tlsf_pool_size_max();
// Bytes of the block given to tlsf_create that are not available to allocations of an empty pool.
size_t tlsf_overhead();
