/*
 * Registers the script attribute classes with the runtime and holds the few bodies that do more
 * than store an argument. Each registration block ties a C++ class to its script namespace, name
 * and parent, then lists the fields, constructors and methods under their script names. The
 * strings here are therefore as much a part of the interface as the C++ declarations. The logic
 * proper is in two places: DefaultValueAttribute compares and hashes by the value it wraps, and
 * TypeInferenceRuleAttribute turns an enum value into its name.
 */
#include "ScriptApi/ScriptAttributes.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Enum.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::Internal
{

DefaultValueAttribute::DefaultValueAttribute(System::String* value) : DefaultValue(value)
{
}

// Compares wrapped values, not identities, so two attributes built from equal strings are equal.
// Scripts reach it as Equals through the override registered below.
bool DefaultValueAttribute::DefaultValueEquals(System::Object* other)
{
    // A failed cast gives null, so an object of another class counts as unequal and raises no
    // error.
    auto* attribute = ScriptRuntime::As<DefaultValueAttribute>(other);
    if (!attribute)
        return false;
    // Without a stored value there is no object to call Equals on, so the case is settled here:
    // null against null is true, null against "5" is false.
    if (!DefaultValue)
        return attribute->get_Value() == nullptr;
    return DefaultValue->Equals(attribute->get_Value());
}

int32_t DefaultValueAttribute::DefaultValueGetHashCode()
{
    // Hashing the value keeps the hash in step with DefaultValueEquals: two attributes that both
    // hold "5" get the same hash. A null value has nothing to hash, so the inherited attribute
    // hash is used.
    return DefaultValue ? DefaultValue->GetHashCode() : AttributeGetHashCode();
}

}

namespace OrrinEngineInternal
{

// Both constructors leave a string in _rule; this one looks the name up, so value 0 is stored as
// "TypeReferencedByFirstArgument". The lookup goes through the enum's script class and so relies
// on the enum table defined below.
TypeInferenceRuleAttribute::TypeInferenceRuleAttribute(TypeInferenceRules rule)
    : _rule(System::Enum::GetName(ScriptRuntime::ClassOf<TypeInferenceRules>(), int64_t(rule)))
{
}

}

using ScriptRuntime::kFieldPrivate;

SCRIPT_DEFINE_CLASS(OrrinEngine::PropertyAttribute, System::Attribute, "OrrinEngine", "PropertyAttribute",
                    OrrinEngine::GetScriptImage)
{
    // Registered once, on the base: the classes below that name PropertyAttribute as their parent
    // inherit order and do not list it again.
    builder.Field<&OrrinEngine::PropertyAttribute::order>("order");
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TooltipAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine", "TooltipAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::TooltipAttribute::tooltip>("tooltip");
    builder.Constructor<System::String*>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SpaceAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine", "SpaceAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::SpaceAttribute::height>("height");
    builder.Constructor<float>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::HeaderAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine", "HeaderAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::HeaderAttribute::header>("header");
    builder.Constructor<System::String*>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::RangeAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine", "RangeAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::RangeAttribute::min>("min");
    builder.Field<&OrrinEngine::RangeAttribute::max>("max");
    builder.Constructor<float, float>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::MultilineAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine",
                    "MultilineAttribute", OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::MultilineAttribute::lines>("lines");
    // Two overloads: without an argument lines becomes 3, with an argument of 5 it becomes 5.
    builder.Constructor<>();
    builder.Constructor<int32_t>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::TextAreaAttribute, OrrinEngine::PropertyAttribute, "OrrinEngine", "TextAreaAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Field<&OrrinEngine::TextAreaAttribute::minLines>("minLines");
    builder.Field<&OrrinEngine::TextAreaAttribute::maxLines>("maxLines");
    builder.Constructor<int32_t, int32_t>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SerializeField, System::Attribute, "OrrinEngine", "SerializeField",
                    OrrinEngine::GetScriptImage)
{
    // A marker without fields: its presence on a member is all the information it carries.
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::SelectionBaseAttribute, System::Attribute, "OrrinEngine", "SelectionBaseAttribute",
                    OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Internal::DefaultValueAttribute, System::Attribute, "OrrinEngine.Internal",
                    "DefaultValueAttribute", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Internal::DefaultValueAttribute;
    // Private to scripts although public in C++, where the builder needs its address; scripts read
    // it through get_Value.
    builder.Field<&DefaultValueAttribute::DefaultValue>("DefaultValue", kFieldPrivate);
    builder.Constructor<System::String*>();
    builder.Method<&DefaultValueAttribute::get_Value>("get_Value");
    // Equals and GetHashCode are overridden as a pair, because hashed collections need equal
    // objects to have equal hashes.
    builder.Override<&DefaultValueAttribute::DefaultValueEquals>("Equals");
    builder.Override<&DefaultValueAttribute::DefaultValueGetHashCode>("GetHashCode");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Internal::ExcludeFromDocsAttribute, System::Attribute, "OrrinEngine.Internal",
                    "ExcludeFromDocsAttribute", OrrinEngine::GetScriptImage)
{
    builder.Constructor<>();
}

SCRIPT_DEFINE_CLASS(OrrinEngine::Serialization::FormerlySerializedAsAttribute, System::Attribute,
                    "OrrinEngine.Serialization", "FormerlySerializedAsAttribute", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::Serialization::FormerlySerializedAsAttribute;
    builder.Field<&FormerlySerializedAsAttribute::m_oldName>("m_oldName", kFieldPrivate);
    builder.Constructor<System::String*>();
    builder.Method<&FormerlySerializedAsAttribute::get_oldName>("get_oldName");
}

// Built from the same entry list as the C++ enum, so names and numbers cannot drift apart.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngineInternal, TypeInferenceRules, "OrrinEngineInternal", "TypeInferenceRules", OrrinEngine::GetScriptImage, ORRIN_ENUM_TypeInferenceRules)

SCRIPT_DEFINE_CLASS(OrrinEngineInternal::TypeInferenceRuleAttribute, System::Attribute, "OrrinEngineInternal",
                    "TypeInferenceRuleAttribute", OrrinEngine::GetScriptImage)
{
    using OrrinEngineInternal::TypeInferenceRuleAttribute;
    builder.Field<&TypeInferenceRuleAttribute::_rule>("_rule", kFieldPrivate);
    builder.Constructor<OrrinEngineInternal::TypeInferenceRules>();
    builder.Constructor<System::String*>();
    // Gives back the stored string, whichever constructor set it.
    builder.Override<&TypeInferenceRuleAttribute::RuleToString>("ToString");
}
