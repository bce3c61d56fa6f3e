#pragma once

// Internal to the object registry's files.

#include <cstddef>

#include "Runtime/Core/BaseObject.h"

class FixedBlockPool;

bool IsLiveObject(const Object* object);
// Whether the object at that address has not been deleted and is the one of that ID (for ID 0, any object there).
bool IsObjectAliveAt(const Object* object, int instanceID);
bool IsMainThreadForObjects();

// The listener-node pool ("EventManager"): blocks sized from the real node, so a request can never exceed the
// block. Made at the object module's start-up, or on first use before it.
FixedBlockPool& GetEventManager();
Object::EventListenerNode* AllocateEventListenerNode();
void FreeEventListenerNode(Object::EventListenerNode* node);
// Returns a whole list to the pool.
void FreeEventListenerNodes(Object::EventListenerNode* head);
void DestroyEventListenerPoolIfUnused();
size_t GetEventListenerPoolBlockSize();
size_t GetEventListenerNodesInUse();
