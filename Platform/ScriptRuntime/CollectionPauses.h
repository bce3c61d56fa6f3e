#pragma once

#include <cstdint>

namespace ScriptRuntime
{
// The collector's own account of its pauses since the start: every stop of the world (a full collection's
// marking, or an incremental cycle's last step) with its length, the full collections among them, and the
// longest stop. Read from any thread; the figures of one reading may be a collection apart. Processor time is the
// process's over the stop (the markers together, and whatever else still ran): where it is well below the stop's
// length, the stop waited for a core.
struct CollectionPauses
{
    uint64_t stops;
    uint64_t fullCollections;
    uint64_t totalNanoseconds;
    uint64_t longestNanoseconds;
    uint64_t longestProcessorNanoseconds; // of the longest stop
    uint64_t mostProcessorNanoseconds;    // the most of any stop
};
CollectionPauses GetCollectionPauses();
} // namespace ScriptRuntime
