/*
 * Declares the attribute classes as plain data holders: a constructor fills the fields and the
 * runtime or engine reads them back later. Those derived from PropertyAttribute share its order
 * field, while the others derive directly from System::Attribute. Several are bare markers with no
 * data. SCRIPT_CLASS links each class to its registration in the source file, so a new field or
 * constructor has to be added in both places to be visible to scripts.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/Attribute.h"
#include "Platform/ScriptRuntime/Ref.h"

// Attributes with which scripts annotate fields, classes and API parameters. Their constructors only store
// their arguments; the runtime makes instances when their metadata is asked for.

namespace OrrinEngine
{

class PropertyAttribute : public System::Attribute
{
    SCRIPT_CLASS(PropertyAttribute)
public:
    PropertyAttribute() = default;
    // No constructor takes it, so it stays 0 unless it is assigned after construction.
    int32_t order = 0;
};

class TooltipAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(TooltipAttribute)
public:
    // In the initializer the outer name is the member and the inner one the parameter, so the
    // equal names do not clash.
    explicit TooltipAttribute(System::String* tooltip) : tooltip(tooltip) {}
    System::String* tooltip;
};

class SpaceAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(SpaceAttribute)
public:
    explicit SpaceAttribute(float height) : height(height) {}
    float height;
};

class HeaderAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(HeaderAttribute)
public:
    explicit HeaderAttribute(System::String* header) : header(header) {}
    System::String* header;
};

class RangeAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(RangeAttribute)
public:
    // The bounds are stored as given, neither ordered nor compared: (0, 10) gives min 0 and max
    // 10, and (10, 0) is kept in that order.
    RangeAttribute(float min, float max) : min(min), max(max) {}
    float min;
    float max;
};

class MultilineAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(MultilineAttribute)
public:
    MultilineAttribute() : lines(3) {}
    explicit MultilineAttribute(int32_t lines) : lines(lines) {}
    int32_t lines;
};

class TextAreaAttribute : public PropertyAttribute
{
    SCRIPT_CLASS(TextAreaAttribute)
public:
    // The two counts are independent and are not compared with each other.
    TextAreaAttribute(int32_t minLines, int32_t maxLines) : minLines(minLines), maxLines(maxLines) {}
    int32_t minLines;
    int32_t maxLines;
};

// Stores a non-public field of a script class with the object, as public fields are.
class SerializeField : public System::Attribute
{
    SCRIPT_CLASS(SerializeField)
public:
    SerializeField() = default;
};

class SelectionBaseAttribute : public System::Attribute
{
    SCRIPT_CLASS(SelectionBaseAttribute)
public:
    SelectionBaseAttribute() = default;
};

namespace Internal
{

class DefaultValueAttribute : public System::Attribute
{
    SCRIPT_CLASS(DefaultValueAttribute)
public:
    explicit DefaultValueAttribute(System::String* value);
    System::Object* get_Value() { return DefaultValue; }
    // This and the hash method carry longer C++ names; the registration binds them to Equals and
    // GetHashCode.
    bool DefaultValueEquals(System::Object* other);
    int32_t DefaultValueGetHashCode();

    // Typed as Object although the constructor takes a string, which lets get_Value hand it out
    // without a cast. May be null.
    System::Object* DefaultValue;
};

class ExcludeFromDocsAttribute : public System::Attribute
{
    SCRIPT_CLASS(ExcludeFromDocsAttribute)
public:
    ExcludeFromDocsAttribute() = default;
};

}

namespace Serialization
{

class FormerlySerializedAsAttribute : public System::Attribute
{
    SCRIPT_CLASS(FormerlySerializedAsAttribute)
public:
    explicit FormerlySerializedAsAttribute(System::String* oldName) : m_oldName(oldName) {}
    System::String* get_oldName() { return m_oldName; }

    ScriptRuntime::Ref<System::String> m_oldName;
};

}

}

namespace OrrinEngineInternal
{

// The values of TypeInferenceRules, for the enum and its script class.
#define ORRIN_ENUM_TypeInferenceRules(ENTRY) \
    ENTRY(TypeReferencedByFirstArgument, 0) \
    ENTRY(TypeReferencedBySecondArgument, 1) \
    ENTRY(ArrayOfTypeReferencedByFirstArgument, 2) \
    ENTRY(TypeOfFirstArgument, 3)
// The explicit int32_t fixes the size of the values that pass between C++ and scripts.
enum class TypeInferenceRules : int32_t
{
    // Expands the list once per entry into an enumerator with its number; adding an entry to the
    // list extends both this enum and the script table.
    ORRIN_ENUM_TypeInferenceRules(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(TypeInferenceRules);

class TypeInferenceRuleAttribute : public System::Attribute
{
    SCRIPT_CLASS(TypeInferenceRuleAttribute)
public:
    // Stores the rule's name ("TypeOfFirstArgument").
    explicit TypeInferenceRuleAttribute(TypeInferenceRules rule);
    // Takes the text as it is, so a rule without an enumerator can be named too.
    explicit TypeInferenceRuleAttribute(System::String* rule) : _rule(rule) {}
    System::String* RuleToString() { return _rule; }

    System::String* _rule;
};

}
