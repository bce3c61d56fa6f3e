/*
 * Resolves a component and a member name to a reflected field or property, then moves boxed values
 * through it. Resolution is lazy: the first read, write or type query fills mField or mProperty,
 * later ones reuse them, and Reset forces a new lookup. A binding holds two references and passes
 * what one's Get returns to the other's Set, which converts the value to the member's type if
 * needed. The script callbacks differ just in when they ask for that copy. The closing blocks
 * register both classes and their enums with the script runtime.
 */
#include "UiToolkit/PropertyReference.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Core/Component.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Application.h"
#include "ScriptApi/Services/Debug.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

#include <string>

namespace UiToolkit
{

void PropertyReference::set_target(OrrinEngine::Component* value)
{
    mTarget = value;
    // The cached members were looked up on the previous component's type, so they must go when the
    // component changes.
    Reset();
}

void PropertyReference::set_name(System::String* value)
{
    mName = value;
    Reset();
}

bool PropertyReference::get_isValid()
{
    return Exists(mTarget) && !IsEmpty(mName);
}

bool PropertyReference::get_isEnabled()
{
    if (!Exists(mTarget))
        return false;
    auto* behaviour = ScriptRuntime::As<OrrinEngine::ScriptBehaviour>(reinterpret_cast<System::Object*>(mTarget));
    // A component that is not a ScriptBehaviour has no enabled flag to read here and counts as
    // enabled.
    return !behaviour || behaviour->get_enabled();
}

void PropertyReference::Reset()
{
    mField = nullptr;
    mProperty = nullptr;
}

void PropertyReference::Set(OrrinEngine::Component* target, System::String* methodName)
{
    mTarget = target;
    mName = methodName;
}

void PropertyReference::Clear()
{
    mTarget = nullptr;
    mName = nullptr;
}

bool PropertyReference::Cache()
{
    if (get_isValid())
    {
        // Public members the class registry exposes, nothing else.
        System::Type* type = reinterpret_cast<System::Object*>(mTarget)->GetType();
        // Both lookups run, and a name that matches nothing leaves both members null, which makes
        // the result false.
        mField = type->GetField(mName);
        mProperty = type->GetProperty(mName);
    }
    else
        Reset();
    return mField || mProperty;
}

void PropertyReference::CacheIfEmpty()
{
    // A failed lookup is not remembered: while the reference is valid but unresolved, each access
    // searches the type again.
    if (!mField && !mProperty && get_isValid())
        Cache();
}

// A null result is ambiguous: the member may hold null, may be a property that can't be read, or
// may not have been found.
System::Object* PropertyReference::Get()
{
    CacheIfEmpty();
    auto* self = reinterpret_cast<System::Object*>(mTarget);
    if (mProperty)
        return mProperty->get_CanRead() ? mProperty->GetValue(self) : nullptr;
    if (mField)
        return mField->GetValue(self);
    return nullptr;
}

bool PropertyReference::Set(System::Object* value)
{
    CacheIfEmpty();
    if (!mField && !mProperty)
        return false;
    auto* self = reinterpret_cast<System::Object*>(mTarget);
    // Null skips conversion when there is a field or a writable property. With a read-only
    // property it goes on below and still ends in false.
    if (!value && ((mProperty && mProperty->get_CanWrite()) || !mProperty))
    {
        // A member that cannot hold null (a value type) refuses it: the write fails, nothing is thrown on.
        try
        {
            if (mProperty)
                mProperty->SetValue(self, nullptr);
            else
                mField->SetValue(self, nullptr);
        }
        catch (const ScriptRuntime::ScriptException&)
        {
            return false;
        }
        return true;
    }
    System::Object* converted = value;
    if (!Convert(converted))
    {
        // The failure is logged only while the application is playing; the caller gets false
        // either way.
        if (OrrinEngine::Application::get_isPlaying())
            OrrinEngine::Debug::LogError(reinterpret_cast<System::Object*>(System::String::New(
                "Unable to convert " + (value ? ScriptRuntime::ToUtf8(value->GetType()->get_FullName()) : "null") +
                " to " + ScriptRuntime::ToUtf8(GetPropertyType()->get_FullName()))));
        return false;
    }
    if (mField)
    {
        mField->SetValue(self, converted);
        return true;
    }
    // With no field, the check near the top guarantees that mProperty is set here.
    if (!mProperty->get_CanWrite())
        return false;
    mProperty->SetValue(self, converted);
    return true;
}

System::Type* PropertyReference::GetPropertyType()
{
    CacheIfEmpty();
    if (mProperty)
        return mProperty->get_PropertyType();
    if (mField)
        return mField->get_FieldType();
    // Void stands for an unresolved member, so callers such as Convert still get a type object
    // they can query.
    return System::Type::GetTypeFromClass(ScriptRuntime::GetPrimitiveClass(ScriptRuntime::TypeKind::Void));
}

bool PropertyReference::Convert(System::Object*& value)
{
    if (!Exists(mTarget))
        return false;
    System::Type* to = GetPropertyType();
    System::Type* from = nullptr;
    if (!value)
    {
        if (!to->get_IsClass())
            return false;
        // Null has no type of its own. Taking the member's type makes the assignability test
        // succeed, so null passes unchanged for class types.
        from = to;
    }
    else
        from = value->GetType();
    return Convert(value, from, to);
}

// Value is replaced only on success; on false it still holds what the caller passed. Assignable
// types come first and need no change, then text accepts anything, then the numeric cases apply.
bool PropertyReference::Convert(System::Object*& value, System::Type* from, System::Type* to)
{
    if (to->IsAssignableFrom(from))
        return true;
    if (to == ScriptRuntime::TypeObjectOf<System::String*>())
    {
        // This must stay ahead of the null check below, since a missing value still converts to
        // text, as the word "null".
        value = value ? reinterpret_cast<System::Object*>(value->ToString())
                      : reinterpret_cast<System::Object*>(System::String::New("null"));
        return true;
    }
    if (!value)
        return false;
    System::Type* text = ScriptRuntime::TypeObjectOf<System::String*>();
    if (to == ScriptRuntime::TypeObjectOf<int32_t>())
    {
        if (from == text)
        {
            int32_t parsed = 0;
            if (!ScriptRuntime::TryParseNumber(reinterpret_cast<System::String*>(value), parsed))
                return false;
            value = ScriptRuntime::Box(parsed);
            return true;
        }
        if (from == ScriptRuntime::TypeObjectOf<float>())
        {
            // A float is rounded rather than truncated: 2.6 becomes 3.
            value = ScriptRuntime::Box(OrrinEngine::Mathf::RoundToInt(ScriptRuntime::Unbox<float>(value)));
            return true;
        }
        return false;
    }
    if (to == ScriptRuntime::TypeObjectOf<float>() && from == text)
    {
        float parsed = 0.0f;
        if (!ScriptRuntime::TryParseNumber(reinterpret_cast<System::String*>(value), parsed))
            return false;
        value = ScriptRuntime::Box(parsed);
        return true;
    }
    return false;
}

// Asks about types without a value. The parsing and rounding cases need one, so this answers true
// just for assignable types and for text as the destination.
bool PropertyReference::Convert(System::Type* from, System::Type* to)
{
    System::Object* none = nullptr;
    return Convert(none, from, to);
}

bool PropertyReference::Convert(System::Object*& value, System::Type* to)
{
    // For null both types are the same, so it is accepted unchanged, even where the destination is
    // a value type.
    return value ? Convert(value, value->GetType(), to) : Convert(value, to, to);
}

System::String* PropertyReference::ToString(OrrinEngine::Component* comp, System::String* property)
{
    if (!Exists(comp))
        return nullptr;
    std::string type = ScriptRuntime::ToUtf8(reinterpret_cast<System::Object*>(comp)->GetType()->get_FullName());
    // Keeps what follows the last dot: "Game.Player" with the property "health" gives
    // "Player.health".
    const size_t dot = type.rfind('.');
    if (dot != std::string::npos && dot > 0)
        type = type.substr(dot + 1);
    return System::String::New(type + (IsEmpty(property) ? ".[property]" : "." + ScriptRuntime::ToUtf8(property)));
}

bool PropertyReference::ReferenceEquals(System::Object* obj)
{
    // An invalid reference compares equal to null.
    if (!obj)
        return !get_isValid();
    auto* other = ScriptRuntime::As<PropertyReference>(obj);
    return other && SameObject(mTarget, other->mTarget) && System::String::Equals(mName, other->mName);
}

void PropertyBinding::Start()
{
    UpdateTarget();
    // The first copy happens in every mode. For OnStart it is also the last scheduled one, as the
    // component then switches itself off.
    if (update == UpdateCondition::OnStart)
        set_enabled(false);
}

void PropertyBinding::Update()
{
    if (update == UpdateCondition::OnUpdate)
        UpdateTarget();
}

void PropertyBinding::LateUpdate()
{
    if (update == UpdateCondition::OnLateUpdate)
        UpdateTarget();
}

void PropertyBinding::FixedUpdate()
{
    if (update == UpdateCondition::OnFixedUpdate)
        UpdateTarget();
}

void PropertyBinding::OnValidate()
{
    // Data may have changed without passing through the setters, so the cached members are dropped
    // and looked up again on next use.
    if (source)
        source->Reset();
    if (target)
        target->Reset();
}

void PropertyBinding::UpdateTarget()
{
    if (!source || !target || !source->get_isValid() || !target->get_isValid())
        return;
    switch (direction)
    {
    case Direction::SourceUpdatesTarget:
        target->Set(source->Get());
        return;
    case Direction::TargetUpdatesSource:
        source->Set(target->Get());
        return;
    case Direction::BiDirectional:
        break;
    }
    // One remembered value is compared with both sides, so their types must match. The number 5
    // and the text "5" would never be equal, and each pass would write again.
    if (source->GetPropertyType() != target->GetPropertyType())
        return;
    System::Object* current = source->Get();
    // With nothing remembered, the source is copied first. Example: source 5 and target 7 give 5
    // on both sides; if the target later becomes 8, the source still equals the remembered 5, so 8
    // is written back to it.
    if (!mLastValue || !mLastValue->Equals(current))
    {
        mLastValue = current;
        target->Set(current);
        return;
    }
    current = target->Get();
    // mLastValue can't be null here, because the branch above handles that case and returns.
    if (!mLastValue->Equals(current))
    {
        mLastValue = current;
        source->Set(current);
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::PropertyReference, System::Object, "", "PropertyReference",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSerializable)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::PropertyReference;
    SCRIPT_FIELD(mTarget, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    SCRIPT_FIELD(mName, kFieldPrivate).Attribute<OrrinEngine::SerializeField>();
    // The resolved members are left out of the saved data, since they can be found again from
    // mTarget and mName.
    SCRIPT_FIELD(mField, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mProperty, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::s_Hash>("s_Hash", kFieldPrivate);
    SCRIPT_METHOD(get_target);
    SCRIPT_METHOD(set_target);
    SCRIPT_METHOD(get_name);
    SCRIPT_METHOD(set_name);
    SCRIPT_METHOD(get_isValid);
    SCRIPT_METHOD(get_isEnabled);
    SCRIPT_METHOD(Reset);
    // Set is overloaded, so the cast picks which version each registration binds.
    builder.Method<static_cast<void (Self::*)(OrrinEngine::Component*, System::String*)>(&Self::Set)>("Set");
    builder.Method<static_cast<bool (Self::*)(System::Object*)>(&Self::Set)>("Set");
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(Cache);
    SCRIPT_METHOD(Get);
    SCRIPT_METHOD(GetPropertyType);
    builder.Method<static_cast<bool (*)(System::Type*, System::Type*)>(&Self::Convert)>("Convert");
    builder.Method<static_cast<System::String* (*)(OrrinEngine::Component*, System::String*)>(&Self::ToString)>(
        "ToString");
    builder.Override<&Self::ReferenceEquals>("Equals");
    builder.Override<&Self::ReferenceGetHashCode>("GetHashCode");
    builder.Override<&Self::ReferenceToString>("ToString");
    // Computed once at registration. A shared constant keeps equal references on equal hashes even
    // after their target or name changes, leaving Equals to tell them apart in a hash table.
    Self::s_Hash = System::String::New("PropertyBinding")->StringGetHashCode();
}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, PropertyBindingDirection, "", "PropertyBinding/Direction", UiToolkit::GetScriptImage,
                         GRUM_ENUM_PropertyBindingDirection)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, PropertyBindingUpdateCondition, "", "PropertyBinding/UpdateCondition",
                         UiToolkit::GetScriptImage, GRUM_ENUM_PropertyBindingUpdateCondition)

SCRIPT_DEFINE_CLASS(UiToolkit::PropertyBinding, OrrinEngine::ScriptBehaviour, "", "PropertyBinding",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(source);
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(direction);
    SCRIPT_FIELD(update);
    SCRIPT_FIELD(editMode);
    // Not saved, so a newly loaded two-way binding starts with no remembered value and copies from
    // the source first.
    SCRIPT_FIELD(mLastValue, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(LateUpdate, kMethodPrivate);
    SCRIPT_METHOD(FixedUpdate, kMethodPrivate);
    SCRIPT_METHOD(OnValidate, kMethodPrivate);
    SCRIPT_METHOD(UpdateTarget);
}
