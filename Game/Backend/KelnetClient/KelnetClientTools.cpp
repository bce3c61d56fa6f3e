/*
 * Turns read JSON dictionaries into message objects and reads integer members out of them.
 * ConvertObject takes the class name from the dictionary, has KelnetObjectCreator make an empty
 * message and lets that message fill itself through Deserialise. The integer readers all fetch
 * 64-bit values and differ in what they do with one that does not fit in 32 bits: ReadInt wraps
 * it, the range-checked ones raise OverflowException.
 */
#include "Game/Backend/KelnetClient/KelnetClientTools.h"

#include "Game/Backend/KelnetClient/KelnetObjectCreator.h"
#include "Game/Backend/KelnetClient/KelnetSerialisable.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Services/Debug.h"

#include <cstdint>
#include <string>

namespace KelnetClient
{

KelnetObject* KelnetClientTools::ConvertObject(System::Object* inputDictionary)
{
    auto* members = ScriptRuntime::As<Game::JsonObject>(inputDictionary);
    if (!members)
        return nullptr;
    System::String* name = ScriptRuntime::Cast<System::String>(members->get_Item(ScriptRuntime::Literal<"$classname">()));
    KelnetObject* message = KelnetObjectCreator::CreateObject(name);
    if (!message)
    {
        const std::string text = "Kelnet Server Error: " + ScriptRuntime::ToUtf8(name) + " is not a valid return type.";
        OrrinEngine::Debug::LogError(System::String::New(text));
        return nullptr;
    }
    // Dispatches on the object's runtime class, so the message reads its own members from the same
    // dictionary that named it.
    message->Deserialise(members);
    return message;
}

int32_t KelnetClientTools::ReadInt(Game::JsonObject* members, System::String* key)
{
    // The cast wraps: 4294967297 reads as 1, and 2147483648 as -2147483648.
    return int32_t(Game::SafeDeserialisation::GetValueOrDefault<int64_t>(members, key));
}

int32_t KelnetClientTools::ReadInt32InRange(Game::JsonObject* members, System::String* key)
{
    const int64_t value = Game::SafeDeserialisation::GetValueOrDefault<int64_t>(members, key);
    if (value < INT32_MIN || value > INT32_MAX)
        RaiseOutOfInt32Range(key, value);
    return int32_t(value);
}

ScriptRuntime::ArrayOf<int32_t>* KelnetClientTools::ReadInt32ArrayInRange(Game::JsonObject* members,
                                                                           System::String* key)
{
    auto* list = Game::SafeDeserialisation::GetValueOrDefault<Game::JsonArray*>(members, key);
    ScriptRuntime::ArrayOf<System::Object*>* elements = Game::SafeDeserialisation::SafelyToArray(list);
    if (!elements)
        return nullptr;
    // Checked before ConvertArray narrows the elements, because its own conversion from 64 bits
    // wraps without an error. Elements that are not boxed 64-bit integers, nulls included, pass
    // here and are left to ConvertArray's rules.
    for (int32_t i = 0; i < elements->get_Length(); ++i)
        if (System::Object* element = elements->Data()[i]; IsLong(element))
        {
            const int64_t value = ScriptRuntime::Unbox<int64_t>(element);
            if (value < INT32_MIN || value > INT32_MAX)
                RaiseOutOfInt32Range(key, value);
        }
    return ConvertArray<int32_t>(elements);
}

void KelnetClientTools::RaiseOutOfInt32Range(System::String* key, int64_t value)
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::OverflowException>(System::String::New(
        "[Kelnet] " + ScriptRuntime::ToUtf8(key) + " = " + std::to_string(value) + " is out of the 32-bit range.")));
}

bool KelnetClientTools::IsLong(System::Object* value)
{
    // An exact class match: a boxed int32_t or double is not a long, and null gives false.
    return value && value->GetClass() == ScriptRuntime::ClassOf<int64_t>();
}

// Reached from ConvertElement when an integer stands in an array of another kind, such as a 5 in
// an array of strings.
void KelnetClientTools::RaiseLongCast()
{
    ScriptRuntime::Throw(ScriptRuntime::New<System::Exception>(System::String::New(
        "[Kelnet] Casting from long to anything other than int, float, double or long is not allowed.")));
}

}
