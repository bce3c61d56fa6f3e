/*
 * Walks the script object graph with an explicit stack and hands matching objects to a callback in
 * batches. LivenessBegin creates the state, the two LivenessFrom calls push roots and drain the
 * stack before they return, and LivenessEnd delivers what is left and frees the state. The visited
 * set lasts for the whole walk, so cycles end and a root already reached is not walked again. The
 * filter restricts what is reported, not what is followed.
 */
#include "Platform/ScriptRuntime/Liveness.h"

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/Statics.h"

#include <sparsehash/dense_hash_set>

#include <cstdint>
#include <vector>

namespace ScriptRuntime
{

// Objects sit at least 16 bytes apart; the multiply spreads neighbours over the table's low bits, which the
// open-addressed set masks.
struct ObjectAddressHash
{
    size_t operator()(const System::Object* object) const
    {
        // That spacing leaves the low four address bits without information, so they are dropped
        // before mixing.
        const uint64_t address = uint64_t(reinterpret_cast<uintptr_t>(object)) >> 4;
        const uint64_t mixed = address * 0x9E3779B97F4A7C15ull;
        return size_t(mixed ^ (mixed >> 32));
    }
};

struct LivenessState
{
    Class* filter;
    int32_t maximumCount;
    LivenessReport report;
    void* userData;
    // An open-addressed set: a walk of the whole heap visits tens of thousands of objects, and a node per
    // object made the set's inserts and its release the larger part of the walk.
    google::dense_hash_set<System::Object*, ObjectAddressHash> visited;
    std::vector<System::Object*> pending;
    std::vector<System::Object*> batch;
};

namespace
{
void Flush(LivenessState* state)
{
    if (!state->batch.empty() && state->report)
        state->report(state->batch.data(), int32_t(state->batch.size()), state->userData);
    state->batch.clear();
}

void Push(LivenessState* state, System::Object* object)
{
    // Objects are marked when pushed, not when popped, so one referenced from many places is
    // pending at most once. Null is dropped here, which also keeps the set's empty key out of it.
    if (object && state->visited.insert(object).second)
        state->pending.push_back(object);
}

void PushReferencesOfValue(LivenessState* state, Class* valueClass, const char* value)
{
    for (int32_t offset : valueClass->referenceOffsets)
        Push(state, *reinterpret_cast<System::Object* const*>(value + offset));
}

void Drain(LivenessState* state)
{
    while (!state->pending.empty())
    {
        System::Object* object = state->pending.back();
        state->pending.pop_back();
        Class* klass = object->GetClass();
        if (!state->filter || IsSubclassOf(klass, state->filter))
        {
            state->batch.push_back(object);
            if (int32_t(state->batch.size()) >= state->maximumCount)
                Flush(state);
        }
        const char* base = reinterpret_cast<const char*>(object);
        if (klass->IsArray())
        {
            auto* array = static_cast<System::Array*>(static_cast<void*>(object));
            Class* element = klass->elementClass;
            // The length is the int32_t four bytes past the object header; the elements start at
            // kArrayHeaderSize.
            const int32_t length = *reinterpret_cast<const int32_t*>(base + kObjectHeaderSize + 4);
            const char* data = base + kArrayHeaderSize;
            (void)array;
            if (!element->IsValueType())
            {
                for (int32_t i = 0; i < length; ++i)
                    Push(state, reinterpret_cast<System::Object* const*>(data)[i]);
            }
            else if (element->HoldsReferences())
            {
                for (int32_t i = 0; i < length; ++i)
                    PushReferencesOfValue(state, element, data + size_t(i) * size_t(element->elementSize));
            }
            continue;
        }
        if (klass->IsPointerFree())
            continue;
        // Value classes store offsets counted from the value, so a boxed value is read from behind
        // its header; the offsets of reference classes count from the object's start.
        if (klass->IsValueType())
            PushReferencesOfValue(state, klass, base + kObjectHeaderSize);
        else
            PushReferencesOfValue(state, klass, base);
    }
}
}

LivenessState* LivenessBegin(Class* filter, int32_t maximumCount, LivenessReport report, void* userData)
{
    auto* state = new LivenessState;
    state->filter = filter;
    // A batch holds at least one object, so a zero or negative count reports object by object.
    state->maximumCount = maximumCount < 1 ? 1 : maximumCount;
    state->report = report;
    state->userData = userData;
    state->batch.reserve(size_t(state->maximumCount));
    // dense_hash_set needs its empty key before the first insert.
    state->visited.set_empty_key(nullptr);
    return state;
}

void LivenessFromStatics(LivenessState* state)
{
    if (!state)
        return;
    ForEachStaticReferenceField(
        [](FieldInfo* field, Class* fieldClass, void* userData) {
            auto* walk = static_cast<LivenessState*>(userData);
            // A static of a reference class holds an object pointer; one of a value class holds
            // the value itself, unboxed, so its inner references are read in place.
            if (!fieldClass->IsValueType())
                Push(walk, *static_cast<System::Object**>(field->staticAddress));
            else
                PushReferencesOfValue(walk, fieldClass, static_cast<const char*>(field->staticAddress));
        },
        state);
    Drain(state);
}

void LivenessFromRoot(LivenessState* state, System::Object* root)
{
    if (!state)
        return;
    Push(state, root);
    Drain(state);
}

void LivenessEnd(LivenessState* state)
{
    if (!state)
        return;
    Flush(state);
    delete state;
}

}
