/*
 * Writes a message tree as JSON text and dispatches message calls through the script runtime's
 * slots. Serialise starts AppendMessage, which lets the message fill a fresh dictionary through
 * SerialiseMembers and then writes each member with ParseJSONValueElement. That method picks a
 * writer by the value's class and comes back for the contents of lists, dictionaries and nested
 * messages, all appending to one UTF-16 buffer. The class definitions at the end declare the slots
 * and the common bases of requests and responses.
 */
#include "Game/Backend/KelnetClient/KelnetSerialisable.h"

#include "Game/Backend/KelnetClient/KelnetResponses.h"
#include "Game/GameImage.h"
#include "Game/Shared/Json.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Corlib/Interfaces.h"
#include "Platform/ScriptRuntime/Corlib/NumberFormat.h"
#include "Platform/ScriptRuntime/Invoke.h"

#include <charconv>

namespace KelnetClient
{

namespace
{

using ScriptRuntime::ClassOf;
using System::Object;
using System::String;

// Finds the one-parameter method declared on KelnetSerialisable itself. Its slot number also holds
// for derived classes, whose overrides sit in the same slot.
const ScriptRuntime::MethodInfo* SerialisableSlotMethod(const char* name)
{
    return ScriptRuntime::FindMethod(ClassOf<KelnetSerialisable>(), name, 1,
                                     ScriptRuntime::kFindDeclaredOnly | ScriptRuntime::kFindInstanceOnly);
}

template <class I>
void AppendDecimal(std::u16string& builder, I value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the buffer always
    // suffices and the error code is not looked at. to_chars writes no terminator; result.ptr
    // marks the end.
    char digits[24];
    const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
    builder.append(digits, result.ptr);
}

// Takes the values that ParseJSONValueElement has not matched, mainly numbers. The value must not
// be null, as its class is asked for at once; the caller has already written nulls.
void AppendPlainText(std::u16string& builder, Object* value)
{
    ScriptRuntime::Class* klass = value->GetClass();
    if (klass == ClassOf<int32_t>())
        AppendDecimal(builder, ScriptRuntime::Unbox<int32_t>(value));
    else if (klass == ClassOf<int64_t>())
        AppendDecimal(builder, ScriptRuntime::Unbox<int64_t>(value));
    else if (klass == ClassOf<double>())
        ScriptRuntime::FormatDouble(builder, ScriptRuntime::Unbox<double>(value), u"G");
    else if (String* text = value->ToString())
        builder.append(text->View());
}

// Elements go through the general writer, so a list may hold nulls, messages or further lists: 1,
// null and "a" give [1,null,"a"], and an empty list gives [].
void AppendList(std::u16string& builder, System::Collections::IList* list)
{
    builder.push_back(u'[');
    const int32_t count = list->get_Count();
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            builder.push_back(u',');
        KelnetSerialisable::ParseJSONValueElement(builder, list->get_Item(i));
    }
    builder.push_back(u']');
}

// Nested dictionaries, unlike the message's own members, escape their keys and put a blank before the colon.
void AppendMemberDictionary(std::u16string& builder, Game::JsonObject* members)
{
    builder.push_back(u'{');
    bool first = true;
    // Two members a and b holding 1 and 2 give {"a" : 1,"b" : 2}.
    members->ForEach([&](String* key, Object* value) {
        if (!first)
            builder.push_back(u',');
        first = false;
        Game::AppendJsonString(builder, key->View());
        builder.append(u" : ");
        KelnetSerialisable::ParseJSONValueElement(builder, value);
    });
    builder.push_back(u'}');
}

// Each message, nested ones too, fills a dictionary of its own, so their members do not mix.
// Members are parted by a comma and a line break, and keys are written as they stand, so member
// names must need no escaping.
void AppendMessage(std::u16string& builder, KelnetSerialisable* message)
{
    Game::JsonObject* members = ScriptRuntime::New<Game::JsonObject>();
    message->SerialiseMembers(members);
    builder.push_back(u'{');
    bool first = true;
    members->ForEach([&](String* key, Object* value) {
        if (!first)
            builder.append(u",\r\n");
        first = false;
        builder.push_back(u'"');
        builder.append(key->View());
        builder.append(u"\": ");
        KelnetSerialisable::ParseJSONValueElement(builder, value);
    });
    builder.push_back(u'}');
}

}

String* KelnetSerialisable::Serialise()
{
    std::u16string builder;
    AppendMessage(builder, this);
    return String::NewUtf16(builder);
}

void KelnetSerialisable::SerialiseMembers(Game::JsonObject* members)
{
    // Looked up once and kept, as the slot is the same for every message class; CallSlot then
    // picks the override from this object's class.
    static const ScriptRuntime::MethodInfo* const s_Method = SerialisableSlotMethod("SerialiseMembers");
    ScriptRuntime::CallSlot<void, Game::JsonObject*>(this, s_Method->slot, members);
}

void KelnetSerialisable::Deserialise(Game::JsonObject* members)
{
    static const ScriptRuntime::MethodInfo* const s_Method = SerialisableSlotMethod("Deserialise");
    ScriptRuntime::CallSlot<void, Game::JsonObject*>(this, s_Method->slot, members);
}

// Writes one value of any kind. Strings, bools and floats are matched by exact class, then lists,
// messages and dictionaries by type test, and the rest is left to AppendPlainText. The values must
// form a tree: the recursion ends only at values that hold no others.
void KelnetSerialisable::ParseJSONValueElement(std::u16string& builder, Object* value)
{
    // Comes first because the class is read from the object next.
    if (!value)
    {
        builder.append(u"null");
        return;
    }
    ScriptRuntime::Class* klass = value->GetClass();
    if (klass == ClassOf<String>())
    {
        Game::AppendJsonString(builder, reinterpret_cast<String*>(value)->View());
        return;
    }
    if (klass == ClassOf<bool>())
    {
        builder.append(ScriptRuntime::Unbox<bool>(value) ? u"true" : u"false");
        return;
    }
    if (klass == ClassOf<float>())
    {
        // Widening a float to double is exact, so the formatter gets the same value.
        ScriptRuntime::FormatDouble(builder, double(ScriptRuntime::Unbox<float>(value)), u"G");
        return;
    }
    // Lists too: a dictionary member read from the wire holds lists, and their text form would not read back.
    if (ScriptRuntime::IsInstanceOf(value, ClassOf<System::Collections::IList>()))
        AppendList(builder, reinterpret_cast<System::Collections::IList*>(value));
    else if (auto* message = ScriptRuntime::As<KelnetSerialisable>(value))
        AppendMessage(builder, message);
    else if (auto* members = ScriptRuntime::As<Game::JsonObject>(value))
        AppendMemberDictionary(builder, members);
    else
        AppendPlainText(builder, value);
}

// Joins namespace and name with a dot: "KelnetClient" and "KelnetError" give
// "KelnetClient.KelnetError". KelnetObjectCreator builds its lookup keys with it, so a change here
// alters both what is sent and what is recognised.
String* KelnetSerialisable::WireClassName(ScriptRuntime::Class* klass)
{
    return String::New(std::string(klass->nameSpace) + "." + klass->name);
}

// May be called more than once on the same dictionary: a derived class calls it after its base,
// and the last name set is the one written.
void KelnetSerialisable::SetClassName(Game::JsonObject* members, ScriptRuntime::Class* klass)
{
    members->set_Item(ScriptRuntime::Literal<"$classname">(), reinterpret_cast<Object*>(WireClassName(klass)));
}

}

SCRIPT_DEFINE_ABSTRACT_CLASS(KelnetClient::KelnetSerialisable, System::Object, "KelnetClient", "KelnetSerialisable",
                             Game::GetScriptImage)
{
    // SerialisableSlotMethod finds these two by name and parameter count, so the strings here, in
    // its callers and in each Override must agree.
    builder.AbstractMethod<void(Game::JsonObject*)>("SerialiseMembers");
    builder.AbstractMethod<void(Game::JsonObject*)>("Deserialise");
    builder.Method<&KelnetClient::KelnetSerialisable::Serialise>("Serialise");
}

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetObject, KelnetClient::KelnetSerialisable, "KelnetClient", "KelnetObject",
                    Game::GetScriptImage)
{
    // Fills both slots for every message class, so a derived class binds only the ones it changes.
    builder.Override<&KelnetClient::KelnetObject::OnSerialiseMembers>("SerialiseMembers");
    builder.Override<&KelnetClient::KelnetObject::OnDeserialise>("Deserialise");
}

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetRequest, KelnetClient::KelnetObject, "KelnetClient", "KelnetRequest",
                    Game::GetScriptImage)
{
    using Self = KelnetClient::KelnetRequest;
    // These flags do not decide what is sent: the JSON holds only what SerialiseMembers puts into
    // the dictionary.
    SCRIPT_FIELD(kelnetResponse, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(kelnetError, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized);
    // Private to scripts, which go through the two accessors registered below.
    builder.Field<&Self::m_KelnetRequestCompleteCallback>("m_KelnetRequestCompleteCallback",
                                                          ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_kelnetRequestCompleteCallback);
    SCRIPT_METHOD(set_kelnetRequestCompleteCallback);
}

SCRIPT_DEFINE_CLASS(KelnetClient::KelnetResponse, KelnetClient::KelnetObject, "KelnetClient", "KelnetResponse",
                    Game::GetScriptImage)
{
}
