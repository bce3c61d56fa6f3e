#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "ScriptApi/Core/Behaviour.h"

namespace OrrinEngine
{
class Component;
}

// A public field or property of a component named in data, found through the class registry's reflection,
// read and written with a few conversions (text, whole and decimal numbers); and the component that copies
// one such member to another every frame, or both ways.

namespace UiToolkit
{

class PropertyReference : public System::Object
{
    SCRIPT_CLASS(PropertyReference)
public:
    PropertyReference() {}
    PropertyReference(OrrinEngine::Component* target, System::String* fieldName) : mTarget(target), mName(fieldName)
    {
    }

    OrrinEngine::Component* get_target() { return mTarget; }
    void set_target(OrrinEngine::Component* value);
    System::String* get_name() { return mName; }
    void set_name(System::String* value);
    bool get_isValid();
    bool get_isEnabled();

    void Reset();
    void Set(OrrinEngine::Component* target, System::String* methodName);
    void Clear();
    bool Cache();
    System::Object* Get();
    bool Set(System::Object* value);
    System::Type* GetPropertyType();
    bool Convert(System::Object*& value);

    static bool Convert(System::Object*& value, System::Type* from, System::Type* to);
    static bool Convert(System::Type* from, System::Type* to);
    static bool Convert(System::Object*& value, System::Type* to);
    // The bare type name, "." and the member (".[property]" without one); null without a live component.
    static System::String* ToString(OrrinEngine::Component* comp, System::String* property);

    bool ReferenceEquals(System::Object* obj);
    int32_t ReferenceGetHashCode() { return s_Hash; }
    System::String* ReferenceToString() { return ToString(mTarget, get_name()); }

    OrrinEngine::Component* mTarget = nullptr;
    System::String* mName = nullptr;
    System::Reflection::FieldInfo* mField = nullptr;
    System::Reflection::PropertyInfo* mProperty = nullptr;

    // Every reference hashes alike.
    static inline int32_t s_Hash = 0;

private:
    void CacheIfEmpty();
};

#define GRUM_ENUM_PropertyBindingDirection(ENTRY) \
    ENTRY(SourceUpdatesTarget, 0) \
    ENTRY(TargetUpdatesSource, 1) \
    ENTRY(BiDirectional, 2)
enum class PropertyBindingDirection : int32_t
{
    GRUM_ENUM_PropertyBindingDirection(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PropertyBindingDirection);

#define GRUM_ENUM_PropertyBindingUpdateCondition(ENTRY) \
    ENTRY(OnStart, 0) \
    ENTRY(OnUpdate, 1) \
    ENTRY(OnLateUpdate, 2) \
    ENTRY(OnFixedUpdate, 3)
enum class PropertyBindingUpdateCondition : int32_t
{
    GRUM_ENUM_PropertyBindingUpdateCondition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(PropertyBindingUpdateCondition);

class PropertyBinding : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PropertyBinding)
public:
    using Direction = PropertyBindingDirection;
    using UpdateCondition = PropertyBindingUpdateCondition;

    PropertyBinding() {}

    void Start();
    void Update();
    void LateUpdate();
    void FixedUpdate();
    void OnValidate();
    // One copy; both ways, the source wins when both changed since the last copy.
    void UpdateTarget();

    PropertyReference* source = nullptr;
    PropertyReference* target = nullptr;
    Direction direction = Direction::SourceUpdatesTarget;
    UpdateCondition update = UpdateCondition::OnUpdate;
    bool editMode = true;
    System::Object* mLastValue = nullptr;
};

}
