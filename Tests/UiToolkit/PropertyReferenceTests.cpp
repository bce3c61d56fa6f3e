#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/PhysicsRaycaster.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/PropertyReference.h"
#include "UiToolkit/TweenPosition.h"
#include "UiToolkit/UILabel.h"
#include "UiToolkit/UIWidget.h"

#include <gtest/gtest.h>

#include <string>

// Members of toolkit components named by text: a tween's integer group and decimal duration (fields), a widget's
// width and a label's text (properties).

namespace PropertyReferenceTestsLocal
{
using UiToolkit::PropertyBinding;
using UiToolkit::PropertyReference;

class PropertyReferenceTest : public UiToolkitSceneTest
{
protected:
    static PropertyReference* Ref(OrrinEngine::Component* c, const char* name)
    {
        return ScriptRuntime::New<PropertyReference>(c, System::String::New(name));
    }
    static System::Object* Text(const char* s) { return reinterpret_cast<System::Object*>(System::String::New(s)); }
};

// Writes convert: text to a whole number by parsing, a decimal to the nearest whole number away from zero (2.5
// gives 3, -2.5 gives -3), anything to text by its text form, null to a text property as null; a text that is
// no number is refused and the member keeps its value; a name the class does not expose finds nothing.
TEST_F(PropertyReferenceTest, WritesConvertToTheMembersType)
{
    auto* tween = AddComponentOn<UiToolkit::TweenPosition>("Tween");
    PropertyReference* group = Ref(reinterpret_cast<OrrinEngine::Component*>(tween), "tweenGroup");
    EXPECT_TRUE(group->Set(Text("7")));
    EXPECT_EQ(tween->tweenGroup, 7);
    for (const auto& [value, expected] : {std::pair{2.5f, 3}, std::pair{-2.5f, -3}, std::pair{2.49f, 2}})
    {
        EXPECT_TRUE(group->Set(ScriptRuntime::Box(value)));
        EXPECT_EQ(tween->tweenGroup, expected) << value;
    }
    EXPECT_EQ(ScriptRuntime::Unbox<int32_t>(group->Get()), 2);

    PropertyReference* duration = Ref(reinterpret_cast<OrrinEngine::Component*>(tween), "duration");
    tween->duration = 4.0f;
    {
        LogCapture log;
        EXPECT_FALSE(duration->Set(Text("soon")));
    }
    EXPECT_EQ(tween->duration, 4.0f);
    EXPECT_TRUE(duration->Set(Text("0.5")));
    EXPECT_EQ(tween->duration, 0.5f);

    auto* label = AddComponentOn<UiToolkit::UILabel>("Label");
    PropertyReference* text = Ref(reinterpret_cast<OrrinEngine::Component*>(label), "text");
    EXPECT_TRUE(text->Set(ScriptRuntime::Box(12)));
    EXPECT_EQ(ScriptRuntime::ToUtf8(label->get_text()), "12");

    // A member the runtime refuses null for (a constant) reports the write as failed instead of throwing.
    auto* raycaster = AddComponentOn<OrrinEngine::EventSystems::PhysicsRaycaster>("Raycaster");
    EXPECT_FALSE(Ref(reinterpret_cast<OrrinEngine::Component*>(raycaster), "kNoEventMaskSet")->Set(nullptr));

    PropertyReference* hidden = Ref(reinterpret_cast<OrrinEngine::Component*>(tween), "mFactor");
    EXPECT_FALSE(hidden->Set(ScriptRuntime::Box(1.0f)));
    EXPECT_EQ(hidden->Get(), nullptr);
    EXPECT_EQ(ScriptRuntime::ToUtf8(hidden->GetPropertyType()->get_Name()), "Void");
}

// References to one component and name are equal and every reference hashes alike; the text form is the bare
// type name and the member, or ".[property]" without one.
TEST_F(PropertyReferenceTest, EqualityHashAndTextForm)
{
    auto* w = AddWidget("W", nullptr, 10, 10);
    auto* c = reinterpret_cast<OrrinEngine::Component*>(w);
    PropertyReference* a = Ref(c, "width");
    PropertyReference* b = Ref(c, "width");
    PropertyReference* other = Ref(c, "height");
    auto* empty = ScriptRuntime::New<PropertyReference>();
    EXPECT_TRUE(reinterpret_cast<System::Object*>(a)->Equals(reinterpret_cast<System::Object*>(b)));
    EXPECT_FALSE(reinterpret_cast<System::Object*>(a)->Equals(reinterpret_cast<System::Object*>(other)));
    EXPECT_TRUE(reinterpret_cast<System::Object*>(empty)->Equals(nullptr));
    EXPECT_EQ(reinterpret_cast<System::Object*>(a)->GetHashCode(),
              reinterpret_cast<System::Object*>(empty)->GetHashCode());
    EXPECT_EQ(ScriptRuntime::ToUtf8(reinterpret_cast<System::Object*>(a)->ToString()), "UIWidget.width");
    EXPECT_EQ(ScriptRuntime::ToUtf8(PropertyReference::ToString(c, nullptr)), "UIWidget.[property]");
    EXPECT_EQ(PropertyReference::ToString(nullptr, System::String::New("width")), nullptr);
}

// A two-way binding copies the source first, then whichever side changed, the source winning when both did;
// it does nothing between members of different types.
TEST_F(PropertyReferenceTest, TwoWayBindingCopiesTheChangedSide)
{
    auto* a = AddWidget("A", nullptr, 10, 10);
    auto* b = AddWidget("B", nullptr, 20, 20);
    auto* binding = a->get_gameObject()->AddComponent<PropertyBinding>().Get();
    binding->source = Ref(reinterpret_cast<OrrinEngine::Component*>(a), "width");
    binding->target = Ref(reinterpret_cast<OrrinEngine::Component*>(b), "width");
    binding->direction = UiToolkit::PropertyBindingDirection::BiDirectional;
    Step(1, 0.1);
    EXPECT_EQ(b->get_width(), 10);
    b->set_width(30);
    Step(1, 0.1);
    EXPECT_EQ(a->get_width(), 30);
    a->set_width(40);
    b->set_width(50);
    Step(1, 0.1);
    EXPECT_EQ(b->get_width(), 40);

    auto* label = AddComponentOn<UiToolkit::UILabel>("Label");
    binding->target = Ref(reinterpret_cast<OrrinEngine::Component*>(label), "text");
    label->set_text(System::String::New("kept"));
    Step(1, 0.1);
    EXPECT_EQ(ScriptRuntime::ToUtf8(label->get_text()), "kept");
}
}
