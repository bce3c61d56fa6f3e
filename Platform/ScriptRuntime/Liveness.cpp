#include "Platform/ScriptRuntime/Liveness.h"

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Platform/ScriptRuntime/Statics.h"

#include <unordered_set>
#include <vector>

namespace ScriptRuntime
{

struct LivenessState
{
    Class* filter;
    int32_t maximumCount;
    LivenessReport report;
    void* userData;
    std::unordered_set<System::Object*> visited;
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
    state->maximumCount = maximumCount < 1 ? 1 : maximumCount;
    state->report = report;
    state->userData = userData;
    state->batch.reserve(size_t(state->maximumCount));
    return state;
}

void LivenessFromStatics(LivenessState* state)
{
    if (!state)
        return;
    ForEachStaticReferenceField(
        [](FieldInfo* field, Class* fieldClass, void* userData) {
            auto* walk = static_cast<LivenessState*>(userData);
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
