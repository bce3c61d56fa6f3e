#pragma once

#include "Game/Shared/JsonTypes.h"
#include "Platform/ScriptRuntime/Ref.h"

#include <iosfwd>

namespace System
{
template <class... A>
class Action;
}

// The messages of the backend: requests, responses, errors and the records inside them. A message writes itself
// as one JSON object whose first member, "$classname", names its class on the wire ("KelnetClient.KelnetError"),
// and fills itself from a read object. The written text is also what the game keeps of responses in its
// preferences, so its layout is a stored format: members joined by ",\r\n", each as "key": value.
//
// A message class overrides "SerialiseMembers" and "Deserialise" with members of its own named
// OnSerialiseMembers and OnDeserialise, registered with builder.Override; a class whose base writes members
// calls the base's OnSerialiseMembers first and then sets "$classname" again, which keeps it first.

namespace KelnetClient
{

class KelnetSerialisable : public System::Object
{
    SCRIPT_CLASS(KelnetSerialisable)
public:
    // The object text of the message.
    System::String* Serialise();

    // Virtual, abstract here.
    void SerialiseMembers(Game::JsonObject* members);
    void Deserialise(Game::JsonObject* members);

    // Appends the text of one member value: null, texts, booleans, numbers, arrays and lists, messages and
    // member dictionaries.
    static void ParseJSONValueElement(std::u16string& builder, System::Object* value);

    // The name a class goes by on the wire: its namespace and name joined by a dot.
    static System::String* WireClassName(ScriptRuntime::Class* klass);
    static void SetClassName(Game::JsonObject* members, ScriptRuntime::Class* klass);
};

// Base of the records; writes and reads nothing.
class KelnetObject : public KelnetSerialisable
{
    SCRIPT_CLASS(KelnetObject)
public:
    KelnetObject() {}
    void OnSerialiseMembers(Game::JsonObject*) {}
    void OnDeserialise(Game::JsonObject*) {}
};

class KelnetResponse;
class KelnetError;

// The client stores the answer in kelnetResponse or kelnetError and then runs the completion callback with the
// request. None of them goes on the wire.
class KelnetRequest : public KelnetObject
{
    SCRIPT_CLASS(KelnetRequest)
public:
    KelnetRequest() {}

    System::Action<KelnetRequest*>* get_kelnetRequestCompleteCallback() { return m_KelnetRequestCompleteCallback; }
    void set_kelnetRequestCompleteCallback(System::Action<KelnetRequest*>* value)
    {
        m_KelnetRequestCompleteCallback = value;
    }

    ScriptRuntime::Ref<KelnetResponse> kelnetResponse;
    ScriptRuntime::Ref<KelnetError> kelnetError;
    ScriptRuntime::Ref<System::Action<KelnetRequest*>> m_KelnetRequestCompleteCallback;
};

class KelnetResponse : public KelnetObject
{
    SCRIPT_CLASS(KelnetResponse)
public:
    KelnetResponse() {}
};

}
