#pragma once

#include <cstdint>

#include "Runtime/Core/SetNodePool.h"

// The elements that take part in GUI layer passes, by instance ID in ascending order. Activation only queues
// additions and removals; each layer render applies them first, so the set a hit test walks is the one of the
// last render. It exists from the GUI layer class's initialisation to its cleanup. Main thread.
namespace GUIElementRegistry
{
void Create();
void Destroy();
bool Exists();
// Queued: applied by the next ApplyPendingChanges, in arrival order.
void QueueChange(bool add, int32_t instanceID);
void ApplyPendingChanges();
// Empty when the registry does not exist.
const KeySet& GetElements();
size_t GetPendingChangeCount();
} // namespace GUIElementRegistry
