#pragma once

#include "Game/Shared/SafeDeserialisation.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"

#include <cstdint>
#include <type_traits>

// Rebuilding messages out of read JSON trees, and the member reads that message classes make with it.

namespace KelnetClient
{

class KelnetObject;

class KelnetClientTools
{
public:
    // Null for anything but a dictionary. A dictionary names its class in "$classname": a missing member raises
    // KeyNotFoundException, a non-text one InvalidCastException; a class the registry does not know is logged
    // and gives null.
    static KelnetObject* ConvertObject(System::Object* inputDictionary);

    // Each element in order: a dictionary becomes its message, which must be a T (InvalidCastException
    // otherwise); a 64-bit integer becomes a number T; any other value of another type than T becomes T's
    // default; a null element is an error for a value type T.
    template <class T>
    static ScriptRuntime::ArrayOf<T>* ConvertArray(ScriptRuntime::ArrayOf<System::Object*>* array)
    {
        if (!array)
            return nullptr;
        const int32_t length = array->get_Length();
        ScriptRuntime::ArrayOf<T>* result = ScriptRuntime::ArrayOf<T>::New(length);
        for (int32_t i = 0; i < length; ++i)
            result->Data()[i] = ConvertElement<T>(array->Data()[i]);
        return result;
    }

    // Member reads by the field's kind: "int" keeps the low 32 bits of the integer; a record must be of the
    // field's class (or null); an array is null for a missing or null member.
    static int32_t ReadInt(Game::JsonObject* members, System::String* key);
    // As ReadInt, but a number outside the 32-bit range raises OverflowException instead of wrapping, so a
    // catalogue never charges or grants a cut amount.
    static int32_t ReadInt32InRange(Game::JsonObject* members, System::String* key);
    // An int[] member whose elements are checked as ReadInt32InRange checks one number.
    static ScriptRuntime::ArrayOf<int32_t>* ReadInt32ArrayInRange(Game::JsonObject* members, System::String* key);
    template <class T>
    static T* ReadRecord(Game::JsonObject* members, System::String* key)
    {
        auto* dictionary = Game::SafeDeserialisation::GetValueOrDefault<Game::JsonObject*>(members, key);
        return ScriptRuntime::Cast<T>(AsObject(ConvertObject(reinterpret_cast<System::Object*>(dictionary))));
    }
    template <class T>
    static ScriptRuntime::ArrayOf<T>* ReadArray(Game::JsonObject* members, System::String* key)
    {
        auto* list = Game::SafeDeserialisation::GetValueOrDefault<Game::JsonArray*>(members, key);
        return ConvertArray<T>(Game::SafeDeserialisation::SafelyToArray(list));
    }

private:
    static System::Object* AsObject(KelnetObject* message) { return reinterpret_cast<System::Object*>(message); }
    static bool IsLong(System::Object* value);
    [[noreturn]] static void RaiseLongCast();
    [[noreturn]] static void RaiseOutOfInt32Range(System::String* key, int64_t value);

    template <class T>
    static T ConvertElement(System::Object* element)
    {
        if (KelnetObject* message = ConvertObject(element))
            return Cast<T>(AsObject(message));
        if (!IsLong(element))
            return CastOrDefault<T>(element);
        const int64_t value = ScriptRuntime::Unbox<int64_t>(element);
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double>)
            return T(value);
        else
            RaiseLongCast();
    }

    template <class T>
    static T Cast(System::Object* value)
    {
        if constexpr (std::is_pointer_v<T>)
            return ScriptRuntime::Cast<std::remove_pointer_t<T>>(value);
        else
            return ScriptRuntime::Unbox<T>(value);
    }

    // A null reaches Unbox, which raises for a value type.
    template <class T>
    static T CastOrDefault(System::Object* value)
    {
        if constexpr (std::is_pointer_v<T>)
            return ScriptRuntime::As<std::remove_pointer_t<T>>(value);
        else if (value && !ScriptRuntime::UnboxAddress(value, ScriptRuntime::ClassOf<T>()))
            return T{};
        else
            return ScriptRuntime::Unbox<T>(value);
    }
};

}
