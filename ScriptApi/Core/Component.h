#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Object.h"

// OrrinEngine.Component: a part of a game object, with the shortcuts to the game object's other components,
// component lookup by type and messages by method name. Shortcut results other than the transform are typed
// as Component until the script classes of those components exist.

namespace OrrinEngine
{

class GameObject;
class Transform;

// The values of SendMessageOptions, for the enum and its script class.
#define ORRIN_ENUM_SendMessageOptions(ENTRY) \
    ENTRY(RequireReceiver, 0) \
    ENTRY(DontRequireReceiver, 1)
enum class SendMessageOptions : int32_t
{
    ORRIN_ENUM_SendMessageOptions(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(SendMessageOptions);

class Component : public Object
{
    SCRIPT_CLASS(Component)
public:
    Component() {}

    ScriptRuntime::Ref<Transform> get_transform();
    ScriptRuntime::Ref<GameObject> get_gameObject();
    Component* get_rigidbody();
    Component* get_rigidbody2D();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();
    Component* get_guiTexture();
    Component* get_collider();
    Component* get_collider2D();
    Component* get_particleSystem();

    Component* GetComponent(System::Type* type);
    Component* GetComponentInChildren(System::Type* type);
    Component* GetComponentInParent(System::Type* type);
    System::Array* GetComponents(System::Type* type);
    System::Array* GetComponentsInChildren(System::Type* type, bool includeInactive);
    System::Array* GetComponentsInParent(System::Type* type, bool includeInactive);
    // Fills a List`1 of the element type with the matches.
    void GetComponentsForList(System::Type* searchType, System::Type* elementType, bool recursive,
                              bool includeInactive, System::Object* results);
    template <class T>
    ScriptRuntime::Ref<T> GetComponent()
    {
        return reinterpret_cast<T*>(GetComponent(ScriptRuntime::TypeObjectOf<T>()));
    }

    System::String* get_tag();
    void set_tag(System::String* value);
    // A tag name that is not defined raises OrrinException.
    bool CompareTag(System::String* tag);

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessage(System::String* methodName, System::Object* value)
    {
        SendMessage(methodName, value, SendMessageOptions::RequireReceiver);
    }
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(System::String* methodName, System::Object* parameter, SendMessageOptions options);
    void SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options);
    void BroadcastMessage(System::String* methodName, System::Object* parameter)
    {
        BroadcastMessage(methodName, parameter, SendMessageOptions::RequireReceiver);
    }
    void BroadcastMessage(System::String* methodName)
    {
        BroadcastMessage(methodName, nullptr, SendMessageOptions::RequireReceiver);
    }
};

}
