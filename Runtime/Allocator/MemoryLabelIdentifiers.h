#pragma once

#include "Runtime/Allocator/MemoryManager.h"

// One word per built-in label holding its identifier, for code that names a label by reading its word. They are
// filled by InitializeMemoryLabels before the manager is built, so they hold their values before it serves anything.
extern MemLabelId g_MemLabelIdentifiers[kMemLabelCount];
// Called once, by the first request for the manager.
void InitializeMemoryLabels();
