#pragma once

#include <cstdint>

namespace ScriptRuntime
{
// The collector's own account of its pauses since the start: every stop of the world (a full collection's
// marking, or an incremental cycle's last step) with its length, the full collections among them, and the
// longest stop. Read from any thread; the figures of one reading may be a collection apart.
struct CollectionPauses
{
    uint64_t stops;
    uint64_t fullCollections;
    uint64_t totalNanoseconds;
    uint64_t longestNanoseconds;
};
CollectionPauses GetCollectionPauses();
} // namespace ScriptRuntime
