#pragma once

// Internal to the object registry's files.

#include <cstddef>

#include "Runtime/Core/BaseObject.h"

bool IsLiveObject(const Object* object);
bool IsMainThreadForObjects();

// The listener-node pool: blocks sized from the real node, so a request can never exceed the block.
Object::EventListenerNode* AllocateEventListenerNode();
void FreeEventListenerNode(Object::EventListenerNode* node);
// Returns a whole list to the pool.
void FreeEventListenerNodes(Object::EventListenerNode* head);
void DestroyEventListenerPoolIfUnused();
size_t GetEventListenerPoolBlockSize();
size_t GetEventListenerNodesInUse();
