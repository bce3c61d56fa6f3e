#pragma once

// The collector's interface, for the runtime's own sources only.

#ifndef GC_THREADS
#define GC_THREADS
#endif
#include <gc/gc.h>
#include <gc/gc_tiny_fl.h>

namespace ScriptRuntime::Detail
{
// Initialises the collector once (for several threads, finalisers on demand); safe before Initialize.
void EnsureCollector();
// The kind of the thread lists' memory: scanned and cleared like the collector's normal kind, but scanned to
// the last word, which the normal kind leaves out as the one-past-the-end byte. Instances take no such byte.
unsigned ScannedKind();
}
