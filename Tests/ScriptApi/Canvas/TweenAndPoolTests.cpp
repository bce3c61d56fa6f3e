#include <gtest/gtest.h>

#include <vector>

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Canvas/ColorTween.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/SetPropertyUtility.h"
#include "ScriptApi/Canvas/TweenRunner.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "Tests/ScriptApi/Behaviours/SceneFrameTest.h"
#include "Tests/Support/LogCapture.h"

namespace
{
namespace SE = OrrinEngine;
using SE::UI::CoroutineTween::ColorTween;
using SE::UI::CoroutineTween::ColorTweenMode;
using SE::UI::CoroutineTween::TweenRunner;
using Lists = SE::UI::ComponentList;

std::vector<SE::Color>& Seen()
{
    static std::vector<SE::Color> seen;
    return seen;
}

// A tween from black to white over the duration, recording every colour it sets.
ColorTween Fade(float duration, ColorTweenMode mode = ColorTweenMode::All, bool ignoreTimeScale = false)
{
    ColorTween tween;
    tween.m_StartColor = SE::Color(0, 0, 0, 0.5f);
    tween.m_TargetColor = SE::Color(1, 1, 1, 1);
    tween.m_Duration = duration;
    tween.m_TweenMode = mode;
    tween.m_IgnoreTimeScale = ignoreTimeScale;
    tween.AddOnChangedCallback(System::Action<SE::Color>::FromLambda([](SE::Color c) { Seen().push_back(c); }));
    return tween;
}

// A host behaviour on the frame clock and a runner bound to it; the pool test shares it for the log bindings.
class TweenTest : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        SetUpScene({});
        Seen().clear();
        m_Host = Add<SE::EventSystems::UIBehaviour>("Host");
        m_Runner = ScriptRuntime::New<TweenRunner<ColorTween>>();
        m_Runner->Init(m_Host);
    }
    void TearDown() override
    {
        SE::Time::set_timeScale(1);
        SceneFrameTest::TearDown();
    }
    SE::EventSystems::UIBehaviour* m_Host = nullptr;
    TweenRunner<ColorTween>* m_Runner = nullptr;
};

// Guards the pool's bookkeeping: a get on an empty pool makes an element, a get after a release hands the same one
// back emptied, and an element already in the pool, on top or further down, is refused with the error, so it can
// never be handed out twice.
TEST_F(TweenTest, PoolRecyclesAndRefusesARepeatedRelease)
{
    auto* pool = ScriptRuntime::New<SE::UI::ObjectPool<Lists>>(
        nullptr, System::Action<Lists*>::FromLambda([](Lists* list) { list->Clear(); }));
    Lists* a = pool->Get();
    Lists* b = pool->Get();
    EXPECT_EQ(pool->get_countAll(), 2);
    EXPECT_EQ(pool->get_countActive(), 2);
    a->Add(nullptr);
    LogCapture log;
    pool->Release(a);
    pool->Release(b);
    EXPECT_TRUE(log.Errors().empty());
    pool->Release(a);
    EXPECT_EQ(log.Errors().size(), 1u);
    pool->Release(b);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_TRUE(log.Contains("Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool->get_countInactive(), 2);
    EXPECT_EQ(pool->get_countActive(), 0);
    Lists* first = pool->Get();
    Lists* second = pool->Get();
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    EXPECT_EQ(second->get_Count(), 0);
    EXPECT_EQ(pool->get_countAll(), 2);
    EXPECT_NE(pool->Get(), a) << "a third get makes a new element";
}

// Guards the indexed set's order and map: a removal moves the last item into the gap, a repeated add changes
// nothing, RemoveAll checks the moved item again, the indexer replaces an item in the map, Sort re-indexes, and
// insertion and enumeration are refused.
TEST_F(TweenTest, IndexedSetSwapsInTheLastItem)
{
    using Set = SE::UI::IndexedSet<System::String*>;
    System::String* a = ScriptRuntime::Str("a");
    System::String* b = ScriptRuntime::Str("b");
    System::String* c = ScriptRuntime::Str("c");
    System::String* v = ScriptRuntime::Str("v");
    auto* set = ScriptRuntime::New<Set>();
    auto fill = [&] {
        set->Clear();
        for (System::String* item : {a, b, c, a})
            set->Add(item);
    };
    using Items = std::vector<System::String*>;
    auto items = [&] {
        Items out;
        for (int32_t i = 0; i < set->get_Count(); ++i)
        {
            out.push_back(set->get_Item(i));
            EXPECT_EQ(set->IndexOf(set->get_Item(i)), i);
        }
        return out;
    };
    struct Case
    {
        System::String* removed;
        Items left;
    };
    for (const Case& test : {Case{b, {a, c}}, Case{a, {c, b}}, Case{c, {a, b}}})
    {
        fill();
        EXPECT_TRUE(set->Remove(test.removed));
        EXPECT_EQ(items(), test.left);
    }
    EXPECT_FALSE(set->Remove(v));
    EXPECT_EQ(set->IndexOf(v), -1);
    fill();
    set->set_Item(1, v);
    EXPECT_FALSE(set->Contains(b));
    EXPECT_EQ(set->IndexOf(v), 1);

    // Descending: the comparison, not the list's default order, decides.
    fill();
    set->Sort(System::Comparison<System::String*>::FromLambda(
        [](System::String* x, System::String* y) { return System::String::CompareOrdinal(y, x); }));
    EXPECT_EQ(items(), (Items{c, b, a}));

    fill();
    static Items s_Checked;
    s_Checked.clear();
    set->RemoveAll(System::Predicate<System::String*>::FromLambda([](System::String* item) {
        s_Checked.push_back(item);
        return true;
    }));
    EXPECT_EQ(s_Checked, (Items{a, c, b}));
    EXPECT_EQ(set->get_Count(), 0);
    EXPECT_EQ(RaisedMessage([&] { set->Insert(0, a); }),
              "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    EXPECT_EQ(RaisedMessage([&] { set->GetEnumerator(); }), "The method or operation is not implemented.");

    // Reached through the collection interface, a call lands on the set's own Add.
    auto* collection = static_cast<System::Collections::Generic::ICollection<System::String*>*>(set);
    collection->Add(a);
    collection->Add(a);
    EXPECT_EQ(collection->get_Count(), 1);
    EXPECT_TRUE(ScriptRuntime::IsAssignableFrom(
        ScriptRuntime::ClassOf<System::Collections::Generic::IList<System::String*>>(), set->GetClass()));
}

// Guards the tween's steps: the first runs when it starts, each frame adds its time, the last lands exactly on the
// target; RGB mode keeps the start alpha and Alpha mode the start colour.
TEST_F(TweenTest, StepsEveryFrameAndEndsOnTheTarget)
{
    struct Case
    {
        ColorTweenMode mode;
        SE::Color end;
    };
    for (const Case& c : {Case{ColorTweenMode::All, SE::Color(1, 1, 1, 1)},
                          Case{ColorTweenMode::RGB, SE::Color(1, 1, 1, 0.5f)},
                          Case{ColorTweenMode::Alpha, SE::Color(0, 0, 0, 1)}})
    {
        SCOPED_TRACE(int(c.mode));
        Seen().clear();
        Step();
        m_Runner->StartTween(Fade(0.35f, c.mode));
        ASSERT_EQ(Seen().size(), 1u);
        Step(5);
        ASSERT_EQ(Seen().size(), 5u);
        for (size_t i = 1; i < Seen().size(); ++i)
            EXPECT_GE(Seen()[i].a, Seen()[i - 1].a);
        const SE::Color last = Seen().back();
        EXPECT_FLOAT_EQ(last.r, c.end.r);
        EXPECT_FLOAT_EQ(last.a, c.end.a);
    }
}

// Guards the runner's one-tween rule and its shortcuts: a second start stops the first; an inactive host jumps to
// the end at once; a tween that ignores the time scale still finishes while time stands still.
TEST_F(TweenTest, RestartsJumpsAndIgnoresTheTimeScale)
{
    Step();
    m_Runner->StartTween(Fade(10));
    m_Runner->StartTween(Fade(0.1f));
    Step(3);
    EXPECT_FLOAT_EQ(Seen().back().r, 1);
    const size_t afterFirst = Seen().size();
    Step(3);
    EXPECT_EQ(Seen().size(), afterFirst);

    SE::Time::set_timeScale(0);
    Seen().clear();
    m_Runner->StartTween(Fade(0.2f, ColorTweenMode::All, true));
    Step(4);
    EXPECT_FLOAT_EQ(Seen().back().r, 1);

    Seen().clear();
    m_Host->get_gameObject()->SetActive(false);
    m_Runner->StartTween(Fade(5));
    ASSERT_EQ(Seen().size(), 1u);
    EXPECT_FLOAT_EQ(Seen()[0].r, 1);

    auto* unset = ScriptRuntime::New<TweenRunner<ColorTween>>();
    LogCapture log;
    unset->StartTween(Fade(1));
    EXPECT_TRUE(log.Contains("Coroutine container not configured... did you forget to call Init?"));
}

// Guards the setters' change test: an equal value leaves the field alone and answers false, and a reference counts
// as unchanged when the stored object's own Equals says so (a new delegate of the same method dirties nothing).
TEST_F(TweenTest, PropertySettersAnswerOnlyChanges)
{
    using SE::UI::SetPropertyUtility;
    float value = 1.5f;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(value, 1.5f));
    EXPECT_TRUE(SetPropertyUtility::SetStruct(value, 2.0f));
    EXPECT_EQ(value, 2.0f);

    using Handler = System::Action<ColorTween>;
    Handler* stored = nullptr;
    EXPECT_FALSE(SetPropertyUtility::SetClass(stored, static_cast<Handler*>(nullptr)));
    Handler* first = Handler::FromMember<&TweenRunner<ColorTween>::StartTween>(m_Runner);
    Handler* same = Handler::FromMember<&TweenRunner<ColorTween>::StartTween>(m_Runner);
    EXPECT_TRUE(SetPropertyUtility::SetClass(stored, first));
    EXPECT_FALSE(SetPropertyUtility::SetClass(stored, same));
    EXPECT_EQ(stored, first);
    EXPECT_TRUE(SetPropertyUtility::SetClass(stored, static_cast<Handler*>(nullptr)));
    EXPECT_EQ(stored, nullptr);
}
} // namespace
