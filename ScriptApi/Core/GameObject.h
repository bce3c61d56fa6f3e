#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Core/Component.h"

// OrrinEngine.GameObject: the scene node that holds components.

namespace OrrinEngine
{

class AnimationClip;

// The values of PrimitiveType, for the enum and its script class.
#define ORRIN_ENUM_PrimitiveType(ENTRY) \
    ENTRY(Sphere, 0) \
    ENTRY(Capsule, 1) \
    ENTRY(Cylinder, 2) \
    ENTRY(Cube, 3) \
    ENTRY(Plane, 4) \
    ENTRY(Quad, 5)
enum class PrimitiveType : int32_t
{
    ORRIN_ENUM_PrimitiveType(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PrimitiveType);

class GameObject : public Object
{
    SCRIPT_CLASS(GameObject)
public:
    // The constructors make the engine game object (with a transform) and bind this object to it.
    GameObject();
    explicit GameObject(System::String* name);
    // `components` is a Type[]; each type is added in array order.
    GameObject(System::String* name, System::Array* components);

    static GameObject* CreatePrimitive(PrimitiveType type);
    static ScriptRuntime::Ref<GameObject> Find(System::String* name);
    // Active game objects whose tag is `tag`, in ascending instance-ID order; a null tag finds nothing and a
    // tag name that is not defined raises OrrinException.
    static System::Array* FindGameObjectsWithTag(System::String* tag);
    static ScriptRuntime::Ref<GameObject> FindWithTag(System::String* tag);
    static ScriptRuntime::Ref<GameObject> FindGameObjectWithTag(System::String* tag) { return FindWithTag(tag); }

    ScriptRuntime::Ref<Transform> get_transform();
    Component* get_rigidbody();
    Component* get_camera();
    Component* get_light();
    Component* get_animation();
    Component* get_renderer();
    Component* get_audio();

    Component* GetComponent(System::Type* type);
    Component* GetComponent(System::String* type);
    template <class T>
    ScriptRuntime::Ref<T> GetComponent()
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
    template <class T>
    ScriptRuntime::Ref<T> AddComponent()
    {
        return reinterpret_cast<T*>(AddComponent(ScriptRuntime::TypeObjectOf<T>()));
    }

    int32_t get_layer();
    void set_layer(int32_t value);
    void SetActive(bool value);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    void set_isStatic(bool value);
    System::String* get_tag();
    void set_tag(System::String* value);
    // A tag name that is not defined raises OrrinException.
    bool CompareTag(System::String* tag);
    ScriptRuntime::Ref<GameObject> get_gameObject() { return this; }

    void SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessage(System::String* methodName, System::Object* value)
    {
        SendMessage(methodName, value, SendMessageOptions::RequireReceiver);
    }
    void SendMessage(System::String* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(System::String* methodName, System::Object* parameter, SendMessageOptions options);
    void BroadcastMessage(System::String* methodName, System::Object* parameter)
    {
        BroadcastMessage(methodName, parameter, SendMessageOptions::RequireReceiver);
    }
    void BroadcastMessage(System::String* methodName)
    {
        BroadcastMessage(methodName, nullptr, SendMessageOptions::RequireReceiver);
    }
    // This game object, then each ancestor in turn, up to the root.
    void SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options);
    void SendMessageUpwards(System::String* methodName, System::Object* value)
    {
        SendMessageUpwards(methodName, value, SendMessageOptions::RequireReceiver);
    }
    void SendMessageUpwards(System::String* methodName)
    {
        SendMessageUpwards(methodName, nullptr, SendMessageOptions::RequireReceiver);
    }
    // Poses this object and its children with the clip at the time, playing nothing.
    void SampleAnimation(AnimationClip* clip, float time);

private:
    // reverse walks from this game object up to the root instead of down to its children.
    System::Array* GetComponentsInternal(System::Type* type, bool isGenericTypeArray, bool recursive,
                                         bool includeInactive, bool reverse);
};

}
