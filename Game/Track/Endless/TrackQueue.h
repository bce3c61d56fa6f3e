#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Object.h"

#include <cstdint>

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

// The pieces chosen ahead of the built track: a fixed-capacity double-ended ring of queue items. Every slot
// keeps its item object for the queue's life, so a push allocates nothing: it clears and hands out the item of
// the slot it claims. The queue holds at most capacity - 1 items.

namespace Game
{

class Context;

// One chosen piece; also the stored record of a scripted piece.
class TrackQueueItem : public System::Object
{
    SCRIPT_CLASS(TrackQueueItem)
public:
    static constexpr float kSpeedNotSet = -1.0f;
    static constexpr int32_t kLayerIdMax = 4;

    TrackQueueItem() {}

    // Every reference none, speed and length -1.
    void Clear();
    void CopyFrom(TrackQueueItem* pItem);

    System::String* trackPrefabPath = nullptr;
    Context* themeContext = nullptr;
    float speed = kSpeedNotSet;
    float approxLength = 0.0f;
    System::String* baseMesh = nullptr;
    System::String* decoration = nullptr;
    System::String* boostLayer = nullptr;
    System::String* laneitem = nullptr;
};

class TrackQueue : public System::Object
{
    SCRIPT_CLASS(TrackQueue)
public:
    explicit TrackQueue(int32_t pMaxCapacity);

    int32_t get_count() { return _count; }
    int32_t get_capacity() { return capacity; }
    // Reads or replaces the item object of an element (no fields are copied).
    TrackQueueItem* get_Item(int32_t pElementIndex);
    void set_Item(int32_t pElementIndex, TrackQueueItem* value);

    // Each raises with its message when full or empty and leaves the queue as it was.
    TrackQueueItem* PushBack();
    TrackQueueItem* PushFront();
    // The item stays its slot's: valid until a push claims the slot again.
    TrackQueueItem* PopFront();
    TrackQueueItem* PopBack();
    TrackQueueItem* PeekFront();
    TrackQueueItem* PeekBack();
    void Clear();
    // A cleared item at the index, the later elements one place further back. An index beyond the new count
    // fails after the push, leaving the cleared item at the back.
    TrackQueueItem* Insert(int32_t pElementIndex);
    void Swap(int32_t pElementIndexA, int32_t pElementIndexB);
    // Takes the item out and puts it back at the other index, the ones between moving up one place.
    void Move(int32_t pElementIndexFrom, int32_t pElementIndexTo);

    ScriptRuntime::ArrayOf<TrackQueueItem*>* queue = nullptr;
    int32_t _count = 0;
    int32_t pos = 0;
    int32_t capacity = 0;

private:
    int32_t GetArrayIndex(int32_t pElementIndex);
};

}
