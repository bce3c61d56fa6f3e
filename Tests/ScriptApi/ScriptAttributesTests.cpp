/*
 * Checks script attribute classes in two ways: by constructing them directly and reading their
 * stored values, and by attaching them to a small test class and asking the metadata for them. The
 * test class lives in an image of its own, whose populate function asks for the class. Attributes
 * are recorded with their constructor arguments, and real instances are made from that record on
 * request. Tracked references and the generic stack are covered here too.
 */
#include "Tests/ScriptApi/ScriptApiTest.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/GenericStack.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Security.h"
#include "ScriptApi/TrackedReference.h"

using ScriptRuntime::New;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace AttributeTests
{
ScriptRuntime::Image* Image();

// A script class whose field and class carry attributes.
class Tuned : public System::Object
{
    SCRIPT_CLASS(Tuned)
public:
    float speed = 0.f;
};

// The result is dropped; the call matters only for setting the class up while its image is being
// populated.
void Populate()
{
    ScriptRuntime::ClassOf<Tuned>();
}
SCRIPT_DEFINE_IMAGE(Image, "AttributeTests.dll", Populate)
}

// Describes the class to the runtime. One attribute goes on the class and two on its field, so the
// metadata test can tell class lookups from field lookups.
SCRIPT_DEFINE_CLASS(AttributeTests::Tuned, System::Object, "AttributeTests", "Tuned", AttributeTests::Image)
{
    builder.Attribute<OrrinEngine::SelectionBaseAttribute>();
    // Attribute calls chained after Field belong to the field. The cast gives the null tooltip the
    // type System::String*, where a bare nullptr would have a type of its own.
    builder.Field<&AttributeTests::Tuned::speed>("speed").Attribute<OrrinEngine::RangeAttribute>(0.5f, 9.f)
        .Attribute<OrrinEngine::TooltipAttribute>(static_cast<System::String*>(nullptr));
}

// Adds nothing to the base fixture and only gives these tests their own suite name.
class ScriptAttributesTest : public ScriptApiTest
{
};

// Tracked references compare by their native pointer; a zero pointer counts as null.
TEST_F(ScriptAttributesTest, TrackedReferenceEquality)
{
    using OrrinEngine::TrackedReference;
    // Only the two distinct addresses matter here; the values are not looked at.
    int a = 0, b = 0;
    auto make = [](void* pointer) {
        TrackedReference* reference = New<TrackedReference>();
        reference->m_Ptr = pointer;
        return reference;
    };
    TrackedReference* first = make(&a);
    TrackedReference* same = make(&a);
    TrackedReference* other = make(&b);
    TrackedReference* gone = make(nullptr);
    // The two wrappers are separate objects, so this equality can only come from the shared
    // pointer. Equal references must also give equal hash codes to work as keys.
    EXPECT_TRUE(TrackedReference::op_Equality(first, same));
    EXPECT_EQ(first->GetHashCode(), same->GetHashCode());
    EXPECT_TRUE(first->Equals(same));
    EXPECT_FALSE(TrackedReference::op_Equality(first, other));
    EXPECT_TRUE(TrackedReference::op_Equality(gone, nullptr));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, nullptr));
    // The implicit conversion is the script's truth test, so a wrapper with a null pointer reads
    // as false just as a null reference does.
    EXPECT_FALSE(TrackedReference::op_Implicit(gone));
    EXPECT_FALSE(TrackedReference::op_Implicit(nullptr));
    EXPECT_TRUE(TrackedReference::op_Implicit(first));
    // Another type counts as null: false for a live wrapper, true for one whose pointer is gone.
    EXPECT_FALSE(first->Equals(Str("x")));
    EXPECT_TRUE(gone->Equals(Str("x")));
}

// The attributes' constructors store their arguments and their few operations answer as documented.
TEST_F(ScriptAttributesTest, AttributeValues)
{
    // Without an argument the attribute uses 3 lines.
    EXPECT_EQ(New<OrrinEngine::MultilineAttribute>()->lines, 3);
    EXPECT_EQ(New<OrrinEngine::MultilineAttribute>(5)->lines, 5);
    EXPECT_EQ(New<OrrinEngine::PropertyAttribute>()->order, 0);
    using OrrinEngine::Internal::DefaultValueAttribute;
    auto* one = New<DefaultValueAttribute>(Str("1"));
    EXPECT_TRUE(one->Equals(New<DefaultValueAttribute>(Str("1"))));
    EXPECT_FALSE(one->Equals(New<DefaultValueAttribute>(Str("2"))));
    // A null stored value must compare without raising: it differs from "1" but equals another
    // null.
    EXPECT_FALSE(one->Equals(New<DefaultValueAttribute>(nullptr)));
    EXPECT_TRUE(New<DefaultValueAttribute>(nullptr)->Equals(New<DefaultValueAttribute>(nullptr)));
    // The argument is a plain string and not an attribute, so the comparison fails although the
    // text is the same.
    EXPECT_FALSE(one->Equals(Str("1")));
    // The hash code is that of the stored value, which keeps it consistent with Equals.
    EXPECT_EQ(one->GetHashCode(), Str("1")->GetHashCode());
    using namespace OrrinEngineInternal;
    // The rule given as an enum value is turned into its name, while the string constructor below
    // keeps its text as it is.
    EXPECT_EQ(ToUtf8(New<TypeInferenceRuleAttribute>(TypeInferenceRules::TypeOfFirstArgument)->ToString()),
              "TypeOfFirstArgument");
    EXPECT_EQ(ToUtf8(New<TypeInferenceRuleAttribute>(Str("Custom"))->ToString()), "Custom");
    EXPECT_EQ(ToUtf8(New<OrrinEngine::Serialization::FormerlySerializedAsAttribute>(Str("m_Old"))->get_oldName()), "m_Old");
    // The loader answers null for these bytes and does not raise.
    EXPECT_EQ(OrrinEngine::Security::LoadAndVerifyAssembly(ScriptRuntime::ArrayOf<uint8_t>::New(4)), nullptr);
    auto* menu = New<OrrinEngine::AddComponentMenu>(Str("Effects/Glow"));
    EXPECT_EQ(ToUtf8(menu->m_AddComponentMenu), "Effects/Glow");
    // The ordering is optional and falls back to 0.
    EXPECT_EQ(menu->m_Ordering, 0);
    EXPECT_EQ(New<OrrinEngine::AddComponentMenu>(Str("Effects/Glow"), 7)->m_Ordering, 7);
    EXPECT_EQ(ToUtf8(New<OrrinEngine::ContextMenu>(Str("Reset Bend"))->m_ItemName), "Reset Bend");
}

// Attribute metadata answers class and field tests and makes instances with the registered arguments.
TEST_F(ScriptAttributesTest, AttributesFromMetadata)
{
    ScriptingClassPtr tuned = ScriptRuntime::ClassOf<AttributeTests::Tuned>();
    ScriptingClassPtr range = ScriptRuntime::ClassOf<OrrinEngine::RangeAttribute>();
    EXPECT_TRUE(ScriptingClassHasAttribute(tuned, ScriptRuntime::ClassOf<OrrinEngine::SelectionBaseAttribute>()));
    // The range sits on the field, so asking the class for it must say no.
    EXPECT_FALSE(ScriptingClassHasAttribute(tuned, range));
    ScriptingFieldPtr speed = ScriptingClassGetFieldFromName(tuned, "speed");
    EXPECT_TRUE(ScriptingFieldHasAttribute(speed, range));
    // The field was given no plain PropertyAttribute. The lookup succeeds because a derived
    // attribute also answers for its base class.
    EXPECT_TRUE(ScriptingFieldHasAttribute(speed, ScriptRuntime::ClassOf<OrrinEngine::PropertyAttribute>()));
    // The field carries a range and a tooltip, but only the requested class is instantiated, hence
    // a length of 1.
    auto* made = ScriptRuntime::CreateAttributes(speed->attributes, range);
    ASSERT_EQ(made->get_Length(), 1);
    auto* instance = ScriptRuntime::Cast<OrrinEngine::RangeAttribute>((*made)[0]);
    EXPECT_FLOAT_EQ(instance->min, 0.5f);
    EXPECT_FLOAT_EQ(instance->max, 9.f);
    // The two objects were created separately, so equality here compares the stored 0.5 and 9 and
    // not identity.
    EXPECT_TRUE((*made)[0]->Equals(New<OrrinEngine::RangeAttribute>(0.5f, 9.f)));
    // The engine assembly lists them by name.
    EXPECT_EQ(FindScriptingClass("", "OrrinEngine.Serialization", "FormerlySerializedAsAttribute"),
              ScriptRuntime::ClassOf<OrrinEngine::Serialization::FormerlySerializedAsAttribute>());
    // The generic stack derives from the runtime's Stack, which is why the push and the count
    // below work on it.
    EXPECT_EQ(ScriptingClassGetParent(ScriptRuntime::ClassOf<OrrinEngineInternal::GenericStack>()),
              ScriptRuntime::ClassOf<System::Collections::Stack>());
    auto* stack = New<OrrinEngineInternal::GenericStack>();
    stack->Push(Str("layout"));
    EXPECT_EQ(stack->get_Count(), 1);
}
