#pragma once

#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Heap.h"

#include <type_traits>

// Typed members out of read JSON trees. A missing key is not an error (a warning and T's default); a value of
// another kind is: the cast error reaches the caller. Only integers become doubles here.

namespace Game
{

void LogMissingMember(System::String* key);

class SafeDeserialisation
{
public:
    template <class T>
    static T GetValueOrDefault(JsonObject* self, System::String* key)
    {
        System::Object* value = nullptr;
        if (!ScriptRuntime::Ref<JsonObject>(self)->TryGetValue(key, value))
        {
            LogMissingMember(key);
            return T{};
        }
        if constexpr (std::is_same_v<T, double>)
            if (value && value->GetClass() == ScriptRuntime::ClassOf<int64_t>())
                return double(ScriptRuntime::Unbox<int64_t>(value));
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(ScriptRuntime::CastOrThrow(value, ScriptRuntime::ClassOf<std::remove_pointer_t<T>>()));
        else
            return ScriptRuntime::Unbox<T>(value);
    }

    // Null for null.
    template <class T>
    static ScriptRuntime::ArrayOf<T>* SafelyToArray(System::Collections::Generic::List<T>* self)
    {
        return self ? self->ToArray() : nullptr;
    }
};

}
