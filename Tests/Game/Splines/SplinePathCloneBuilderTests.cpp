#include "Game/Splines/SplinePathCloneBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Object.h"
#include "Tests/Game/Splines/SplineTestSupport.h"
#include "Tests/Support/LogCapture.h"

#include <string>

// Copies lined up along a path: how many fit, where they sit and what they are called, rebuilding with fewer,
// pooling through the callbacks, and leaving alone the builder's authored children. The sources carry no
// colliders, so their depth is 0 and the gap alone spaces them.

namespace SplinePathCloneBuilderTestsLocal
{
using Game::BendyInterpolation;
using Game::BendySpline;
using Game::SplinePathCloneBuilder;
using Game::SplinePathCloneBuilderMode;
using OrrinEngine::GameObject;
using OrrinEngine::Vector3;
using ObjectList = System::Collections::Generic::List<GameObject*>;

class SplinePathCloneBuilderTest : public SplineSceneTest
{
protected:
    // A straight path of length 10 along x and a builder over it with the sources named as given.
    SplinePathCloneBuilder* Builder(std::initializer_list<const char*> sources, float gap)
    {
        m_Spline = MakeSpline({Vector3(0, 0, 0), Vector3(10, 0, 0)}, BendyInterpolation::Linear);
        SplinePathCloneBuilder* builder = Add<SplinePathCloneBuilder>("Clones");
        builder->Spline = m_Spline;
        builder->Gap = gap;
        builder->Source = SplinePathCloneBuilder::GameObjectArray::New(int32_t(sources.size()));
        int32_t i = 0;
        for (const char* name : sources)
            (*builder->Source)[i++] = AddChild(name, nullptr)->get_gameObject().Get();
        return builder;
    }
    static std::string Copies(SplinePathCloneBuilder* builder)
    {
        std::string copies;
        for (int32_t i = 0; i < builder->get_ObjectCount(); ++i)
        {
            OrrinEngine::Transform* child = builder->get_transform()->GetChild(i);
            copies += ScriptRuntime::ToUtf8(child->get_name()) + "@" + std::to_string(child->get_localPosition().x) +
                      " ";
        }
        return copies;
    }
    BendySpline* m_Spline = nullptr;
};

TEST_F(SplinePathCloneBuilderTest, CopiesFitHeadToTail)
{
    struct Case
    {
        SplinePathCloneBuilderMode mode;
        std::initializer_list<const char*> sources;
        float gap;
        std::string copies;
    };
    const Case cases[] = {
        // Remaining length 7.5, 5, 2.5, 0: the copy reaching the end is not placed.
        {SplinePathCloneBuilderMode::CloneIndividual, {"A"}, 2.5f,
         "0000A(Clone)@0.000000 0001A(Clone)@2.500000 0002A(Clone)@5.000000 "},
        {SplinePathCloneBuilderMode::CloneGroup, {"A"}, 2.5f,
         "0000A(Clone)@0.000000 0001A(Clone)@2.500000 0002A(Clone)@5.000000 0003A(Clone)@7.500000 "},
        {SplinePathCloneBuilderMode::CloneIndividual, {"A", "B"}, 3.0f,
         "0000A(Clone)@0.000000 0001B(Clone)@3.000000 0002A(Clone)@6.000000 "},
        {SplinePathCloneBuilderMode::CloneGroup, {"A", "B"}, 3.0f, "0000A(Clone)@0.000000 0001B(Clone)@3.000000 "},
        // Nothing has depth: no copies.
        {SplinePathCloneBuilderMode::CloneIndividual, {"A"}, 0.0f, ""},
    };
    for (const Case& c : cases)
    {
        SplinePathCloneBuilder* builder = Builder(c.sources, c.gap);
        builder->Mode = c.mode;
        builder->Refresh(false);
        EXPECT_EQ(Copies(builder), c.copies) << int(c.mode) << " " << c.gap;
        EXPECT_EQ(builder->get_CloneCount(), builder->get_ObjectCount());
    }
}

TEST_F(SplinePathCloneBuilderTest, RebuildsKeepCopiesAndAuthoredChildren)
{
    SplinePathCloneBuilder* builder = Builder({"A"}, 2.5f);
    OrrinEngine::Transform* authored = AddChild("Authored", builder->get_transform().Get());
    builder->Refresh(false);
    ASSERT_EQ(builder->get_CloneCount(), 3);
    GameObject* first = (*builder->mClones)[0];

    // Fewer copies fit: the surplus goes from the last, the others stay as they are.
    builder->Gap = 4.0f;
    builder->Refresh(false);
    Step();
    ASSERT_EQ(builder->get_CloneCount(), 2);
    EXPECT_EQ((*builder->mClones)[0], first);
    EXPECT_EQ(builder->get_ObjectCount(), 3);

    // A forced rebuild replaces every copy; emptying the sources removes them, never the authored child.
    builder->Refresh(true);
    Step();
    EXPECT_FALSE(OrrinEngine::Object::op_Implicit(first));
    builder->Source = SplinePathCloneBuilder::GameObjectArray::New(0);
    builder->Refresh(false);
    Step();
    EXPECT_EQ(builder->get_CloneCount(), 0);
    ASSERT_EQ(builder->get_ObjectCount(), 1);
    EXPECT_EQ(builder->get_transform()->GetChild(0), authored);
}

TEST_F(SplinePathCloneBuilderTest, CallbacksSupplyAndTakeBackCopies)
{
    SplinePathCloneBuilder* builder = Builder({"A"}, 2.5f);
    ObjectList* released = ScriptRuntime::New<ObjectList>();
    builder->add_OnGetClone(Game::OnGetCloneEvent::FromLambda<Game::OnGetCloneEvent>(
        [](SplinePathCloneBuilder*, GameObject*) { return ScriptRuntime::New<GameObject>(System::String::New("Pooled")); }));
    builder->add_OnReleaseClone(Game::OnReleaseCloneEvent::FromLambda<Game::OnReleaseCloneEvent>(
        [released](SplinePathCloneBuilder*, GameObject* go) { released->Add(go); }));
    builder->Refresh(false);
    EXPECT_EQ(Copies(builder), "0000Pooled@0.000000 0001Pooled@2.500000 0002Pooled@5.000000 ");
    builder->Clear(1);
    ASSERT_EQ(released->get_Count(), 2);
    EXPECT_EQ(ScriptRuntime::ToUtf8((*released)[0]->get_name()), "0002Pooled");
    EXPECT_EQ(builder->get_CloneCount(), 1);
}

TEST_F(SplinePathCloneBuilderTest, TooManyCopiesLeaveThemAsTheyWere)
{
    SplinePathCloneBuilder* builder = Builder({"A"}, 2.5f);
    builder->Refresh(false);
    builder->Gap = 0.001f;
    LogCapture log;
    builder->Refresh(false);
    EXPECT_TRUE(log.ContainsPart("SplinePathCloneBuilder: MAXCLONES reached, ensure to have proper colliders in place! "
                                 "If you really want to clone more than 2000 objects, increase MAXCLONES in "
                                 "SplinePathCloneBuilder (Line 15)!"));
    EXPECT_EQ(builder->get_CloneCount(), 3);

    // A spline that is not initialised is left alone.
    builder->Spline = Add<BendySpline>("Fresh");
    builder->Refresh(true);
    EXPECT_EQ(builder->get_CloneCount(), 3);
}

}
