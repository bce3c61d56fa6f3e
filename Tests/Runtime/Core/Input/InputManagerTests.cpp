#include "Runtime/Core/Input/InputManager.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Core/Input/KeyNames.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/TimeManager.h"
#include "Tests/Runtime/Core/Input/TransferTestSupport.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
class InputManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<InputManager>();
        InputManager::InitializeClass();
        m_Input = CreateObjectFromCode<InputManager>();
        ASSERT_NE(m_Input, nullptr);
    }
    void TearDown() override { DestroyObjectNow(m_Input); }

    InputAxis& AddAxis(const char* name, int type, float startValue)
    {
        InputAxis axis(name);
        axis.type = type;
        axis.SetValue(startValue);
        m_Input->GetAxes().push_back(axis);
        return m_Input->GetAxes().back();
    }

    InputManager* m_Input = nullptr;
};

// The manager is class 13 under its registered name and sits in slot 1.
TEST_F(InputManagerTest, RegisteredClassInItsSlot)
{
    EXPECT_EQ(m_Input->GetClassIDOfInstance(), 13);
    EXPECT_STREQ(m_Input->GetClassName(), "InputManager");
    EXPECT_TRUE(m_Input->IsDerivedFrom(GlobalGameManager::kClassID));
    EXPECT_EQ(GetInputManager(), nullptr);
    SetManagerInSlot(kInputManagerSlot, m_Input);
    EXPECT_EQ(GetInputManager(), m_Input);
    SetManagerInSlot(kInputManagerSlot, nullptr);
    EXPECT_TRUE(m_Input->GetSimulateMouseWithTouches());
    EXPECT_FALSE(m_Input->IsQuitRequested());
}

// The default configuration the data builder writes: 18 axes in a fixed order, keys resolved by name.
TEST_F(InputManagerTest, DefaultAxes)
{
    const InputManager::AxisList& axes = m_Input->GetAxes();
    const char* const names[] = {"Horizontal", "Vertical", "Fire1", "Fire2", "Fire3", "Jump",
                                 "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical",
                                 "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Submit", "Cancel"};
    const int types[] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(axes.size(), 18u);
    for (size_t i = 0; i < axes.size(); ++i)
    {
        EXPECT_EQ(axes[i].m_Name, names[i]) << i;
        EXPECT_EQ(axes[i].type, types[i]) << i;
        EXPECT_EQ(axes[i].joyNum, 0) << i;
        EXPECT_TRUE(axes[i].descriptiveName.empty());
    }
    const InputAxis& horizontal = axes[0];
    EXPECT_EQ(horizontal.positiveButton, kKeyRightArrow);
    EXPECT_EQ(horizontal.negativeButton, kKeyLeftArrow);
    EXPECT_EQ(horizontal.altPositiveButton, 'd');
    EXPECT_EQ(horizontal.altNegativeButton, 'a');
    EXPECT_TRUE(horizontal.snap);
    EXPECT_EQ(horizontal.gravity, 3.0f);
    EXPECT_EQ(horizontal.sensitivity, 3.0f);
    EXPECT_EQ(axes[1].altNegativeButton, 's');
    EXPECT_EQ(axes[2].positiveButton, StringToKeyCode("left ctrl"));
    EXPECT_EQ(axes[2].altPositiveButton, MouseButtonKeyCode(0));
    EXPECT_EQ(axes[2].negativeButton, kKeyCodeNone);
    EXPECT_EQ(axes[4].positiveButton, 310);
    EXPECT_EQ(axes[4].altPositiveButton, MouseButtonKeyCode(2));
    EXPECT_EQ(axes[5].positiveButton, kKeySpace);
    EXPECT_EQ(axes[5].gravity, 1000.0f);
    EXPECT_EQ(axes[6].dead, 0.0f);
    EXPECT_EQ(axes[7].axis, 1);
    EXPECT_EQ(axes[8].axis, 2);
    EXPECT_EQ(axes[9].dead, 0.19f);
    EXPECT_FALSE(axes[9].invert);
    EXPECT_TRUE(axes[10].invert);
    EXPECT_EQ(axes[10].axis, 1);
    EXPECT_EQ(axes[14].positiveButton, JoystickButtonKeyCode(0, 3));
    EXPECT_EQ(axes[15].positiveButton, kKeyReturn);
    EXPECT_EQ(axes[15].altPositiveButton, JoystickButtonKeyCode(0, 0));
    EXPECT_EQ(axes[16].positiveButton, StringToKeyCode("enter"));
    EXPECT_EQ(axes[16].altPositiveButton, kKeySpace);
    EXPECT_EQ(axes[17].positiveButton, kKeyEscape);
    EXPECT_EQ(axes[17].altPositiveButton, JoystickButtonKeyCode(0, 1));
}

// Same-named axes combine to the value of largest magnitude; on a tie the earlier axis wins.
TEST_F(InputManagerTest, SameNamedAxesCombineByMagnitude)
{
    struct Case
    {
        float first, second, expected;
    } cases[] = {{0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}, {0.2f, -0.7f, -0.7f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        m_Input->GetAxes().clear();
        AddAxis("Horizontal", 7, c.first);
        AddAxis("Horizontal", 7, c.second);
        AddAxis("Horizontalx", 7, 0.9f);
        EXPECT_EQ(m_Input->GetAxis("Horizontal"), c.expected) << c.first << " " << c.second;
    }
    EXPECT_EQ(m_Input->GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(m_Input->GetAxis("Horizonta"), 0.0f);
}

// With the default axes the key axis and the stick share "Horizontal": the larger one shows, the key
// axis on a tie; the default stick "Vertical" is inverted.
TEST_F(InputManagerTest, DefaultKeyAndStickAxesShareNames)
{
    m_Input->SetJoystickAxis(2, 0, -0.595f);
    m_Input->SetKeyState(kKeyRightArrow, 1);
    m_Input->ProcessInput(0.1f);
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), -0.5f, 1e-5f);
    EXPECT_EQ(m_Input->GetAxisRaw("Horizontal"), 1.0f);

    m_Input->SetJoystickAxis(2, 0, 0.0f);
    m_Input->SetJoystickAxis(3, 1, 0.595f);
    m_Input->ProcessInput(0.1f);
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.6f, 1e-5f);
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), -0.5f, 1e-5f);

    // Key axis and stick both at 1: the key axis (first in the list) is reported.
    m_Input->GetAxes()[0].SetValue(1.0f);
    m_Input->GetAxes()[9].SetValue(-1.0f);
    EXPECT_EQ(m_Input->GetAxis("Horizontal"), 1.0f);
}

// For names carried only by mouse or stick axes the raw query reports the processed value.
TEST_F(InputManagerTest, RawValueOnlyForKeyAxes)
{
    m_Input->SetMouseDelta(Vector2f(4.0f, 0.0f));
    m_Input->SetJoystickAxis(1, 1, 0.595f);
    m_Input->ProcessInput(0.1f);
    EXPECT_NEAR(m_Input->GetAxis("Mouse X"), 0.4f, 1e-6f);
    EXPECT_EQ(m_Input->GetAxisRaw("Mouse X"), m_Input->GetAxis("Mouse X"));
    EXPECT_EQ(m_Input->GetAxisRaw("Vertical"), m_Input->GetAxis("Vertical"));
}

// GetButton looks at the keys of every axis of the name; GetButtonDown only at key axes.
TEST_F(InputManagerTest, ButtonQueriesAndAxisTypes)
{
    m_Input->GetAxes().clear();
    AddAxis("Look", InputAxis::kMouseMovement, 0.0f).positiveButton = 'q';
    AddAxis("Stick", InputAxis::kJoystickAxis, 0.0f).altNegativeButton = 'e';
    AddAxis("Fire", InputAxis::kKeyOrButton, 0.0f).altNegativeButton = MouseButtonKeyCode(1);
    m_Input->SetKeyState('q', 1);
    m_Input->SetKeyState('e', 1);
    m_Input->SetKeyState(MouseButtonKeyCode(1), 1);
    EXPECT_TRUE(m_Input->GetButton("Look"));
    EXPECT_TRUE(m_Input->GetButton("Stick"));
    EXPECT_FALSE(m_Input->GetButtonDown("Look"));
    EXPECT_FALSE(m_Input->GetButtonDown("Stick"));
    EXPECT_TRUE(m_Input->GetButtonDown("Fire"));
    EXPECT_TRUE(m_Input->GetMouseButtonDown(1));
    EXPECT_FALSE(m_Input->GetButton("Nothing"));

    // Held across the frame end: still a button, no longer down.
    m_Input->InputEndFrame();
    EXPECT_TRUE(m_Input->GetButton("Fire"));
    EXPECT_FALSE(m_Input->GetButtonDown("Fire"));
    EXPECT_TRUE(m_Input->GetMouseButton(1));
}

// Key events: a press and release inside one frame counts as held, down and up for that frame only;
// repeats and stray releases make no events; codes outside 1 to 569 are never written or reported.
TEST_F(InputManagerTest, KeyEventsWithinAndAcrossFrames)
{
    m_Input->SetKeyState('x', 1);
    m_Input->SetKeyState('x', 0);
    EXPECT_TRUE(m_Input->GetKey('x'));
    EXPECT_TRUE(m_Input->GetKeyDown('x'));
    EXPECT_TRUE(m_Input->GetKeyUp('x'));
    m_Input->InputEndFrame();
    EXPECT_FALSE(m_Input->GetKey('x'));
    EXPECT_FALSE(m_Input->GetKeyDown('x'));
    EXPECT_FALSE(m_Input->GetKeyUp('x'));

    m_Input->SetKeyState('y', 1);
    m_Input->InputEndFrame();
    m_Input->SetKeyState('y', 1);
    EXPECT_FALSE(m_Input->GetKeyDown('y'));
    EXPECT_TRUE(m_Input->GetKey('y'));
    m_Input->SetKeyState('y', 2);
    EXPECT_TRUE(m_Input->GetKeyUp('y'));
    EXPECT_FALSE(m_Input->GetKey('y'));

    m_Input->SetKeyState('z', 0);
    EXPECT_FALSE(m_Input->GetKeyUp('z'));

    for (int code : {0, -1, kKeyCodeCount, 100000})
    {
        m_Input->SetKeyState(code, 1);
        EXPECT_FALSE(m_Input->GetKey(code)) << code;
        EXPECT_FALSE(m_Input->GetKeyDown(code)) << code;
    }
}

// Slot 0 takes each axis from the joystick of largest magnitude, the first one on a tie; reads and
// writes outside the 12 x 20 table do nothing.
TEST_F(InputManagerTest, JoystickSlotsCombineAndStayInBounds)
{
    m_Input->SetJoystickAxis(0, 5, 0.9f);
    m_Input->SetJoystickAxis(2, 5, -0.4f);
    m_Input->SetJoystickAxis(7, 5, 0.3f);
    m_Input->SetJoystickAxis(3, 19, 0.25f);
    m_Input->SetJoystickAxis(11, 19, -0.25f);
    m_Input->ProcessInput(0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 5), -0.4f);
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 19), 0.25f);
    EXPECT_EQ(m_Input->GetJoystickAxis(0, 0), 0.0f);

    m_Input->SetJoystickAxis(12, 0, 1.0f);
    m_Input->SetJoystickAxis(-1, 0, 1.0f);
    m_Input->SetJoystickAxis(1, 20, 1.0f);
    m_Input->SetJoystickAxis(1, -1, 1.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(12, 0), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(1, 20), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(1, -1), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(2, 0), 0.0f);
}

// The frame end keeps what lasts (held keys, mouse position, sticks); a reset of the input state
// clears everything but the mouse position; Reset brings back the default axes.
TEST_F(InputManagerTest, FrameEndStateResetAndReset)
{
    m_Input->SetKeyState('w', 1);
    m_Input->SetMousePosition(Vector2f(10.0f, 20.0f));
    m_Input->SetMouseDelta(Vector2f(1.0f, 2.0f));
    m_Input->SetMouseScrollDelta(Vector2f(3.0f, 4.0f));
    m_Input->SetJoystickAxis(1, 1, 0.5f);
    m_Input->AppendInputString("ab");
    m_Input->InputEndFrame();
    EXPECT_TRUE(m_Input->GetKey('w'));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(10.0f, 20.0f));
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(m_Input->GetMouseScrollDelta(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(m_Input->GetJoystickAxis(1, 1), 0.5f);
    EXPECT_TRUE(m_Input->GetInputString().empty());

    m_Input->ProcessInput(0.1f);
    EXPECT_NE(m_Input->GetAxis("Vertical"), 0.0f);
    m_Input->SetMouseDelta(Vector2f(1.0f, 2.0f));
    m_Input->CheckConsistency();
    EXPECT_FALSE(m_Input->GetKey('w'));
    EXPECT_EQ(m_Input->GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(m_Input->GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(m_Input->GetJoystickAxis(1, 1), 0.0f);
    EXPECT_EQ(m_Input->GetMouseDelta(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(m_Input->GetMousePosition(), Vector2f(10.0f, 20.0f));

    m_Input->GetAxes().clear();
    AddAxis("Custom", 0, 0.0f);
    m_Input->SetCompositionString("ka");
    m_Input->Reset();
    EXPECT_EQ(m_Input->GetAxes().size(), 18u);
    EXPECT_EQ(m_Input->GetAxes()[0].m_Name, "Horizontal");
    EXPECT_TRUE(m_Input->GetCompositionString().empty());
}

// Without an argument the axes move by the time manager's frame delta, and by nothing without one.
TEST_F(InputManagerTest, ProcessInputUsesTheTimeManagersDelta)
{
    RegisterTestClasses<TimeManager>();
    m_Input->SetKeyState(kKeyUpArrow, 1);
    m_Input->ProcessInput();
    EXPECT_EQ(m_Input->GetAxis("Vertical"), 0.0f);

    TimeManager* time = CreateObjectFromCode<TimeManager>();
    SetManagerInSlot(kTimeManagerSlot, time);
    m_Input->ProcessInput();
    EXPECT_NEAR(m_Input->GetAxis("Vertical"), 3.0f * time->GetDeltaTime(), 1e-6f);
    DestroyObjectNow(time);
    EXPECT_EQ(GetTimeManager(), nullptr);
}

// Nodes of the stored layout: names, types, versions and meta flags as the data files carry them.
TEST_F(InputManagerTest, TypeTree)
{
    const TypeTree root = BuildObjectTypeTree(*m_Input);
    EXPECT_EQ(root.m_Name, "Base");
    EXPECT_EQ(root.m_Type, "InputManager");
    EXPECT_EQ(root.m_Version, 2);
    ASSERT_EQ(root.m_Children.size(), 1u);
    const TypeTree& list = root.m_Children.front();
    EXPECT_EQ(list.m_Name, "m_Axes");
    EXPECT_EQ(list.m_Type, "vector");
    EXPECT_EQ(list.m_MetaFlag & 0x800u, 0x800u);
    const TypeTree* element = root.FindChildByPath("m_Axes.Array.data");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->m_Type, "InputAxis");
    EXPECT_EQ(element->m_Version, 3);

    struct Field
    {
        const char* name;
        const char* type;
        uint32_t metaFlags;
    } fields[] = {
        {"m_Name", "string", 0},
        {"descriptiveName", "string", 0},
        {"descriptiveNegativeName", "string", 0},
        {"negativeButton", "string", 0x800},
        {"positiveButton", "string", 0x800},
        {"altNegativeButton", "string", 0x800},
        {"altPositiveButton", "string", 0x800},
        {"gravity", "float", 0},
        {"dead", "float", 0},
        {"sensitivity", "float", 0x800},
        {"snap", "bool", 0},
        {"invert", "bool", 0},
        {"type", "int", 0x800},
        {"axis", "int", 0},
        {"joyNum", "int", 0},
    };
    ASSERT_EQ(element->m_Children.size(), std::size(fields));
    size_t i = 0;
    for (const TypeTree& child : element->m_Children)
    {
        const Field& field = fields[i++];
        EXPECT_EQ(child.m_Name, field.name);
        EXPECT_EQ(child.m_Type, field.type) << field.name;
        // Only the flags the class gives; alignment marks are the builder's own.
        EXPECT_EQ(child.m_MetaFlag & 0x3FFFu, field.metaFlags) << field.name;
    }
    const TypeTree* nameChars = root.FindChildByPath("m_Axes.Array.data.m_Name.Array.data");
    ASSERT_NE(nameChars, nullptr);
    EXPECT_EQ(nameChars->m_Type, "char");
    const TypeTree* invert = root.FindChildByPath("m_Axes.Array.data.invert");
    ASSERT_NE(invert, nullptr);
    EXPECT_NE(invert->m_MetaFlag & kFollowedByAlignMetaFlag, 0u);
}

// The exact stored bytes of one axis: key codes as names, padding after the two flags; a name that is
// no key reads as no key and is written back as an empty name.
TEST_F(InputManagerTest, StoredAxisBytes)
{
    auto axisBytes = [](const char* positive) {
        ByteBuilder bytes;
        bytes.Int(1)
            .String("Jump")
            .String("up")
            .String("")
            .String("left")
            .String(positive)
            .String("")
            .String("mouse 1")
            .Float(2.0f)
            .Float(0.25f)
            .Float(4.0f)
            .Bool(true)
            .Bool(false)
            .Align()
            .Int(2)
            .Int(3)
            .Int(4);
        return bytes.Bytes();
    };
    ASSERT_TRUE(ReadObjectBytes(*m_Input, axisBytes("no such key")));
    ASSERT_EQ(m_Input->GetAxes().size(), 1u);
    const InputAxis& axis = m_Input->GetAxes()[0];
    EXPECT_EQ(axis.m_Name, "Jump");
    EXPECT_EQ(axis.descriptiveName, "up");
    EXPECT_EQ(axis.negativeButton, kKeyLeftArrow);
    EXPECT_EQ(axis.positiveButton, kKeyCodeNone);
    EXPECT_EQ(axis.altNegativeButton, kKeyCodeNone);
    EXPECT_EQ(axis.altPositiveButton, MouseButtonKeyCode(1));
    EXPECT_EQ(axis.gravity, 2.0f);
    EXPECT_EQ(axis.dead, 0.25f);
    EXPECT_EQ(axis.sensitivity, 4.0f);
    EXPECT_TRUE(axis.snap);
    EXPECT_FALSE(axis.invert);
    EXPECT_EQ(axis.type, 2);
    EXPECT_EQ(axis.axis, 3);
    EXPECT_EQ(axis.joyNum, 4);

    EXPECT_EQ(WriteObjectBytes(*m_Input), axisBytes(""));
}

// Writing and reading the default configuration gives it back, run-time values not included.
TEST_F(InputManagerTest, DefaultAxesRoundTrip)
{
    m_Input->GetAxes()[0].SetValue(0.5f);
    const std::vector<uint8_t> bytes = WriteObjectBytes(*m_Input);

    InputManager* loaded = CreateObjectFromCode<InputManager>();
    loaded->GetAxes().clear();
    loaded->GetAxes().push_back(InputAxis("Left over"));
    loaded->GetAxes()[0].SetValue(0.75f);
    ASSERT_TRUE(ReadObjectBytes(*loaded, bytes));
    ASSERT_EQ(loaded->GetAxes().size(), 18u);
    for (size_t i = 0; i < 18; ++i)
    {
        const InputAxis& a = m_Input->GetAxes()[i];
        const InputAxis& b = loaded->GetAxes()[i];
        EXPECT_EQ(a.m_Name, b.m_Name);
        EXPECT_EQ(a.positiveButton, b.positiveButton) << i;
        EXPECT_EQ(a.negativeButton, b.negativeButton) << i;
        EXPECT_EQ(a.altPositiveButton, b.altPositiveButton) << i;
        EXPECT_EQ(a.altNegativeButton, b.altNegativeButton) << i;
        EXPECT_EQ(a.gravity, b.gravity) << i;
        EXPECT_EQ(a.dead, b.dead) << i;
        EXPECT_EQ(a.sensitivity, b.sensitivity) << i;
        EXPECT_EQ(a.snap, b.snap) << i;
        EXPECT_EQ(a.invert, b.invert) << i;
        EXPECT_EQ(a.type, b.type) << i;
        EXPECT_EQ(a.axis, b.axis) << i;
        EXPECT_EQ(b.GetValue(), 0.0f) << i;
    }
    EXPECT_EQ(WriteObjectBytes(*loaded), bytes);
    DestroyObjectNow(loaded);
}
} // namespace
