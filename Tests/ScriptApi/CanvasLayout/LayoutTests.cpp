#include <cmath>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Exception.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/Reflection.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/CanvasScaler.h"
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasLayout/ContentSizeFitter.h"
#include "ScriptApi/CanvasLayout/GridLayoutGroup.h"
#include "ScriptApi/CanvasLayout/HorizontalOrVerticalLayoutGroup.h"
#include "ScriptApi/CanvasLayout/LayoutElement.h"
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"
#include "ScriptApi/CanvasLayout/LayoutUtility.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

namespace LayoutTest
{
ScriptRuntime::Image* Image();

// Every layout call of tagged elements and of the fitter below, as "tag.Call".
std::vector<std::string> g_LayoutCalls;

// A layout element of priority 0 with fixed values, standing in for a graphic such as a text; with a tag it
// records the calls it gets.
class FixedElement : public OrrinEngine::ScriptBehaviour, public OrrinEngine::UI::ILayoutElement
{
    SCRIPT_CLASS(FixedElement)
public:
    FixedElement() {}
    void CalculateLayoutInputHorizontal() { Record("CalculateLayoutInputHorizontal"); }
    void CalculateLayoutInputVertical() { Record("CalculateLayoutInputVertical"); }
    float get_minWidth() { return minWidth; }
    float get_preferredWidth() { return preferredWidth; }
    float get_flexibleWidth() { return -1; }
    float get_minHeight() { return minHeight; }
    float get_preferredHeight() { return preferredHeight; }
    float get_flexibleHeight() { return -1; }
    int32_t get_layoutPriority() { return 0; }

    void Record(const char* call)
    {
        static const char* const kTagNames[] = {nullptr, "group", "deep"};
        if (tag > 0 && tag < 3)
            g_LayoutCalls.push_back(std::string(kTagNames[tag]) + "." + call);
    }

    float minWidth = -1, preferredWidth = -1, minHeight = -1, preferredHeight = -1;
    // A script object holds only registered fields: the tag is an index into the names above (0: untagged).
    int32_t tag = 0;
};

// A layout group that only records the calls the rebuilder makes of it.
class TraceGroup : public FixedElement, public OrrinEngine::UI::ILayoutController, public OrrinEngine::UI::ILayoutGroup
{
    SCRIPT_CLASS(TraceGroup)
public:
    TraceGroup() { tag = 1; }
    void SetLayoutHorizontal() { Record("SetLayoutHorizontal"); }
    void SetLayoutVertical() { Record("SetLayoutVertical"); }
};

// A self controller (as a size fitter is) that records its calls.
class TraceFitter : public OrrinEngine::ScriptBehaviour,
                    public OrrinEngine::UI::ILayoutController,
                    public OrrinEngine::UI::ILayoutSelfController
{
    SCRIPT_CLASS(TraceFitter)
public:
    TraceFitter() {}
    void SetLayoutHorizontal() { g_LayoutCalls.push_back("fitter.SetLayoutHorizontal"); }
    void SetLayoutVertical() { g_LayoutCalls.push_back("fitter.SetLayoutVertical"); }
};

namespace
{
void Populate()
{
    ScriptRuntime::ClassOf<FixedElement>();
    ScriptRuntime::ClassOf<TraceGroup>();
    ScriptRuntime::ClassOf<TraceFitter>();
}
} // namespace
SCRIPT_DEFINE_IMAGE(Image, "LayoutTest.dll", Populate)
} // namespace LayoutTest

SCRIPT_DEFINE_CLASS(LayoutTest::FixedElement, OrrinEngine::ScriptBehaviour, "LayoutTest", "FixedElement", LayoutTest::Image)
{
    using LayoutTest::FixedElement;
    builder.Implements<OrrinEngine::UI::ILayoutElement>();
    SCRIPT_FIELD(minWidth);
    SCRIPT_FIELD(preferredWidth);
    SCRIPT_FIELD(minHeight);
    SCRIPT_FIELD(preferredHeight);
    SCRIPT_FIELD(tag);
    SCRIPT_METHOD(CalculateLayoutInputHorizontal);
    SCRIPT_METHOD(CalculateLayoutInputVertical);
    SCRIPT_METHOD(get_minWidth);
    SCRIPT_METHOD(get_preferredWidth);
    SCRIPT_METHOD(get_flexibleWidth);
    SCRIPT_METHOD(get_minHeight);
    SCRIPT_METHOD(get_preferredHeight);
    SCRIPT_METHOD(get_flexibleHeight);
    SCRIPT_METHOD(get_layoutPriority);
}

SCRIPT_DEFINE_CLASS(LayoutTest::TraceGroup, LayoutTest::FixedElement, "LayoutTest", "TraceGroup", LayoutTest::Image)
{
    using LayoutTest::TraceGroup;
    builder.Implements<OrrinEngine::UI::ILayoutController>();
    builder.Implements<OrrinEngine::UI::ILayoutGroup>();
    SCRIPT_METHOD(SetLayoutHorizontal);
    SCRIPT_METHOD(SetLayoutVertical);
}

SCRIPT_DEFINE_CLASS(LayoutTest::TraceFitter, OrrinEngine::ScriptBehaviour, "LayoutTest", "TraceFitter", LayoutTest::Image)
{
    using LayoutTest::TraceFitter;
    builder.Implements<OrrinEngine::UI::ILayoutController>();
    builder.Implements<OrrinEngine::UI::ILayoutSelfController>();
    SCRIPT_METHOD(SetLayoutHorizontal);
    SCRIPT_METHOD(SetLayoutVertical);
}

namespace
{
namespace SE = OrrinEngine;
namespace LUI = OrrinEngine::UI;
using LayoutTest::FixedElement;

class CanvasLayoutTest : public CanvasUITest
{
protected:
    void SetUp() override { SetUpCanvasUI({::LayoutTest::Image()}); }
    static SE::RectTransform* Rect(Orrin::GameObject* go)
    {
        return reinterpret_cast<SE::RectTransform*>(GetOrCreateScriptingWrapper(go->GetTransformComponent()));
    }
    // A child with fixed sizes (negative means unset).
    Orrin::GameObject* Child(Orrin::GameObject* parent, float minWidth, float preferredWidth, float minHeight = -1,
                             float preferredHeight = -1)
    {
        Orrin::GameObject* go = MakeObject("Child", parent);
        auto* element = AddScript<FixedElement>(go);
        element->minWidth = minWidth;
        element->preferredWidth = preferredWidth;
        element->minHeight = minHeight;
        element->preferredHeight = preferredHeight;
        return go;
    }
    // Left edge and width of a child inside its parent, from the parent's left.
    static std::pair<float, float> Along(Orrin::GameObject* child, float parentWidth)
    {
        const SE::Rect r = Rect(child)->get_rect();
        const float x = Rect(child)->get_localPosition().x + r.m_XMin + parentWidth / 2;
        return {x, r.m_Width};
    }
    void Layout() { SE::Canvas::SendWillRenderCanvases(); }
};

// Guards the stacking group's sharing of space: below the preferred sizes the children shrink in proportion,
// above them a row without flexible children is aligned as a block, and force-expand shares the rest equally.
TEST_F(CanvasLayoutTest, HorizontalGroupSharesTheRow)
{
    struct Case
    {
        float width;
        bool expand;
        float x0, x1, w;
    };
    for (const Case& c : {Case{300, false, 45, 155, 100}, Case{150, false, 0, 80, 70}, Case{300, true, 0, 155, 145}})
    {
        Orrin::GameObject* row = MakeObject("Row");
        Place(row, 0, 0, c.width, 50);
        auto* group = AddScript<LUI::HorizontalLayoutGroup>(row);
        group->set_spacing(10);
        group->set_childForceExpandWidth(c.expand);
        group->set_childAlignment(SE::TextAnchor::UpperCenter);
        Orrin::GameObject* a = Child(row, 50, 100);
        Orrin::GameObject* b = Child(row, 50, 100);
        Layout();
        EXPECT_FLOAT_EQ(Along(a, c.width).first, c.x0) << c.width << " " << c.expand;
        EXPECT_FLOAT_EQ(Along(b, c.width).first, c.x1) << c.width << " " << c.expand;
        EXPECT_FLOAT_EQ(Along(a, c.width).second, c.w) << c.width << " " << c.expand;
        NativeObject(group->get_gameObject().Get())->SetActive(false);
    }
}

// Guards the vertical group: the same sharing along y, counted from the top (children at 0 and 110 from the top of
// a 300-high column with spacing 10, 100 each), and force-expand sharing the rest.
TEST_F(CanvasLayoutTest, VerticalGroupStacksFromTheTop)
{
    for (bool expand : {false, true})
    {
        Orrin::GameObject* column = MakeObject("Column");
        Place(column, 0, 0, 80, 300);
        auto* group = AddScript<LUI::VerticalLayoutGroup>(column);
        group->set_spacing(10);
        group->set_childForceExpandHeight(expand);
        group->set_childAlignment(SE::TextAnchor::UpperCenter);
        Orrin::GameObject* a = Child(column, -1, -1, 50, 100);
        Orrin::GameObject* b = Child(column, -1, -1, 50, 100);
        Layout();
        auto fromTop = [](Orrin::GameObject* child) {
            const SE::Rect r = Rect(child)->get_rect();
            return 150 - (Rect(child)->get_localPosition().y + r.m_YMin + r.m_Height);
        };
        EXPECT_FLOAT_EQ(fromTop(a), 0) << expand;
        EXPECT_FLOAT_EQ(fromTop(b), expand ? 155 : 110) << expand;
        EXPECT_FLOAT_EQ(Rect(a)->get_rect().m_Height, expand ? 145 : 100) << expand;
        NativeObject(group->get_gameObject().Get())->SetActive(false);
    }
}

// Guards the cross axis: a child is aligned by itself inside the padding at its preferred height.
TEST_F(CanvasLayoutTest, CrossAxisAlignsEachChild)
{
    Orrin::GameObject* row = MakeObject("Row");
    Place(row, 0, 0, 300, 100);
    auto* group = AddScript<LUI::HorizontalLayoutGroup>(row);
    group->set_childForceExpandHeight(false);
    group->get_padding()->set_top(10);
    group->get_padding()->set_bottom(10);
    group->set_childAlignment(SE::TextAnchor::MiddleLeft);
    Orrin::GameObject* child = Child(row, 50, 50, 20, 40);
    Layout();
    const SE::Rect r = Rect(child)->get_rect();
    EXPECT_FLOAT_EQ(r.m_Height, 40);
    EXPECT_FLOAT_EQ(50 - (Rect(child)->get_localPosition().y + r.m_YMin + r.m_Height), 30) << "30 from the top";
}

// Guards the grid: the flexible column count from the width, the start corner mirroring the columns, fixed row
// counts rounding up, and a constraint count below 1 stored as 1 (set or loaded).
TEST_F(CanvasLayoutTest, GridFillsCellsFromTheStartCorner)
{
    Orrin::GameObject* grid = MakeObject("Grid");
    Place(grid, 0, 0, 250, 300);
    auto* group = AddScript<LUI::GridLayoutGroup>(grid);
    group->set_startCorner(LUI::GridCorner::UpperRight);
    std::vector<Orrin::GameObject*> children;
    for (int i = 0; i < 5; ++i)
        children.push_back(MakeObject("Cell", grid));
    Layout();
    auto cell = [&](int i) {
        const SE::Vector3 p = Rect(children[size_t(i)])->get_localPosition();
        return std::pair<int, int>(int(std::lround((p.x + 125 - 50) / 100)), int(std::lround((150 - p.y - 50) / 100)));
    };
    EXPECT_EQ(cell(0), (std::pair<int, int>(1, 0))) << "right column, top row";
    EXPECT_EQ(cell(4), (std::pair<int, int>(1, 2))) << "right column, bottom row";
    group->set_constraint(LUI::GridConstraint::FixedRowCount);
    group->set_constraintCount(2);
    group->CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(group->get_preferredWidth(), 300) << "three columns";
    children[4]->SetActive(false);
    group->CalculateLayoutInputHorizontal();
    EXPECT_FLOAT_EQ(group->get_preferredWidth(), 200) << "two columns for four";
    group->set_constraintCount(0);
    EXPECT_EQ(group->get_constraintCount(), 1);
    group->m_ConstraintCount = -3;
    group->OnAfterDeserialize();
    EXPECT_EQ(group->get_constraintCount(), 1);
    group->set_constraint(LUI::GridConstraint::Flexible);
    group->set_cellSize(SE::Vector2(0, 0));
    Layout();
    EXPECT_TRUE(std::isfinite(Rect(children[0])->get_localPosition().x)) << "a pitch of 0 divides nothing";
}

// Guards the rebuild roots: the topmost of an unbroken chain of enabled groups is queued, a lone rect nothing,
// marking one root twice queues one rebuilder, and a request to reapply driven properties marks as well.
TEST_F(CanvasLayoutTest, MarkingQueuesTheOutermostGroup)
{
    Orrin::GameObject* top = MakeObject("Top");
    Orrin::GameObject* grandparent = MakeObject("Grandparent", top);
    AddScript<LUI::VerticalLayoutGroup>(grandparent);
    Orrin::GameObject* parent = MakeObject("Parent", grandparent);
    auto* inner = AddScript<LUI::VerticalLayoutGroup>(parent);
    Orrin::GameObject* leaf = MakeObject("Leaf", parent);
    Orrin::GameObject* lone = MakeObject("Lone");
    Layout();
    auto* queue = LUI::CanvasUpdateRegistry::get_instance()->m_LayoutRebuildQueue;
    ASSERT_EQ(queue->get_Count(), 0);
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(lone));
    ASSERT_EQ(queue->get_Count(), 1);
    EXPECT_EQ(ScriptRuntime::Unbox<LUI::LayoutRebuilder>(reinterpret_cast<System::Object*>(queue->get_Item(0))).m_ToRebuild,
              Rect(grandparent));
    Layout();
    SE::RectTransform::SendReapplyDrivenProperties(Rect(leaf));
    EXPECT_EQ(queue->get_Count(), 1) << "the engine's reapply request marks the layout too";
    inner->set_enabled(false);
    Layout();
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(leaf));
    EXPECT_EQ(queue->get_Count(), 0) << "a disabled group breaks the chain and the leaf controls nothing";
}

// Guards the rebuilder as a value: copies boxed apart are equal and hash alike by their root (so the queue keys
// them by root), its text names the root, a null root is refused, reflection builds one in its box, and a
// destroyed root makes the queued copy destroyed.
TEST_F(CanvasLayoutTest, RebuilderIsAValueOfItsRoot)
{
    Orrin::GameObject* go = MakeObject("Panel");
    Orrin::GameObject* other = MakeObject("Other");
    System::Object* first = ScriptRuntime::Box(LUI::LayoutRebuilder(Rect(go)));
    System::Object* second = ScriptRuntime::Box(LUI::LayoutRebuilder(Rect(go)));
    ASSERT_TRUE(first->GetClass()->IsValueType());
    EXPECT_TRUE(first->Equals(second));
    EXPECT_FALSE(first->Equals(ScriptRuntime::Box(LUI::LayoutRebuilder(Rect(other)))));
    EXPECT_EQ(first->GetHashCode(), reinterpret_cast<System::Object*>(Rect(go))->GetHashCode());
    EXPECT_EQ(ScriptRuntime::ToUtf8(first->ToString()),
              "(Layout Rebuilder for) " + ScriptRuntime::ToUtf8(reinterpret_cast<System::Object*>(Rect(go))->ToString()));
    EXPECT_EQ(ScriptRuntime::ToUtf8(LUI::LayoutRebuilder().ToString()), "(Layout Rebuilder for) ");

    std::string raised;
    try
    {
        LUI::LayoutRebuilder rejected(nullptr);
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        raised = e.As<System::NullReferenceException>() ? "null reference" : "other";
    }
    EXPECT_EQ(raised, "null reference");

    auto* arguments = ScriptRuntime::ArrayOf<System::Object*>::New(1);
    (*arguments)[0] = reinterpret_cast<System::Object*>(Rect(go));
    System::Object* made = System::Activator::CreateInstance(
        System::Type::GetTypeFromClass(ScriptRuntime::ClassOf<LUI::LayoutRebuilder>()), arguments);
    EXPECT_TRUE(made->Equals(first)) << "the constructor fills the box, not its header";

    auto* element = reinterpret_cast<LUI::ICanvasElement*>(first);
    EXPECT_EQ(element->get_transform(), reinterpret_cast<SE::Transform*>(Rect(go)));
    EXPECT_FALSE(element->IsDestroyed());
    DestroyObjectImmediately(go);
    EXPECT_TRUE(element->IsDestroyed());
}

// Guards the passes' order and reach: sizes bottom-up then placement top-down, horizontal before vertical, a self
// controller before the group on its object, each stage once per rebuild, and no visit below an object that has
// no layout element or controller.
TEST_F(CanvasLayoutTest, RebuildPassesRunInOrderAndSkipUnlaidSubtrees)
{
    Orrin::GameObject* root = MakeObject("Root");
    AddScript<LayoutTest::TraceGroup>(root);
    AddScript<LayoutTest::TraceFitter>(root);
    Orrin::GameObject* plain = MakeObject("Plain", root);
    AddScript<LayoutTest::TraceGroup>(MakeObject("Deep", plain))->tag = 2;
    Layout();
    LayoutTest::g_LayoutCalls.clear();
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(root));
    LUI::LayoutRebuilder::MarkLayoutForRebuild(Rect(root));
    Layout();
    const std::vector<std::string> expected = {
        "group.CalculateLayoutInputHorizontal", "fitter.SetLayoutHorizontal", "group.SetLayoutHorizontal",
        "group.CalculateLayoutInputVertical",   "fitter.SetLayoutVertical",   "group.SetLayoutVertical",
    };
    EXPECT_EQ(LayoutTest::g_LayoutCalls, expected);
}

// Guards the priority resolution: a higher priority's value wins even when smaller, an unset (negative) one hides
// nothing, the preferred size is never below the minimum, and a null rect gives 0 whatever the default.
TEST_F(CanvasLayoutTest, LayoutPropertiesResolveByPriority)
{
    struct Case
    {
        float elementMinWidth; // the priority 1 layout element's; the fixed element has 50 at priority 0
        float minWidth;
        bool elementIsSource;
    };
    const Case cases[] = {{-1, 50, false}, {0, 0, true}, {70, 70, true}};
    for (const Case& c : cases)
    {
        Orrin::GameObject* go = Child(nullptr, 50, -1);
        auto* element = AddScript<LUI::LayoutElement>(go);
        element->set_minWidth(c.elementMinWidth);
        LUI::ILayoutElement* source = nullptr;
        const float value = LUI::LayoutUtility::GetLayoutProperty(
            Rect(go), [](LUI::ILayoutElement* e) { return e->get_minWidth(); }, 0, source);
        EXPECT_FLOAT_EQ(value, c.minWidth) << c.elementMinWidth;
        EXPECT_EQ(source == reinterpret_cast<LUI::ILayoutElement*>(element), c.elementIsSource) << c.elementMinWidth;
    }
    EXPECT_FLOAT_EQ(LUI::LayoutUtility::GetPreferredWidth(Rect(Child(nullptr, 80, 50))), 80);
    LUI::ILayoutElement* source = reinterpret_cast<LUI::ILayoutElement*>(this);
    EXPECT_FLOAT_EQ(LUI::LayoutUtility::GetLayoutProperty(
                        nullptr, [](LUI::ILayoutElement* e) { return e->get_minWidth(); }, 9, source),
                    0);
    EXPECT_EQ(source, nullptr);
}

// Guards the layout element and the fitters: the element's priority wins even with a larger lower-priority value
// unset, the content fitter takes the preferred width, and the aspect fitter fits inside or envelopes its parent
// (and divides nothing by a ratio of 0).
TEST_F(CanvasLayoutTest, LayoutElementAndFitters)
{
    Orrin::GameObject* go = Child(nullptr, -1, 80);
    auto* element = AddScript<LUI::LayoutElement>(go);
    element->set_preferredWidth(120);
    EXPECT_FLOAT_EQ(LUI::LayoutUtility::GetPreferredWidth(Rect(go)), 120);
    element->set_preferredWidth(-1);
    EXPECT_FLOAT_EQ(LUI::LayoutUtility::GetPreferredWidth(Rect(go)), 80);

    Orrin::GameObject* fitted = Child(nullptr, -1, 143);
    auto* fitter = AddScript<LUI::ContentSizeFitter>(fitted);
    fitter->set_horizontalFit(LUI::FitMode::PreferredSize);
    Layout();
    EXPECT_FLOAT_EQ(Rect(fitted)->get_rect().m_Width, 143);

    Orrin::GameObject* frame = MakeObject("Frame");
    Place(frame, 0, 0, 200, 100);
    Orrin::GameObject* inside = MakeObject("Inside", frame);
    auto* aspect = AddScript<LUI::AspectRatioFitter>(inside);
    aspect->set_aspectMode(LUI::AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(Rect(inside)->get_rect().m_Width, 100);
    EXPECT_FLOAT_EQ(Rect(inside)->get_rect().m_Height, 100);
    aspect->set_aspectMode(LUI::AspectMode::EnvelopeParent);
    EXPECT_FLOAT_EQ(Rect(inside)->get_rect().m_Width, 200);
    EXPECT_FLOAT_EQ(Rect(inside)->get_rect().m_Height, 200);
    aspect->set_aspectRatio(0);
    EXPECT_TRUE(std::isfinite(Rect(inside)->get_rect().m_Width));
}

// Guards the groups' one walk over a child's elements: it must give what the three single queries give, with the
// higher priority winning per size, a disabled element skipped and an unset size falling through to the next.
TEST_F(CanvasLayoutTest, OneWalkGivesTheSingleQueriesSizes)
{
    struct Case
    {
        float minWidth, preferredWidth, flexibleWidth; // the priority 1 element's; negative means unset
        bool enabled;
    };
    const Case cases[] = {
        {-1, -1, -1, true}, {30, -1, -1, true}, {-1, 20, 2, true}, {70, 90, 0, true}, {70, 90, 3, false},
        {5, 500, -1, true},
    };
    for (const Case& c : cases)
    {
        Orrin::GameObject* go = Child(nullptr, 40, 60, 10, 25);
        auto* element = AddScript<LUI::LayoutElement>(go);
        element->set_minWidth(c.minWidth);
        element->set_preferredWidth(c.preferredWidth);
        element->set_flexibleWidth(c.flexibleWidth);
        element->set_enabled(c.enabled);
        for (int32_t axis = 0; axis < 2; ++axis)
        {
            float min = -7, preferred = -7, flexible = -7;
            LUI::LayoutUtility::GetSizes(Rect(go), axis, min, preferred, flexible);
            EXPECT_FLOAT_EQ(min, LUI::LayoutUtility::GetMinSize(Rect(go), axis)) << c.minWidth << " axis " << axis;
            EXPECT_FLOAT_EQ(preferred, LUI::LayoutUtility::GetPreferredSize(Rect(go), axis)) << c.preferredWidth;
            EXPECT_FLOAT_EQ(flexible, LUI::LayoutUtility::GetFlexibleSize(Rect(go), axis)) << c.flexibleWidth;
        }
    }
    float min = -7, preferred = -7, flexible = -7;
    LUI::LayoutUtility::GetSizes(nullptr, 0, min, preferred, flexible);
    EXPECT_EQ(min + preferred + flexible, 0.0f);
}

// Guards the scaler's rules: the reference resolution matched by width, height or between, expanded or shrunk,
// the physical size in points with the fallback resolution, and the canvas set back when the scaler goes.
TEST_F(CanvasLayoutTest, ScalerRules)
{
    auto* scaler = AddScript<LUI::CanvasScaler>(m_Canvas);
    auto* canvas = m_Canvas->QueryComponent<UI::Canvas>();
    GetScreenManager().SetScreenSize(1600, 600);
    scaler->set_uiScaleMode(LUI::CanvasScaleMode::ScaleWithScreenSize);
    struct Case
    {
        LUI::ScreenMatchMode mode;
        float match, factor;
    };
    for (const Case& c : {Case{LUI::ScreenMatchMode::MatchWidthOrHeight, 0, 2},
                          Case{LUI::ScreenMatchMode::MatchWidthOrHeight, 1, 1},
                          Case{LUI::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
                          Case{LUI::ScreenMatchMode::Expand, 0, 1}, Case{LUI::ScreenMatchMode::Shrink, 0, 2}})
    {
        scaler->set_screenMatchMode(c.mode);
        scaler->set_matchWidthOrHeight(c.match);
        scaler->Update();
        EXPECT_NEAR(canvas->GetScaleFactor(), c.factor, 1e-5f) << int(c.mode) << " " << c.match;
    }
    scaler->set_uiScaleMode(LUI::CanvasScaleMode::ConstantPhysicalSize);
    scaler->set_physicalUnit(LUI::CanvasUnit::Inches);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 96) << "no screen resolution: the fallback";
    scaler->set_physicalUnit(LUI::CanvasUnit::Points);
    scaler->Update();
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 96.0f / 72);
    EXPECT_FLOAT_EQ(canvas->GetReferencePixelsPerUnit(), 75);
    scaler->set_enabled(false);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1);
    EXPECT_FLOAT_EQ(canvas->GetReferencePixelsPerUnit(), 100);
}
} // namespace
