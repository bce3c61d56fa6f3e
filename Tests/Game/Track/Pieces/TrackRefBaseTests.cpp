#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/Track/Pieces/DynamicTrackRef.h"
#include "Game/Track/Pieces/StaticTrack.h"
#include "Game/Track/Pieces/StaticTrackRef.h"
#include "Game/Track/Pieces/TrackRefConnectionPoint.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Metadata.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Transform/Transform.h"

#include <cstring>
#include <string>
#include <vector>

// Track references as the authoring tools make them: numbered after the active ones of their kind, with their
// child groups made once on demand and their connection points numbered by list position.

namespace TrackRefBaseTestsLocal
{
using Game::DynamicTrackRef;
using Game::StaticTrack;
using Game::StaticTrackRef;
using Game::TrackConnectionDirection;
using Game::TrackRefBase;
using Game::TrackRefConnectionPoint;
using OrrinEngine::Transform;

std::string NameOf(OrrinEngine::Object* object)
{
    return ScriptRuntime::ToUtf8(object->get_name());
}

std::vector<std::string> ChildNames(Transform* parent)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
        names.push_back(NameOf(parent->GetChild(i)));
    return names;
}

std::vector<std::string> PointNames(TrackRefBase::ConnectionPointList* points)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < points->get_Count(); ++i)
    {
        TrackRefConnectionPoint* point = points->get_Item(i);
        EXPECT_EQ(point->connectionId, i);
        names.push_back(NameOf(point));
    }
    return names;
}

class TrackRefBaseTest : public GameSceneTest
{
protected:
    // Objects made here are not the fixture's, so they go here (and before their scene does).
    void TearDown() override
    {
        for (int id : m_Made)
            if (auto* gameObject = static_cast<Orrin::GameObject*>(Object::IDToPointer(id)))
                DestroyObjectImmediately(gameObject);
        GameSceneTest::TearDown();
    }

    template <class T>
    T* Keep(T* component)
    {
        if (component)
            m_Made.push_back(component->get_gameObject()->GetInstanceID());
        return component;
    }
    template <class T>
    T* MadeBy(void (*create)(), const char* name)
    {
        create();
        auto* found = OrrinEngine::GameObject::Find(ScriptRuntime::InternUtf8(name, std::strlen(name))).Get();
        return Keep(found ? found->GetComponent<T>().Get() : nullptr);
    }

    std::vector<int> m_Made;
};

// The number counts only the active references of the same kind: an inactive one and one of the other kind
// would otherwise push it on. The new reference has its guide and spline groups and one point each way.
TEST_F(TrackRefBaseTest, CreateNumbersAfterTheActiveOnesOfItsKind)
{
    Add<DynamicTrackRef>("Existing A");
    Add<DynamicTrackRef>("Existing B");
    Add<StaticTrackRef>("Existing Static");
    AddInactive("Hidden", ScriptRuntime::ClassOf<DynamicTrackRef>());

    DynamicTrackRef* created = MadeBy<DynamicTrackRef>(&DynamicTrackRef::Create, "DynamicTrackRef 3");
    ASSERT_NE(created, nullptr);
    Transform* root = created->get_transform().Get();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"SplineGuides", "Connection Points", "Splines"}));
    EXPECT_EQ(ChildNames(created->get_splineGuideGroup()), (std::vector<std::string>{"Lanes", "Alignment"}));
    EXPECT_TRUE(created->get_hasSplineGroup());
    EXPECT_EQ(created->get_splineGroup()->get_childCount(), 0);
    EXPECT_EQ(ChildNames(created->get_refConnectionGroup()), (std::vector<std::string>{"Input 0", "Output 0"}));

    for (auto dir : {TrackConnectionDirection::Input, TrackConnectionDirection::Output})
    {
        TrackRefBase::ConnectionPointList* points = created->GetConnections(dir);
        ASSERT_EQ(points->get_Count(), 1);
        TrackRefConnectionPoint* point = points->get_Item(0);
        EXPECT_EQ(point->direction, dir);
        EXPECT_EQ(point->owner, created);
        EXPECT_EQ(point->get_laneCount(), 0);
        EXPECT_EQ(point->alignmentSplineCP, nullptr);
        EXPECT_FALSE(point->HasConnection());
    }

    StaticTrackRef* staticRef = MadeBy<StaticTrackRef>(&StaticTrackRef::Create, "StaticTrackRef 2");
    ASSERT_NE(staticRef, nullptr);
    EXPECT_EQ(staticRef->inputs->get_Count(), 1);
    Step(); // the new references start with the rest
}

// The generic method is reachable by metadata for both kinds, and its instances build what the typed call does.
TEST_F(TrackRefBaseTest, GenericCreateRunsByMetadata)
{
    ScriptRuntime::Class* base = ScriptRuntime::ClassOf<TrackRefBase>();
    base->EnsureReady();
    ScriptRuntime::MethodInfo* definition = nullptr;
    for (ScriptRuntime::MethodInfo* method : base->methods)
        if (method->genericDefinition && std::strcmp(method->name, "Create") == 0)
            definition = method;
    ASSERT_NE(definition, nullptr);

    Add<StaticTrackRef>("Existing Static");
    ScriptRuntime::Class* kind = ScriptRuntime::ClassOf<StaticTrackRef>();
    ScriptRuntime::MethodInfo* instance = ScriptRuntime::MakeGenericMethod(definition, &kind, 1);
    ASSERT_NE(instance, nullptr);
    System::String* name = ScriptRuntime::Literal<"Ramp">();
    void* arguments[] = {name};
    auto* made = Keep(reinterpret_cast<StaticTrackRef*>(ScriptRuntime::InvokeOrThrow(instance, nullptr, arguments, 1)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(NameOf(made->get_gameObject().Get()), "Ramp 2");
    EXPECT_EQ(made->outputs->get_Count(), 1);

    ScriptRuntime::Class* dynamicKind = ScriptRuntime::ClassOf<DynamicTrackRef>();
    EXPECT_NE(ScriptRuntime::MakeGenericMethod(definition, &dynamicKind, 1), nullptr);
}

// Each accessor makes its group once under the right parent and answers the cached one after; a group of that
// name that is already there is adopted, and a destroyed one is made again.
TEST_F(TrackRefBaseTest, GroupAccessorsMakeEachGroupOnce)
{
    StaticTrackRef* ref = Add<StaticTrackRef>("Piece");
    Transform* root = ref->get_transform().Get();
    EXPECT_FALSE(ref->get_hasSplineGuideGroup());
    EXPECT_FALSE(ref->get_hasSplineGroup());

    struct Case
    {
        Transform* (TrackRefBase::*accessor)();
        const char* name;
        const char* parent;
    };
    const Case cases[] = {
        {&TrackRefBase::get_alignmentSplineGuideGroup, "Alignment", "SplineGuides"},
        {&TrackRefBase::get_laneSplineGuideGroup, "Lanes", "SplineGuides"},
        {&TrackRefBase::get_splineGuideGroup, "SplineGuides", "Piece"},
        {&TrackRefBase::get_alignmentSplineGroup, "Alignment", "Splines"},
        {&TrackRefBase::get_laneSplineGroup, "Lane Splines", "Splines"},
        {&TrackRefBase::get_splineGroup, "Splines", "Piece"},
        {&TrackRefBase::get_refConnectionGroup, "Connection Points", "Piece"},
        {&TrackRefBase::get_lanesGroup, "Lane Splines", "Piece"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Transform* group = (ref->*c.accessor)();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(NameOf(group), c.name);
        EXPECT_EQ(NameOf(group->get_parent()), c.parent);
        EXPECT_EQ((ref->*c.accessor)(), group);
    }
    EXPECT_TRUE(ref->get_hasSplineGuideGroup());
    EXPECT_TRUE(ref->get_hasSplineGroup());
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"SplineGuides", "Splines", "Connection Points", "Lane Splines"}));
    EXPECT_EQ(ChildNames(ref->get_splineGroup()), (std::vector<std::string>{"Alignment", "Lane Splines"}));

    // An instance copied from a prefab finds its groups by name before its caches are set.
    StaticTrackRef* other = Add<StaticTrackRef>("Other");
    Transform* authored = AddChild("Splines", other->get_transform().Get());
    EXPECT_EQ(other->get_splineGroup(), authored);

    Transform* lanes = ref->get_laneSplineGroup();
    OrrinEngine::Object::DestroyImmediate(lanes->get_gameObject().Get());
    Transform* again = ref->get_laneSplineGroup();
    ASSERT_TRUE(OrrinEngine::Object::op_Implicit(again));
    EXPECT_EQ(ChildNames(ref->get_splineGroup()), (std::vector<std::string>{"Alignment", "Lane Splines"}));
}

// Points are inserted at their index with every later one renumbered and renamed; removal takes the last for -1
// and leaves an empty list alone; a bad index makes nothing. A new point keeps its world place.
TEST_F(TrackRefBaseTest, ConnectionPointsStayNumberedByPosition)
{
    DynamicTrackRef* ref = Add<DynamicTrackRef>("Piece");
    ref->get_transform()->set_position(OrrinEngine::Vector3(5, 0, 0));
    ref->AddConnectionPoint(TrackConnectionDirection::Input, -1);
    ref->AddConnectionPoint(TrackConnectionDirection::Input, -1);
    TrackRefConnectionPoint* first = ref->inputs->get_Item(0);
    ref->AddConnectionPoint(TrackConnectionDirection::Input, 0);
    EXPECT_EQ(PointNames(ref->inputs), (std::vector<std::string>{"Input 0", "Input 1", "Input 2"}));
    EXPECT_EQ(ref->inputs->get_Item(1), first);
    const OrrinEngine::Vector3 placed = ref->inputs->get_Item(0)->get_transform()->get_position();
    EXPECT_EQ(placed.x, 0.0f);

    EXPECT_EQ(RaisedClass([&] { ref->AddConnectionPoint(TrackConnectionDirection::Input, 4); }),
              "System.ArgumentOutOfRangeException");
    EXPECT_EQ(RaisedClass([&] { ref->AddConnectionPoint(TrackConnectionDirection::Output, -2); }),
              "System.ArgumentOutOfRangeException");
    EXPECT_EQ(ref->get_refConnectionGroup()->get_childCount(), 3);

    // A direction that is neither adds to the outputs as an output, while a look-up by it gives the inputs.
    ref->AddConnectionPoint(TrackConnectionDirection::Output, -1);
    ref->AddConnectionPoint(static_cast<TrackConnectionDirection>(7), 0);
    EXPECT_EQ(PointNames(ref->outputs), (std::vector<std::string>{"Output 0", "Output 1"}));
    EXPECT_EQ(ref->GetConnections(static_cast<TrackConnectionDirection>(7)), ref->inputs);
    ref->AddConnectionPoint(TrackConnectionDirection::Input, 3);
    TrackRefBase::ConnectionPointList* all = ref->GetAllConnectionPointRefs();
    ASSERT_EQ(all->get_Count(), 6);
    EXPECT_EQ(all->get_Item(3), ref->inputs->get_Item(3));
    EXPECT_EQ(all->get_Item(4), ref->outputs->get_Item(0));

    ref->RemoveConnectionPoint(TrackConnectionDirection::Input, 0);
    EXPECT_EQ(PointNames(ref->inputs), (std::vector<std::string>{"Input 0", "Input 1", "Input 2"}));
    EXPECT_EQ(ref->inputs->get_Item(0), first);
    Transform* lastOutput = ref->outputs->get_Item(1)->get_transform().Get();
    ref->RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(lastOutput));
    ref->RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    ref->RemoveConnectionPoint(TrackConnectionDirection::Output, -1);
    EXPECT_EQ(ref->outputs->get_Count(), 0);
    EXPECT_EQ(ChildNames(ref->get_refConnectionGroup()), (std::vector<std::string>{"Input 0", "Input 1", "Input 2"}));
}

// A reference is an instance only while its owner is a live object.
TEST_F(TrackRefBaseTest, OwnerDecidesReferenceOrInstance)
{
    StaticTrackRef* ref = Add<StaticTrackRef>("Piece");
    EXPECT_EQ(ref->get_trackRefType(), Game::TrackRefType::Reference);
    auto* live = ScriptRuntime::New<OrrinEngine::GameObject>(ScriptRuntime::Literal<"Live Piece">());
    ref->owner = live->AddComponent<StaticTrack>().Get();
    EXPECT_EQ(ref->get_trackRefType(), Game::TrackRefType::Instance);
    OrrinEngine::Object::DestroyImmediate(ref->owner->get_gameObject().Get());
    EXPECT_EQ(ref->get_trackRefType(), Game::TrackRefType::Reference);
}

}

namespace TrackRefBaseTestsLocal
{
// A piece's instance is a copy of its reference: the copy's lists, groups and points must lead to the copy's own
// objects, not back into the reference.
TEST_F(TrackRefBaseTest, CopyKeepsItsOwnPointsAndGroups)
{
    DynamicTrackRef* ref = MadeBy<DynamicTrackRef>(&DynamicTrackRef::Create, "DynamicTrackRef 1");
    ASSERT_NE(ref, nullptr);
    ref->canRepeat = true;
    InstallScriptBehaviourFieldSerialization();
    auto* copy = Keep(reinterpret_cast<DynamicTrackRef*>(OrrinEngine::Object::Instantiate(ref)));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->canRepeat);
    ASSERT_EQ(copy->inputs->get_Count(), 1);
    ASSERT_EQ(copy->outputs->get_Count(), 1);
    TrackRefConnectionPoint* input = copy->inputs->get_Item(0);
    EXPECT_NE(input, ref->inputs->get_Item(0));
    EXPECT_EQ(input->owner, copy);
    EXPECT_EQ(input->direction, TrackConnectionDirection::Input);
    EXPECT_EQ(copy->outputs->get_Item(0)->direction, TrackConnectionDirection::Output);
    EXPECT_EQ(input->get_transform()->get_parent(), copy->get_refConnectionGroup());
    EXPECT_EQ(copy->get_splineGroup()->get_parent(), copy->get_transform().Get());
    EXPECT_EQ(copy->get_transform()->get_childCount(), 3);
}
}
