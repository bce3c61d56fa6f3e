/*
 * Implements a double-ended queue over a fixed ring of reusable items. pos is the slot of the
 * front element and _count the number in use; element indexes count from the front and go through
 * GetArrayIndex to become slots. Pushes and pops move only these two numbers, while Insert, Swap
 * and Move rearrange the item pointers between slots. Each slot must go on holding its own
 * distinct item, because a push clears and returns whatever object it finds there.
 */
#include "Game/Track/Endless/TrackQueue.h"

#include "Game/GameImage.h"
#include "Game/Track/Pools/Context.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <string>

namespace Game
{

namespace
{
// Marked noreturn because it throws, so callers can use it as a guard and carry on without a
// return of their own.
[[noreturn]] void TrackQueueFails(const std::string& message)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::InvalidOperationException>(System::String::New(message)));
}
}

// An item fresh from its constructor has approxLength 0, but one handed out by a push has been
// through here and has -1.
void TrackQueueItem::Clear()
{
    trackPrefabPath = nullptr;
    themeContext = nullptr;
    baseMesh = nullptr;
    decoration = nullptr;
    boostLayer = nullptr;
    laneitem = nullptr;
    speed = kSpeedNotSet;
    approxLength = -1.0f;
}

// Copies the pointers, not what they point to, so both items then share the same strings and theme
// context.
void TrackQueueItem::CopyFrom(TrackQueueItem* pItem)
{
    ScriptRuntime::Ref<TrackQueueItem> item(pItem);
    trackPrefabPath = item->trackPrefabPath;
    themeContext = item->themeContext;
    speed = item->speed;
    approxLength = item->approxLength;
    baseMesh = item->baseMesh;
    decoration = item->decoration;
    boostLayer = item->boostLayer;
    laneitem = item->laneitem;
}

TrackQueue::TrackQueue(int32_t pMaxCapacity)
    : queue(ScriptRuntime::ArrayOf<TrackQueueItem*>::New(pMaxCapacity)), capacity(pMaxCapacity)
{
    // Filling every slot up front is what lets the pushes and Clear use a slot's item without a
    // null check.
    for (int32_t i = 0; i < capacity; ++i)
        (*queue)[i] = ScriptRuntime::New<TrackQueueItem>();
}

int32_t TrackQueue::GetArrayIndex(int32_t pElementIndex)
{
    if (pElementIndex < 0)
        TrackQueueFails("pElementIndex can't be negative");
    if (pElementIndex >= _count)
        TrackQueueFails("ElementIndex " + std::to_string(pElementIndex) + " is greater than TrackQueue Count " +
                        std::to_string(_count));
    // Wraps past the end of the array. With capacity 8 and pos 6, element 1 is slot 7 and element
    // 3 is slot 9 % 8 = 1.
    return (pElementIndex + pos) % capacity;
}

TrackQueueItem* TrackQueue::get_Item(int32_t pElementIndex)
{
    return (*queue)[GetArrayIndex(pElementIndex)];
}

void TrackQueue::set_Item(int32_t pElementIndex, TrackQueueItem* value)
{
    (*queue)[GetArrayIndex(pElementIndex)] = value;
}

TrackQueueItem* TrackQueue::PushBack()
{
    if (_count >= capacity - 1)
        TrackQueueFails("Max capacity reached");
    // The count goes up first because PeekBack finds the new last element through it, and
    // GetArrayIndex refuses any index not below _count.
    ++_count;
    TrackQueueItem* item = PeekBack();
    item->Clear();
    return item;
}

TrackQueueItem* TrackQueue::PushFront()
{
    if (_count >= capacity - 1)
        TrackQueueFails("Max capacity reached");
    ++_count;
    // The front moves back one slot, from slot 0 round to the last one. Existing elements stay in
    // their slots, but each one's index grows by one.
    pos = pos <= 0 ? capacity - 1 : pos - 1;
    TrackQueueItem* item = PeekFront();
    item->Clear();
    return item;
}

TrackQueueItem* TrackQueue::PopFront()
{
    if (_count == 0)
        TrackQueueFails("Cannot pop with a count of 0");
    // Fetched before pos and _count change, since the lookup depends on both.
    TrackQueueItem* item = get_Item(0);
    pos = (pos + 1) % capacity;
    --_count;
    return item;
}

TrackQueueItem* TrackQueue::PopBack()
{
    if (_count == 0)
        TrackQueueFails("Cannot pop with a count of 0");
    // Only the count shrinks afterwards; the front stays where it is, so the other elements keep
    // their indexes.
    TrackQueueItem* item = get_Item(_count - 1);
    --_count;
    return item;
}

TrackQueueItem* TrackQueue::PeekFront()
{
    if (_count == 0)
        TrackQueueFails("Cannot peek with a count of 0");
    return get_Item(0);
}

TrackQueueItem* TrackQueue::PeekBack()
{
    if (_count == 0)
        TrackQueueFails("Cannot peek with a count of 0");
    return get_Item(_count - 1);
}

void TrackQueue::Clear()
{
    // Goes over the slots directly, including those not in use, which get_Item would refuse.
    // Popped items that a caller still holds are therefore cleared as well.
    for (int32_t i = 0; i < capacity; ++i)
        (*queue)[i]->Clear();
    _count = 0;
    pos = 0;
}

TrackQueueItem* TrackQueue::Insert(int32_t pElementIndex)
{
    // Refused before the push: the shift would copy the front into the next slot and then fail to place the new
    // item, leaving one item in two slots.
    if (pElementIndex < 0)
        TrackQueueFails("pElementIndex can't be negative");
    TrackQueueItem* item = PushBack();
    // Runs from the back so that no pointer is overwritten before it has been moved. Inserting X
    // at 1 into A B C first gives A B C X, then A B C C, then A B B C, and the final write makes
    // it A X B C. At the old count the loop does not run and X stays at the back.
    for (int32_t i = _count - 2; i >= pElementIndex; --i)
        set_Item(i + 1, get_Item(i));
    set_Item(pElementIndex, item);
    return item;
}

void TrackQueue::Swap(int32_t pElementIndexA, int32_t pElementIndexB)
{
    TrackQueueItem* a = get_Item(pElementIndexA);
    // Both elements are looked up before the first write, so an index out of range raises with the
    // queue unchanged.
    set_Item(pElementIndexA, get_Item(pElementIndexB));
    set_Item(pElementIndexB, a);
}

// Both indexes must name existing elements. In A B C D, moving 0 to 2 gives B C A D, and moving 2
// to 0 gives C A B D. The saved pointer fills the gap the shift leaves, so no item is lost or
// doubled; equal indexes change nothing.
void TrackQueue::Move(int32_t pElementIndexFrom, int32_t pElementIndexTo)
{
    TrackQueueItem* item = get_Item(pElementIndexFrom);
    if (pElementIndexFrom < pElementIndexTo)
        for (int32_t i = pElementIndexFrom; i < pElementIndexTo; ++i)
            set_Item(i, get_Item(i + 1));
    else
        for (int32_t i = pElementIndexFrom; i > pElementIndexTo; --i)
            set_Item(i, get_Item(i - 1));
    set_Item(pElementIndexTo, item);
}

}

SCRIPT_DEFINE_CLASS_FLAGS(Game::TrackQueueItem, System::Object, "", "TrackQueueItem", Game::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using Self = Game::TrackQueueItem;
    builder.Constant("kSpeedNotSet", Self::kSpeedNotSet);
    builder.Constant("kLayerIdMax", Self::kLayerIdMax);
    SCRIPT_FIELD(trackPrefabPath);
    SCRIPT_FIELD(themeContext);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(approxLength);
    SCRIPT_FIELD(baseMesh);
    SCRIPT_FIELD(decoration);
    SCRIPT_FIELD(boostLayer);
    SCRIPT_FIELD(laneitem);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(CopyFrom);
}

SCRIPT_DEFINE_CLASS(Game::TrackQueue, System::Object, "", "TrackQueue", Game::GetScriptImage)
{
    builder.Constructor<int32_t>();
    SCRIPT_FIELD(queue, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(_count, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(pos, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(capacity, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_count);
    SCRIPT_METHOD(get_capacity);
    SCRIPT_METHOD(get_Item);
    SCRIPT_METHOD(set_Item);
    SCRIPT_METHOD(PushBack);
    SCRIPT_METHOD(PushFront);
    SCRIPT_METHOD(PopFront);
    SCRIPT_METHOD(PopBack);
    SCRIPT_METHOD(PeekFront);
    SCRIPT_METHOD(PeekBack);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Insert);
    SCRIPT_METHOD(Swap);
    SCRIPT_METHOD(Move);
    SCRIPT_METHOD(GetArrayIndex);
}
