/*
 * Gives a component access to its game object, to the other components around it and to message
 * sending. Most methods pass the component straight to an engine function named by its script
 * signature, while searches through children or parents and upward messages first fetch the owning
 * GameObject and let it do the work. Nothing found is kept here, so repeating a call repeats the
 * lookup. The end of the code registers the message options enum and the class for scripts.
 */
#include "ScriptApi/Core/Component.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine
{

// Defines one getter. The name is pasted into both the method name and the engine signature, so
// light gives get_light calling "OrrinEngine.Component::get_light()". A name therefore has to
// match the class declaration and the engine entry exactly.
#define COMPONENT_SHORTCUT(Name)                                                                              \
    Component* Component::get_##Name()                                                                        \
    {                                                                                                         \
        return SCRIPT_INTERNAL_CALL(Component* (*)(Component*), "OrrinEngine.Component::get_" #Name "()")(this); \
    }
// These getters all return a plain Component pointer, so callers cast to the concrete type
// themselves.
COMPONENT_SHORTCUT(rigidbody)
COMPONENT_SHORTCUT(rigidbody2D)
COMPONENT_SHORTCUT(camera)
COMPONENT_SHORTCUT(light)
COMPONENT_SHORTCUT(animation)
COMPONENT_SHORTCUT(renderer)
COMPONENT_SHORTCUT(audio)
COMPONENT_SHORTCUT(guiTexture)
COMPONENT_SHORTCUT(collider)
COMPONENT_SHORTCUT(collider2D)
COMPONENT_SHORTCUT(particleSystem)
#undef COMPONENT_SHORTCUT

ScriptRuntime::Ref<Transform> Component::get_transform()
{
    // The engine entry is typed as returning a Component. The static_cast makes no check at run
    // time; it relies on the engine returning a Transform here, and it needs the full Transform
    // type from the include above.
    return static_cast<Transform*>(
        SCRIPT_INTERNAL_CALL(Component* (*)(Component*), "OrrinEngine.Component::InternalGetTransform()")(this));
}

ScriptRuntime::Ref<GameObject> Component::get_gameObject()
{
    // Asked from the engine on each call; the methods below that work through the owner pay for
    // this lookup every time.
    return SCRIPT_INTERNAL_CALL(GameObject* (*)(Component*), "OrrinEngine.Component::InternalGetGameObject()")(this);
}

// Goes directly to the engine, without fetching the game object as the child and parent searches
// do.
Component* Component::GetComponent(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(Component* (*)(Component*, System::Type*),
                                "OrrinEngine.Component::GetComponent(System.Type)")(this, type);
}

Component* Component::GetComponentInChildren(System::Type* type)
{
    // The owner does the search, so the result is the same as calling the method on the game
    // object itself.
    return get_gameObject()->GetComponentInChildren(type);
}

Component* Component::GetComponentInParent(System::Type* type)
{
    return get_gameObject()->GetComponentInParent(type);
}

// The return type is the untyped array base, so the element type is known only at run time.
System::Array* Component::GetComponents(System::Type* type)
{
    return SCRIPT_INTERNAL_CALL(System::Array* (*)(Component*, System::Type*),
                                "OrrinEngine.Component::GetComponentsWithCorrectReturnType(System.Type)")(this, type);
}

System::Array* Component::GetComponentsInChildren(System::Type* type, bool includeInactive)
{
    // The includeInactive flag is passed through as given; how it is applied is up to GameObject.
    return get_gameObject()->GetComponentsInChildren(type, includeInactive);
}

System::Array* Component::GetComponentsInParent(System::Type* type, bool includeInactive)
{
    return get_gameObject()->GetComponentsInParent(type, includeInactive);
}

// Fills a list the caller supplies instead of returning an array. The results parameter is a plain
// object because the list's type varies with its element type, so the compiler cannot check that
// it fits elementType; the caller has to pass a matching pair.
void Component::GetComponentsForList(System::Type* searchType, System::Type* elementType, bool recursive,
                                     bool includeInactive, System::Object* results)
{
    using Fn = void (*)(Component*, System::Type*, System::Type*, bool, bool, System::Object*);
    // The adjacent literals join into one signature. A stray space or a missing comma at a join
    // would change the name being asked for, and the compiler would not notice.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Component::GetComponentsForListInternal(System.Type,System.Type,"
                             "System.Boolean,System.Boolean,System.Object)")(this, searchType, elementType, recursive,
                                                                            includeInactive, results);
}

System::String* Component::get_tag()
{
    return SCRIPT_INTERNAL_CALL(System::String* (*)(Component*), "OrrinEngine.Component::get_tag()")(this);
}

void Component::set_tag(System::String* value)
{
    SCRIPT_INTERNAL_CALL(void (*)(Component*, System::String*), "OrrinEngine.Component::set_tag(System.String)")(this,
                                                                                                              value);
}

// Lets the engine compare, so the component's own tag does not have to be fetched as a string
// first.
bool Component::CompareTag(System::String* tag)
{
    return SCRIPT_INTERNAL_CALL(bool (*)(Component*, System::String*),
                                "OrrinEngine.Component::CompareTag(System.String)")(this, tag);
}

void Component::SendMessage(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    using Fn = void (*)(Component*, System::String*, System::Object*, int32_t);
    // The options go over as a 32-bit integer, matching the last parameter of Fn, although the
    // signature names the enum type.
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Component::SendMessage(System.String,System.Object,"
                             "OrrinEngine.SendMessageOptions)")(this, methodName, value, int32_t(options));
}

// Unlike SendMessage and BroadcastMessage, which call the engine with the component, this one is
// carried out by the owning game object.
void Component::SendMessageUpwards(System::String* methodName, System::Object* value, SendMessageOptions options)
{
    GameObject* owner = get_gameObject();
    // Raises a script exception instead of calling through a null pointer. The line after it
    // relies on the raise not returning.
    if (owner == nullptr)
        ScriptRuntime::RaiseNullReferenceException();
    owner->SendMessageUpwards(methodName, value, options);
}

// Has the same shape as SendMessage and differs only in the engine entry it names.
void Component::BroadcastMessage(System::String* methodName, System::Object* parameter, SendMessageOptions options)
{
    using Fn = void (*)(Component*, System::String*, System::Object*, int32_t);
    SCRIPT_INTERNAL_CALL(Fn, "OrrinEngine.Component::BroadcastMessage(System.String,System.Object,"
                             "OrrinEngine.SendMessageOptions)")(this, methodName, parameter, int32_t(options));
}

}

// The enum's entries come from the ORRIN_ENUM_SendMessageOptions list, so a new option is added
// there and not here.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine, SendMessageOptions, "OrrinEngine", "SendMessageOptions", OrrinEngine::GetScriptImage, ORRIN_ENUM_SendMessageOptions)

SCRIPT_DEFINE_CLASS(OrrinEngine::Component, OrrinEngine::Object, "OrrinEngine", "Component", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Component;
    using OrrinEngine::SendMessageOptions;
    builder.Constructor<>();
    builder.Method<&Component::get_transform>("get_transform");
    builder.Method<&Component::get_gameObject>("get_gameObject");
    // The getters made by the macro are registered by hand, so a shortcut added above also needs a
    // line here before scripts can call it.
    builder.Method<&Component::get_rigidbody>("get_rigidbody");
    builder.Method<&Component::get_rigidbody2D>("get_rigidbody2D");
    builder.Method<&Component::get_camera>("get_camera");
    builder.Method<&Component::get_light>("get_light");
    builder.Method<&Component::get_animation>("get_animation");
    builder.Method<&Component::get_renderer>("get_renderer");
    builder.Method<&Component::get_audio>("get_audio");
    builder.Method<&Component::get_guiTexture>("get_guiTexture");
    builder.Method<&Component::get_collider>("get_collider");
    builder.Method<&Component::get_collider2D>("get_collider2D");
    builder.Method<&Component::get_particleSystem>("get_particleSystem");
    // The cast pins the form that takes a System.Type.
    builder.Method<static_cast<Component* (Component::*)(System::Type*)>(&Component::GetComponent)>("GetComponent");
    builder.Method<&Component::GetComponentInChildren>("GetComponentInChildren");
    builder.Method<&Component::GetComponentInParent>("GetComponentInParent");
    builder.Method<&Component::GetComponents>("GetComponents");
    builder.Method<&Component::GetComponentsInChildren>("GetComponentsInChildren");
    builder.Method<&Component::GetComponentsInParent>("GetComponentsInParent");
    // Registered as private: the runtime has a record of it, but it is not part of the public
    // script interface.
    builder.Method<&Component::GetComponentsForList>("GetComponentsForList", ScriptRuntime::kMethodPrivate);
    builder.Method<&Component::get_tag>("get_tag");
    builder.Method<&Component::set_tag>("set_tag");
    builder.Method<&Component::CompareTag>("CompareTag");
    // The three SendMessage forms share one script name and are told apart by their parameters.
    // The casts are needed because the bare name does not say which overload is meant.
    builder.Method<static_cast<void (Component::*)(System::String*, System::Object*, SendMessageOptions)>(
        &Component::SendMessage)>("SendMessage");
    builder.Method<static_cast<void (Component::*)(System::String*, System::Object*)>(&Component::SendMessage)>(
        "SendMessage");
    builder.Method<static_cast<void (Component::*)(System::String*)>(&Component::SendMessage)>("SendMessage");
    // BroadcastMessage is registered in the same three forms, so scripts may leave out the
    // options, or both the options and the parameter.
    builder.Method<static_cast<void (Component::*)(System::String*, System::Object*, SendMessageOptions)>(
        &Component::BroadcastMessage)>("BroadcastMessage");
    builder.Method<static_cast<void (Component::*)(System::String*, System::Object*)>(&Component::BroadcastMessage)>(
        "BroadcastMessage");
    builder.Method<static_cast<void (Component::*)(System::String*)>(&Component::BroadcastMessage)>("BroadcastMessage");
    // Taken without a cast, which compiles only while the method has a single overload; adding a
    // shorter form in C++ would require casts here as well.
    builder.Method<&Component::SendMessageUpwards>("SendMessageUpwards");
}
