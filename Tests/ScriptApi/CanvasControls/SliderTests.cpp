#include <cmath>
#include <vector>

#include "Runtime/UI/RectTransform.h"
#include "ScriptApi/Canvas/Image.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/CanvasControls/Scrollbar.h"
#include "ScriptApi/CanvasControls/Slider.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"

namespace
{
namespace SE = OrrinEngine;
namespace ES = OrrinEngine::EventSystems;
using SE::UI::Scrollbar;
using SE::UI::ScrollbarDirection;
using SE::UI::Slider;

// Value controls 200 x 20 at the canvas centre (screen x 100 to 300, y 140 to 160), each with a stretched child
// area holding its fill or handle.
class ValueControlTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        AddEventSystem();
    }
    template <class T>
    T* Control(const char* name)
    {
        Orrin::GameObject* go = MakeObject(name);
        Place(go, 0, 0, 200, 20);
        return AddScript<T>(go);
    }
    ES::AxisEventData* Move(ES::MoveDirection direction)
    {
        auto* data = ScriptRuntime::New<ES::AxisEventData>(m_EventSystem);
        data->set_moveDir(direction);
        return data;
    }
    static Orrin::GameObject* Native(SE::Component* component) { return NativeObject(component->get_gameObject().Get()); }

};

// Guards the slider's value rules: whole numbers round halves away from zero, setting the stored value invokes
// nothing, raising the minimum above the value moves it and reports, and an empty range reads normalized 0.
TEST_F(ValueControlTest, SliderValueRules)
{
    auto* slider = Control<Slider>("Slider");
    std::vector<float> reported;
    slider->get_onValueChanged()->AddListener(
        SE::Events::OrrinAction<float>::FromLambda([&](float v) { reported.push_back(v); }));
    slider->set_minValue(-10);
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    reported.clear();
    for (auto [input, stored] : {std::pair{2.5f, 3.0f}, {-2.5f, -3.0f}, {2.4f, 2.0f}, {11.0f, 10.0f}})
    {
        slider->set_value(input);
        EXPECT_EQ(slider->get_value(), stored) << input;
    }
    reported.clear();
    slider->set_value(10);
    EXPECT_TRUE(reported.empty());
    slider->set_wholeNumbers(false);
    slider->set_value(1);
    reported.clear();
    slider->set_minValue(4);
    EXPECT_EQ(slider->get_value(), 4);
    EXPECT_EQ(reported, (std::vector<float>{4}));
    slider->set_maxValue(4);
    EXPECT_EQ(slider->get_normalizedValue(), 0);
}

// Guards the slider's visuals and input: a filled image gets the fill amount with full anchors, the handle sits at
// the value; a press beside the handle jumps the value to the pointer; moves along the axis step a tenth of the
// range (one with whole numbers), and moves across it navigate.
TEST_F(ValueControlTest, SliderShowsItsValueAndFollowsInput)
{
    auto* slider = Control<Slider>("Slider");
    Orrin::GameObject* area = NativeObject(slider->get_gameObject().Get());
    SE::RectTransform* fill = MakeStretched("Fill", area);
    auto* fillImage = AddScript<SE::UI::Image>(Native(fill));
    fillImage->set_type(SE::UI::ImageType::Filled);
    SE::RectTransform* handleArea = MakeStretched("Handle Area", area);
    SE::RectTransform* handle = MakeStretched("Handle", Native(handleArea));
    slider->set_fillRect(fill);
    slider->set_handleRect(handle);
    slider->set_value(0.25f);
    EXPECT_FLOAT_EQ(fillImage->get_fillAmount(), 0.25f);
    EXPECT_EQ(fill->get_anchorMax(), SE::Vector2(1, 1));
    EXPECT_FLOAT_EQ(handle->get_anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->get_anchorMax().x, 0.25f);

    slider->OnPointerDown(LeftPointer(250, 150));
    EXPECT_NEAR(slider->get_value(), 0.75f, 1e-5f) << "three quarters along the bar";

    slider->OnMove(Move(ES::MoveDirection::Left));
    EXPECT_NEAR(slider->get_value(), 0.65f, 1e-5f);
    slider->set_wholeNumbers(true);
    slider->set_maxValue(10);
    slider->set_value(4);
    slider->OnMove(Move(ES::MoveDirection::Right));
    EXPECT_EQ(slider->get_value(), 5);
    auto* above = Control<Slider>("Above");
    Place(Native(above), 0, 100, 200, 20);
    ES::AxisEventData* up = Move(ES::MoveDirection::Up);
    slider->OnMove(up);
    EXPECT_EQ(slider->get_value(), 5);
    EXPECT_EQ(up->get_selectedObject(), above->get_gameObject().Get()) << "a move across the axis navigates";
}

// Guards the scrollbar's value rules: steps quantise the value and the move step, the size is clamped to [0, 1],
// and a handle filling the bar ignores drags.
TEST_F(ValueControlTest, ScrollbarStepsAndSize)
{
    auto* bar = Control<Scrollbar>("Bar");
    bar->set_numberOfSteps(5);
    for (auto [input, shown] : {std::pair{0.3f, 0.25f}, {0.4f, 0.5f}, {0.9f, 1.0f}})
    {
        bar->set_value(input);
        EXPECT_FLOAT_EQ(bar->get_value(), shown) << input;
    }
    bar->set_value(0.5f);
    bar->OnMove(Move(ES::MoveDirection::Right));
    EXPECT_FLOAT_EQ(bar->get_value(), 0.75f);
    bar->set_numberOfSteps(1);
    bar->set_value(0.5f);
    bar->OnMove(Move(ES::MoveDirection::Left));
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);

    bar->set_size(1.5f);
    EXPECT_EQ(bar->get_size(), 1);
    SE::RectTransform* handle = MakeStretched("Handle", NativeObject(bar->get_gameObject().Get()));
    bar->set_handleRect(handle);
    ES::PointerEventData* drag = LeftPointer(120, 150);
    bar->OnBeginDrag(drag);
    drag->set_position(SE::Vector2(280, 150));
    bar->OnDrag(drag);
    EXPECT_FLOAT_EQ(bar->get_value(), 0.4f);
}

// Guards the click repeat in all four directions: holding the pointer on the bar beside the handle pages by
// `size` once a frame toward the pointer until the handle is under it. Reversed bars once paged away from the
// pointer to the end of the range.
TEST_F(ValueControlTest, ScrollbarPagesTowardThePointer)
{
    struct Case
    {
        ScrollbarDirection direction;
        float x, y;          // near the end the value 1 shows
        float backX, backY;  // near the end the value 0 shows
    };
    using D = ScrollbarDirection;
    for (const Case& c : {Case{D::LeftToRight, 290, 150, 110, 150}, Case{D::RightToLeft, 110, 150, 290, 150},
                          Case{D::BottomToTop, 200, 285, 200, 15}, Case{D::TopToBottom, 200, 15, 200, 285}})
    {
        auto* bar = Control<Scrollbar>("Bar");
        Orrin::GameObject* go = Native(bar);
        if (c.direction >= D::BottomToTop)
            Place(go, 0, 0, 20, 280);
        bar->set_direction(c.direction);
        bar->set_size(0.2f);
        bar->set_handleRect(MakeStretched("Handle", go));
        bar->set_value(0);
        std::vector<float> values;
        bar->get_onValueChanged()->AddListener(
            SE::Events::OrrinAction<float>::FromLambda([&](float v) { values.push_back(v); }));
        ES::PointerEventData* press = LeftPointer(c.x, c.y);
        bar->OnPointerDown(press);
        for (int frame = 0; frame < 10; ++frame)
            Step();
        bar->OnPointerUp(press);
        EXPECT_NEAR(bar->get_value(), 1, 1e-6f) << int(c.direction);
        ASSERT_FALSE(values.empty()) << int(c.direction);
        for (size_t i = 1; i < values.size(); ++i)
            EXPECT_GT(values[i], values[i - 1]) << "every page moves toward the pointer";
        const size_t pages = values.size();
        Step();
        EXPECT_EQ(values.size(), pages) << "the release ends the paging";
        ES::PointerEventData* back = LeftPointer(c.backX, c.backY);
        bar->OnPointerDown(back);
        for (int frame = 0; frame < 10; ++frame)
            Step();
        bar->OnPointerUp(back);
        EXPECT_NEAR(bar->get_value(), 0, 1e-6f) << int(c.direction);
        bar->set_enabled(false);
    }
}
} // namespace
