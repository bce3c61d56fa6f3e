#pragma once

#include "ScriptApi/Core/Component.h"

// OrrinEngine.GameObject: the scene node that holds components.

namespace OrrinEngine
{

enum class PrimitiveType : int32_t
{
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
};
SCRIPT_ENUM(PrimitiveType);

class GameObject : public Object
{
    SCRIPT_CLASS(GameObject)
public:
    // The constructors make the engine game object (with a transform) and bind this object to it.
    GameObject();
    explicit GameObject(System::String* name);

    static GameObject* CreatePrimitive(PrimitiveType type);
    static GameObject* Find(System::String* name);

    Component* get_transform();
    Component* get_rigidbody();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();

    Component* GetComponent(System::Type* type);
    Component* GetComponent(System::String* type);
    template <class T>
    T* GetComponent()
    {
        return reinterpret_cast<T*>(GetComponent(ScriptRuntime::TypeObjectOf<T>()));
    }
    Component* GetComponentInChildren(System::Type* type);
    Component* GetComponentInParent(System::Type* type);
    System::Array* GetComponents(System::Type* type);
    System::Array* GetComponentsInChildren(System::Type* type, bool includeInactive);
    System::Array* GetComponentsInParent(System::Type* type, bool includeInactive);
    void GetComponentsForList(System::Type* searchType, System::Type* elementType, bool recursive,
                              bool includeInactive, bool searchParents, System::Object* results);

    Component* AddComponent(System::Type* componentType);
    Component* AddComponent(System::String* className);

    int32_t get_layer();
    void set_layer(int32_t value);
    void SetActive(bool value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    void set_isStatic(bool value);
    System::String* get_tag();
    void set_tag(System::String* value);
    bool CompareTag(System::String* tag);
    GameObject* get_gameObject() { return this; }

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessage(System::String* methodName, System::Object* value)
    {
        SendMessage(methodName, value, SendMessageOptions::RequireReceiver);
    }
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(System::String* methodName, System::Object* parameter, SendMessageOptions options);

private:
    System::Array* GetComponentsInternal(System::Type* type, bool typedArray, bool recursive, bool includeInactive,
                                         bool searchParents);
    static Component* FirstOf(System::Array* components);
};

}
