#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/Sequencer/CsInternalCurve.h"
#include "Game/Sequencer/CsPropertyInfo.h"
#include "Game/Sequencer/CsRuntimeUtility.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Game/Sequencer/CsTimelineProperty.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Rendering/Light.h"
#include "Tests/Support/LogCapture.h"

#include <cmath>
#include <limits>

// Keyframe curves, property records keyed by reflection and the property timeline.

namespace PropertyKeyingTests
{
ScriptRuntime::Image* Image();

// Members of every kind a record keys.
class KeyedTarget : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(KeyedTarget)
public:
    KeyedTarget() {}
    float get_Level() { return level; }
    void set_Level(float value) { level = value; }

    float amount = -1.0f;
    bool flag = false;
    int32_t count = 0;
    OrrinEngine::Quaternion turn = OrrinEngine::Quaternion::get_identity();
    float level = 0.0f;
};

void PopulateImage()
{
    ScriptRuntime::ClassOf<KeyedTarget>();
}

SCRIPT_DEFINE_IMAGE(Image, "PropertyKeyingTests.dll", PopulateImage)
} // namespace PropertyKeyingTests

SCRIPT_DEFINE_CLASS(PropertyKeyingTests::KeyedTarget, OrrinEngine::ScriptBehaviour, "", "KeyedTarget",
                    PropertyKeyingTests::Image)
{
    SCRIPT_FIELD(amount);
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(turn);
    SCRIPT_FIELD(level, ScriptRuntime::kFieldPrivate);
    SCRIPT_METHOD(get_Level);
    SCRIPT_METHOD(set_Level);
}

namespace
{
using PropertyKeyingTests::KeyedTarget;
using RevuRizad::CsInternalCurve;
using RevuRizad::CsPropertyInfo;
using RevuRizad::PropertyTypeInfo;
using Strings = std::vector<std::string>;

template <class T>
T* Made()
{
    return reinterpret_cast<T*>(OrrinEngine::ScriptableObject::CreateInstance(ScriptRuntime::TypeObjectOf<T>()));
}

class PropertyKeyingTest : public SequencerTest
{
protected:
    // A record of the target's member (a field, or the property "Level").
    CsPropertyInfo* Record(KeyedTarget* target, const char* member, PropertyTypeInfo type)
    {
        CsPropertyInfo* record = Made<CsPropertyInfo>();
        record->set_Component(target);
        (std::string(member) == "Level" ? record->propertyName : record->fieldName) = System::String::New(member);
        record->CreatePropertyInfo(type);
        return record;
    }
    static void Key(CsPropertyInfo* record, System::Object* value, float time)
    {
        record->AddKeyframe(value, time, RevuRizad::CurveAutoTangentModes::None);
    }
    // A record keys at once, so the member is put back afterwards to see what the updates write.
    static float Written(CsPropertyInfo* record, KeyedTarget* target, float from, float to)
    {
        record->previousTime = from;
        target->amount = -1.0f;
        record->SetValue(to);
        return target->amount;
    }
};

// The curve's own rules for adding, moving, removing and loading keys, and its searches.
TEST_F(PropertyKeyingTest, CurvesKeepTheirKeysAndDuration)
{
    CsInternalCurve* curve = Made<CsInternalCurve>();
    EXPECT_FLOAT_EQ(curve->get_Duration(), 10.0f);
    curve->AddKeyframe(2.0f, 1.0f);
    EXPECT_FLOAT_EQ(curve->get_Duration(), 2.0f);

    CsInternalCurve* spread = Made<CsInternalCurve>();
    spread->AddKeyframe(1.0f, 0.0f);
    spread->AddKeyframe(5.0f, 4.0f);
    RevuRizad::CsInternalKeyframe* middle = spread->AddKeyframe(3.0f, 9.0f);
    ASSERT_EQ(spread->get_Keys()->get_Count(), 3);
    EXPECT_EQ(spread->get_Keys()->get_Item(1), middle);
    EXPECT_FLOAT_EQ(middle->inTangent, 0.0f);
    EXPECT_FLOAT_EQ(middle->outTangent, 0.0f);
    EXPECT_FLOAT_EQ(spread->get_Duration(), 5.0f);
    // Within the tolerance: the same key, moved and revalued.
    RevuRizad::CsInternalKeyframe* same = spread->AddKeyframe(3.0f + 1e-7f, 2.0f);
    EXPECT_EQ(same, middle);
    EXPECT_EQ(spread->get_Keys()->get_Count(), 3);
    EXPECT_FLOAT_EQ(middle->value, 2.0f);
    for (auto [time, next, prev] : {std::tuple{0.0f, 1.0f, 0.0f}, {3.0f, 5.0f, 1.0f}, {5.0f, 5.0f, 3.0f}})
    {
        EXPECT_FLOAT_EQ(spread->FindNextKeyframeTime(time), next) << time;
        EXPECT_FLOAT_EQ(spread->FindPrevKeyframeTime(time), prev) << time;
    }

    CsInternalCurve* early = Made<CsInternalCurve>();
    early->AddKeyframe(-1.0f, 3.0f);
    EXPECT_FLOAT_EQ(early->get_Keys()->get_Item(0)->time, 0.0f);
    EXPECT_FLOAT_EQ(early->get_Duration(), 0.0f);

    // Constant tangents hold each key's value up to the next.
    for (RevuRizad::CsInternalKeyframe* key : *spread->get_Keys())
        key->BothTangentConstant();
    EXPECT_FLOAT_EQ(spread->Evaluate(2.9f), 0.0f);
    EXPECT_FLOAT_EQ(spread->Evaluate(4.9f), 2.0f);
    spread->get_Keys()->get_Item(0)->LeftTangentLinear();
    EXPECT_FALSE(spread->get_Keys()->get_Item(0)->brokenTangents);

    // A stored duration is the latest key's time once loaded.
    spread->duration = 12.0f;
    spread->get_Keys()->RemoveAt(2);
    spread->OnEnable();
    EXPECT_FLOAT_EQ(spread->get_Duration(), 3.0f);
}

// A number keyed 0 at 1 and 10 at 3: 5 at 2, untouched before, the end value written once on leaving and
// then left alone; a jump over the whole range writes the end value once.
TEST_F(PropertyKeyingTest, NumbersFollowTheirCurvesInsideTheRange)
{
    KeyedTarget* target = Add<KeyedTarget>("Target");
    CsPropertyInfo* record = Record(target, "amount", PropertyTypeInfo::Float);
    Key(record, ScriptRuntime::Box(0.0f), 1.0f);
    Key(record, ScriptRuntime::Box(10.0f), 3.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 1.5f, 2.0f), 5.0f);
    EXPECT_FLOAT_EQ(Written(record, target, -1.0f, 0.5f), -1.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 2.9f, 3.2f), 10.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 3.2f, 3.5f), -1.0f);
    EXPECT_FLOAT_EQ(Written(record, target, -1.0f, 6.0f), 10.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 6.0f, 0.2f), 0.0f);
    // The record keeps what it needs of its curves between updates, yet sees a key changed through its setter.
    record->curves->get_Item(0)->get_Keys()->get_Item(1)->set_Value(20.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 1.5f, 2.0f), 10.0f);
    // A key added later widens the range the record writes in.
    record->curves->get_Item(0)->AddKeyframe(4.0f, 30.0f);
    EXPECT_FLOAT_EQ(Written(record, target, 3.5f, 4.0f), 30.0f);

    CsPropertyInfo* whole = Record(target, "count", PropertyTypeInfo::Int);
    for (auto [value, stored] : {std::pair{2.9f, 2}, {-2.9f, -2}})
    {
        whole->curves->get_Item(0)->AddKeyframe(1.0f, value);
        whole->previousTime = 0.5f;
        whole->SetValue(1.0f);
        EXPECT_EQ(target->count, stored) << value;
    }

    // A destroyed component is written no more.
    OrrinEngine::Object::DestroyImmediate(target);
    record->previousTime = 1.5f;
    record->SetValue(2.0f);
}

// Flags step: true before the first key (its value holds), a key of 0.5 keeps what the keys before it set.
TEST_F(PropertyKeyingTest, FlagsStepFromKeyToKey)
{
    KeyedTarget* target = Add<KeyedTarget>("Target");
    CsPropertyInfo* record = Record(target, "flag", PropertyTypeInfo::Bool);
    Key(record, ScriptRuntime::Box(true), 1.0f);
    Key(record, ScriptRuntime::Box(false), 2.0f);
    for (auto [time, flag] : {std::pair{0.5f, true}, {1.5f, true}, {2.5f, false}})
        EXPECT_EQ(ScriptRuntime::Unbox<bool>(record->GetValueForTime(time)), flag) << time;
    record->curves->get_Item(0)->AddKeyframe(1.5f, 0.5f);
    EXPECT_TRUE(ScriptRuntime::Unbox<bool>(record->GetValueForTime(1.7f)));
}

// A rotation is four numbers on four curves: half way between two rotations keyed flat the member gets their
// component-wise mean, written as it is, off the unit sphere.
TEST_F(PropertyKeyingTest, RotationsAreWrittenComponentByComponent)
{
    KeyedTarget* target = Add<KeyedTarget>("Target");
    CsPropertyInfo* record = Record(target, "turn", PropertyTypeInfo::Quat);
    Key(record, ScriptRuntime::Box(OrrinEngine::Quaternion(0, 0, 0, 1)), 0.0f);
    Key(record, ScriptRuntime::Box(OrrinEngine::Quaternion(0, 1, 0, 0)), 2.0f);
    record->previousTime = 0.5f;
    record->SetValue(1.0f);
    const OrrinEngine::Quaternion q = target->turn;
    EXPECT_NEAR(q.x, 0.0f, 1e-5f);
    EXPECT_NEAR(q.y, 0.5f, 1e-5f);
    EXPECT_NEAR(q.z, 0.0f, 1e-5f);
    EXPECT_NEAR(q.w, 0.5f, 1e-5f);
}

// A curve that takes the live value puts it into its first key as the time reaches it, then writes from it.
TEST_F(PropertyKeyingTest, UseCurrentValueTakesTheLiveValueIntoTheFirstKey)
{
    KeyedTarget* target = Add<KeyedTarget>("Target");
    CsPropertyInfo* record = Record(target, "amount", PropertyTypeInfo::Float);
    Key(record, ScriptRuntime::Box(0.0f), 2.0f);
    Key(record, ScriptRuntime::Box(10.0f), 3.0f);
    record->curves->get_Item(0)->set_UseCurrentValue(true);
    target->amount = 4.0f;
    record->previousTime = 1.5f;
    record->SetValue(2.5f);
    EXPECT_FLOAT_EQ(record->curves->get_Item(0)->get_Keys()->get_Item(0)->value, 4.0f);
    EXPECT_FLOAT_EQ(target->amount, 7.0f);
    // Jumping back over the range writes nothing when the start value is the live one.
    target->amount = -1.0f;
    record->previousTime = 5.0f;
    record->SetValue(0.5f);
    EXPECT_FLOAT_EQ(target->amount, -1.0f);
}

// Keys of the wrong type, before the record has a type, and a second creation are refused with their errors; a
// member scripts cannot reach is reported once.
TEST_F(PropertyKeyingTest, MisuseIsRefusedWithItsError)
{
    KeyedTarget* target = Add<KeyedTarget>("Target");
    LogCapture log;
    CsPropertyInfo* empty = Made<CsPropertyInfo>();
    Key(empty, ScriptRuntime::Box(1.0f), 1.0f);
    CsPropertyInfo* record = Record(target, "amount", PropertyTypeInfo::Float);
    Key(record, ScriptRuntime::Box(int32_t(3)), 1.0f);
    record->CreatePropertyInfo(PropertyTypeInfo::Vec3);
    EXPECT_EQ(record->curves->get_Count(), 1);
    EXPECT_EQ(record->curves->get_Item(0)->get_Keys()->get_Count(), 0);
    EXPECT_EQ(log.Errors(), (Strings{"Atempting to Add A Keyframe, before calling CreatePropertyInfo",
                                     "Trying to Add a Keyframe of the wrong type",
                                     "We are trying to CreatePropertyInfo, but it will be an overwrite!"}));
    CsPropertyInfo* unknown = Record(target, "nothingHere", PropertyTypeInfo::Float);
    unknown->SetValue(1.0f);
    unknown->get_fieldInfo();
    unknown->get_fieldInfo();
    EXPECT_EQ(log.Count("'nothingHere'"), 1);
    EXPECT_THROW(unknown->get_PropertyName(), ScriptRuntime::ScriptException);
    EXPECT_EQ(ScriptRuntime::ToUtf8(record->get_ComponentType()), "KeyedTarget");
}

class PropertyTimelineTest : public PropertyKeyingTest
{
protected:
    void SetUp() override
    {
        PropertyKeyingTest::SetUp();
        m_Sequence = Sequence();
        m_Lamp = Object("Lamp");
        m_Light = m_Lamp->get_gameObject()->AddComponent<OrrinEngine::Light>().Get();
        m_Timeline = Timeline<RevuRizad::CsTimelineProperty>(Container(m_Sequence, m_Lamp));
    }
    RevuRizad::CsSequencer* m_Sequence = nullptr;
    OrrinEngine::Transform* m_Lamp = nullptr;
    OrrinEngine::Light* m_Light = nullptr;
    RevuRizad::CsTimelineProperty* m_Timeline = nullptr;
};

// A record authored against another object's light is re-pointed at the affected object's light when the
// timeline starts, and drives it; a skip is a processing step; a second record of a member is refused.
TEST_F(PropertyTimelineTest, RecordsFollowTheAffectedObjectsComponent)
{
    OrrinEngine::Light* elsewhere = Object("Elsewhere")->get_gameObject()->AddComponent<OrrinEngine::Light>().Get();
    CsPropertyInfo* record = Made<CsPropertyInfo>();
    record->set_Component(elsewhere);
    record->propertyName = System::String::New("intensity");
    record->CreatePropertyInfo(PropertyTypeInfo::Float);
    Key(record, ScriptRuntime::Box(0.0f), 1.0f);
    Key(record, ScriptRuntime::Box(4.0f), 5.0f);
    m_Timeline->AddProperty(record);
    m_Sequence->Play();
    EXPECT_EQ(record->component, m_Light);
    EXPECT_EQ(m_Timeline->GetProperty(System::String::New("intensity"), elsewhere), record);
    // Flat keys ease in and out: half way is half the value.
    m_Timeline->SkipTimelineTo(3.0f);
    EXPECT_FLOAT_EQ(m_Light->get_intensity(), 2.0f);
    m_Timeline->Process(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(m_Light->get_intensity(), 0.0f);

    CsPropertyInfo* twin = Made<CsPropertyInfo>();
    twin->set_Component(m_Light);
    twin->propertyName = System::String::New("intensity");
    EXPECT_THROW(m_Timeline->AddProperty(twin), ScriptRuntime::ScriptException);
    EXPECT_EQ(m_Timeline->get_Properties()->get_Count(), 1);
    EXPECT_FLOAT_EQ(RevuRizad::CsRuntimeUtility::FindNextKeyframeTime(m_Sequence), 1.0f);
}

} // namespace
