/*
 * Checks how an input axis turns held keys, stick positions and mouse movement into a processed
 * and a raw value. Most cases sit in a table whose rows are loaded one after another into a single
 * InputManager, advanced by one fixed step and compared with the expected pair. A separate test
 * carries one axis through several frames, where the value left by one frame is the start of the
 * next. Both tests put their input in before ProcessInput and read the results after it.
 */
#include "Runtime/Core/Input/InputAxis.h"

#include <gtest/gtest.h>

#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/Input/KeyCodes.h"
#include "Tests/Support/ObjectTestSupport.h"

namespace
{
// The three codes must differ, so that a row can hold one key without also pressing another.
constexpr int kPositive = kKeyRightArrow;
constexpr int kNegative = kKeyLeftArrow;
constexpr int kAltPositive = 'd';

// One frame of one axis: its configuration, its value before the frame, what is held, and the result.
struct AxisCase
{
    const char* what;
    int type = InputAxis::kKeyOrButton;
    // For a key axis this is a speed per second, so 3 gives a step of 0.3 in a 0.1 s frame. For
    // stick and mouse axes it is a plain factor without the frame time: mouse input 5 at 0.1 gives
    // 0.5.
    float sensitivity = 3.0f;
    // Also helps a reversal: from -0.5 the positive key adds 0.3, and as -0.2 is still negative,
    // gravity adds another 0.3 to end at 0.1. At sensitivity 6 the first step already reaches 0.1
    // and gravity stays out.
    float gravity = 3.0f;
    // What lies past the zone is stretched back to the full range: 0.595 with a zone of 0.19 gives
    // (0.595 - 0.19) / 0.81 = 0.5.
    float dead = 0.001f;
    bool snap = false;
    bool invert = false;
    int axis = 0;
    // Given as seen from outside, after inversion. An inverted axis starting at 0.4 therefore
    // counts as -0.4 inside, which is why the positive key makes it snap.
    float start = 0.0f;
    bool positive = false;
    bool negative = false;
    bool altPositive = false;
    // Joystick slot 1 value, or mouse movement / scroll along `axis`.
    float input = 0.0f;
    // Expected result after clamping and inversion.
    float value = 0.0f;
    // Expected input before sensitivity, dead zone and clamping, but with inversion applied: a
    // stick at 2 stays 2, an inverted one at 0.595 becomes -0.595. Two opposite keys cancel to 0.
    float raw = 0.0f;
};

// Key axes move by sensitivity x dt towards the held direction and return by gravity x dt; snap, dead
// zone and invert change that as configured. Frames are 0.1 s.
const AxisCase kAxisCases[] = {
    {.what = "positive key from rest", .positive = true, .value = 0.3f, .raw = 1.0f},
    {.what = "positive key stops at 1", .start = 0.95f, .positive = true, .value = 1.0f, .raw = 1.0f},
    {.what = "negative key from rest", .negative = true, .value = -0.3f, .raw = -1.0f},
    {.what = "negative key stops at -1", .start = -0.95f, .negative = true, .value = -1.0f, .raw = -1.0f},
    {.what = "alternative positive key", .altPositive = true, .value = 0.3f, .raw = 1.0f},
    {.what = "reversing without snap adds gravity while still negative", .start = -0.5f, .positive = true,
     .value = 0.1f, .raw = 1.0f},
    {.what = "reversing without snap, gravity not needed", .sensitivity = 6.0f, .start = -0.5f, .positive = true,
     .value = 0.1f, .raw = 1.0f},
    {.what = "reversing positive with snap jumps to 0", .snap = true, .start = -0.4f, .positive = true,
     .value = 0.0f, .raw = 1.0f},
    {.what = "reversing negative with snap jumps to 0", .snap = true, .start = 0.4f, .negative = true,
     .value = 0.0f, .raw = -1.0f},
    {.what = "snap does not hold back the same direction", .snap = true, .start = 0.4f, .positive = true,
     .value = 0.7f, .raw = 1.0f},
    {.what = "both directions keep the value", .start = 0.6f, .positive = true, .negative = true, .value = 0.6f,
     .raw = 0.0f},
    {.what = "gravity returns a released axis", .start = 0.5f, .value = 0.2f},
    {.what = "gravity stops at 0", .start = 0.1f, .value = 0.0f},
    {.what = "gravity returns a negative axis", .start = -0.5f, .value = -0.2f},
    {.what = "gravity stops at 0 from below", .start = -0.1f, .value = 0.0f},
    {.what = "no gravity keeps the value", .gravity = 0.0f, .start = 0.7f, .value = 0.7f},
    {.what = "button axis reaches 1 in one frame", .sensitivity = 1000.0f, .gravity = 1000.0f, .positive = true,
     .value = 1.0f, .raw = 1.0f},
    {.what = "button axis drops to 0 in one frame", .sensitivity = 1000.0f, .gravity = 1000.0f, .start = 1.0f,
     .value = 0.0f},
    {.what = "inverted positive key", .invert = true, .positive = true, .value = -0.3f, .raw = -1.0f},
    {.what = "inverted axis returns by gravity", .invert = true, .start = -0.5f, .value = -0.2f},
    {.what = "inverted snap sees the plain value", .snap = true, .invert = true, .start = 0.4f, .positive = true,
     .value = 0.0f, .raw = -1.0f},

    {.what = "stick inside the dead zone", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f, .dead = 0.19f,
     .input = 0.1f, .value = 0.0f, .raw = 0.1f},
    {.what = "stick rescaled past the dead zone", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f,
     .dead = 0.19f, .input = 0.595f, .value = 0.5f, .raw = 0.595f},
    {.what = "stick rescaled on the negative side", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f,
     .dead = 0.19f, .input = -0.595f, .value = -0.5f, .raw = -0.595f},
    {.what = "stick at -1", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f, .dead = 0.19f, .input = -1.0f,
     .value = -1.0f, .raw = -1.0f},
    {.what = "stick past 1 is clamped", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f, .dead = 0.19f,
     .input = 2.0f, .value = 1.0f, .raw = 2.0f},
    {.what = "sensitivity scales the stick before the dead zone", .type = InputAxis::kJoystickAxis,
     .sensitivity = 2.0f, .dead = 0.19f, .input = 0.3f, .value = (0.6f - 0.19f) / 0.81f, .raw = 0.3f},
    {.what = "sensitivity can push a small stick out of the dead zone", .type = InputAxis::kJoystickAxis,
     .sensitivity = 2.0f, .dead = 0.19f, .input = 0.1f, .value = (0.2f - 0.19f) / 0.81f, .raw = 0.1f},
    {.what = "inverted stick", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f, .dead = 0.19f,
     .invert = true, .input = 0.595f, .value = -0.5f, .raw = -0.595f},
    {.what = "stick ignores keys and start value", .type = InputAxis::kJoystickAxis, .sensitivity = 1.0f,
     .dead = 0.19f, .start = 0.8f, .positive = true, .input = 0.0f, .value = 0.0f, .raw = 0.0f},

    {.what = "mouse x", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .axis = 0, .input = 5.0f,
     .value = 0.5f, .raw = 5.0f},
    {.what = "mouse y", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .axis = 1, .input = -3.0f,
     .value = -0.3f, .raw = -3.0f},
    {.what = "scroll y", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .axis = 2, .input = 2.0f,
     .value = 0.2f, .raw = 2.0f},
    {.what = "scroll x", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .axis = 3, .input = 4.0f,
     .value = 0.4f, .raw = 4.0f},
    {.what = "other mouse axes read scroll y", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .axis = 9,
     .input = 2.0f, .value = 0.2f, .raw = 2.0f},
    {.what = "inverted mouse", .type = InputAxis::kMouseMovement, .sensitivity = 0.1f, .invert = true, .axis = 0,
     .input = 5.0f, .value = -0.5f, .raw = -5.0f},

    {.what = "unknown type keeps its value", .type = 7, .start = 0.25f, .positive = true, .value = 0.25f},
    {.what = "unknown type keeps its value when inverted", .type = 7, .invert = true, .start = 0.25f,
     .value = 0.25f},
};

class InputAxisTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses<InputManager>();
        m_Input = CreateObjectFromCode<InputManager>();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(m_Input, nullptr);
        // A new manager already holds the default axes, two of them named "Horizontal". Left in,
        // the default key axis would rise to 0.3 and hide the snapped 0 that the multi-frame test
        // expects, because the largest magnitude wins.
        m_Input->GetAxes().clear();
    }
    void TearDown() override { DestroyObjectNow(m_Input); }

    InputManager* m_Input = nullptr;
};

TEST_F(InputAxisTest, OneFrameOfEachConfiguration)
{
    for (const AxisCase& c : kAxisCases)
    {
        // The expectations below don't stop the loop, so the row's text is needed to tell which
        // one failed.
        SCOPED_TRACE(c.what);
        m_Input->GetAxes().clear();
        // No InputEndFrame runs between rows, and a key pressed and released within one frame
        // still counts as held. Without this reset, a key from one row would leak into the next,
        // as would mouse or scroll movement that the next row doesn't overwrite.
        m_Input->ResetInputState();
        InputAxis axis("Test");
        axis.type = c.type;
        axis.positiveButton = kPositive;
        axis.negativeButton = kNegative;
        axis.altPositiveButton = kAltPositive;
        axis.sensitivity = c.sensitivity;
        axis.gravity = c.gravity;
        axis.dead = c.dead;
        axis.snap = c.snap;
        axis.invert = c.invert;
        axis.axis = c.axis;
        // Must match the slot written below. Slot 0 would instead give the combined value of all
        // joysticks.
        axis.joyNum = 1;
        axis.SetValue(c.start);
        // The list stores a copy, so the axis has to be fully set up, start value included, before
        // this point.
        m_Input->GetAxes().push_back(axis);

        m_Input->SetKeyState(kPositive, c.positive);
        m_Input->SetKeyState(kNegative, c.negative);
        m_Input->SetKeyState(kAltPositive, c.altPositive);
        m_Input->SetJoystickAxis(1, c.axis, c.input);
        // The stick and one mouse source both receive the input; the axis type decides which is
        // read. Index 2 and unlisted ones such as 9 go to vertical scroll.
        if (c.axis == 0)
            m_Input->SetMouseDelta(Vector2f(c.input, 0.0f));
        else if (c.axis == 1)
            m_Input->SetMouseDelta(Vector2f(0.0f, c.input));
        else if (c.axis == 3)
            m_Input->SetMouseScrollDelta(Vector2f(c.input, 0.0f));
        else
            m_Input->SetMouseScrollDelta(Vector2f(0.0f, c.input));

        // The explicit step keeps the expected numbers independent of any time manager.
        m_Input->ProcessInput(0.1f);
        // Read from the axis itself, since GetAxisRaw reports the processed value for names that
        // only mouse or stick axes carry.
        const InputAxis& result = m_Input->GetAxes()[0];
        EXPECT_NEAR(result.GetValue(), c.value, 1e-5f);
        EXPECT_NEAR(result.GetRawValue(), c.raw, 1e-6f);
    }
}

// A snapping axis reversed from -0.4 sits at 0 for the reversing frame and rises from the next one;
// released with gravity 0 it then keeps its value.
TEST_F(InputAxisTest, SnapThenRiseThenHoldWithoutGravity)
{
    InputAxis axis("Horizontal");
    axis.positiveButton = kPositive;
    axis.sensitivity = 3.0f;
    axis.gravity = 0.0f;
    axis.snap = true;
    axis.SetValue(-0.4f);
    m_Input->GetAxes().push_back(axis);

    m_Input->SetKeyState(kPositive, 1);
    m_Input->ProcessInput(0.1f);
    // Without the snap, one step would have given -0.4 + 0.3 = -0.1.
    EXPECT_FLOAT_EQ(m_Input->GetAxis("Horizontal"), 0.0f);
    // Ends the frame but leaves the key held, so the next step adds 0.3 to 0.
    m_Input->InputEndFrame();
    m_Input->ProcessInput(0.1f);
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.3f, 1e-6f);
    m_Input->InputEndFrame();
    m_Input->SetKeyState(kPositive, 0);
    m_Input->ProcessInput(0.1f);
    m_Input->InputEndFrame();
    // A second frame without the key shows that the value doesn't drift; gravity 3 would have
    // brought 0.3 to 0 in the first.
    m_Input->ProcessInput(0.1f);
    EXPECT_NEAR(m_Input->GetAxis("Horizontal"), 0.3f, 1e-6f);
    // The raw value follows the keys alone, so it is 0 although the processed value stays at 0.3.
    EXPECT_FLOAT_EQ(m_Input->GetAxisRaw("Horizontal"), 0.0f);
}
} // namespace
