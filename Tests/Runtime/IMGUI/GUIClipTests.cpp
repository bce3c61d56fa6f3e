#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/InputEvent.h"
#include "Tests/Support/LogCapture.h"

namespace
{
InputEvent MouseAt(float x, float y, int type = InputEvent::kMouseMove)
{
    InputEvent event;
    event.type = type;
    event.mousePositionX = x;
    event.mousePositionY = y;
    return event;
}

// A clip pushed on the base entry sits where it was asked; the mouse reads in its local coordinates; a clip
// reaching left of its parent is cut and keeps the cut amount in its scroll offset.
// Guards against mouse coordinates left in screen space inside a clip, and a cut clip losing its offset.
TEST(GUIClipTest, PushPlacesAndCutsClips)
{
    GUIClipState clip;
    InputEvent event = MouseAt(15, 12);
    clip.BeginOnGUI(event);
    EXPECT_FLOAT_EQ(event.mousePositionX, 15);
    clip.Push(event, Rectf(10, 10, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(clip.GetTop()->physicalRect, Rectf(10, 10, 100, 50));
    EXPECT_FLOAT_EQ(event.mousePositionX, 5);
    EXPECT_FLOAT_EQ(event.mousePositionY, 2);
    EXPECT_TRUE(clip.IsMouseInside());
    EXPECT_EQ(clip.GetVisibleRect(), Rectf(0, 0, 100, 50));

    clip.Push(event, Rectf(-20, 0, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(clip.GetTop()->physicalRect.x, 10);
    EXPECT_FLOAT_EQ(clip.GetTop()->physicalRect.width, 80);
    EXPECT_FLOAT_EQ(clip.GetTop()->scrollOffset.x, -20);
    EXPECT_EQ(clip.GetVisibleRect(), Rectf(20, 0, 80, 50));
    clip.Pop(event);
    clip.Pop(event);
    clip.EndOnGUI(event);
    EXPECT_FLOAT_EQ(event.mousePositionX, 15);
    EXPECT_FLOAT_EQ(event.mousePositionY, 12);
}

// The base entry is never popped; pushing on an empty stack and unbalanced calls are reported, not followed.
// Guards against unbalanced clips corrupting the stack silently.
TEST(GUIClipTest, MisuseIsReported)
{
    GUIClipState clip;
    InputEvent event = MouseAt(0, 0);
    {
        LogCapture log;
        clip.Push(event, Rectf(0, 0, 1, 1), Vector2f(0, 0), Vector2f(0, 0), false);
        EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
        EXPECT_EQ(clip.GetCount(), 0);
    }
    clip.BeginOnGUI(event);
    {
        LogCapture log;
        clip.Pop(event);
        EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
        EXPECT_EQ(clip.GetCount(), 1);
    }
    clip.Push(event, Rectf(0, 0, 1, 1), Vector2f(0, 0), Vector2f(0, 0), false);
    {
        LogCapture log;
        clip.EndOnGUI(event);
        EXPECT_TRUE(log.Contains(
            "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)"));
    }
    // Used and ignored events stop early legitimately.
    clip.BeginOnGUI(event);
    clip.Push(event, Rectf(0, 0, 1, 1), Vector2f(0, 0), Vector2f(0, 0), false);
    event.type = InputEvent::kUsed;
    {
        LogCapture log;
        clip.EndOnGUI(event);
        EXPECT_TRUE(log.Messages().empty());
    }
}

// A matrix that cannot be inverted is refused; a translation moves the mouse in local coordinates.
// Guards against a singular matrix making the mouse unreadable.
TEST(GUIClipTest, MatrixChangesMouseCoordinates)
{
    GUIClipState clip;
    InputEvent event = MouseAt(15, 0);
    clip.BeginOnGUI(event);
    Matrix4x4f flat = Matrix4x4f::identity;
    flat.SetScale(Vector3f(1, 1, 0));
    {
        LogCapture log;
        clip.SetMatrix(event, flat);
        EXPECT_TRUE(log.ContainsPart("Ignoring invalid matrix assinged to GUI.matrix"));
    }
    EXPECT_TRUE(clip.GetMatrix().IsIdentity());
    Matrix4x4f shift;
    shift.SetTranslate(Vector3f(5, 0, 0));
    clip.SetMatrix(event, shift);
    EXPECT_FLOAT_EQ(event.mousePositionX, 10);
    clip.EndOnGUI(event);
}

// The clip texture matrix maps the visible rectangle onto the mask's opaque texels 1 to 14; an empty clip, also
// one on the screen's edge (where a scale of infinity once made NaN), maps every point outside them.
// Guards against the mask's transparent rim showing inside the visible rectangle.
TEST(GUIClipTest, ClipTextureMatrixCoversTheOpaqueTexels)
{
    const Matrix4x4f m = CalculateGUIClipTextureMatrix(Rectf(10, 20, 100, 50));
    const Vector3f topLeft = m.MultiplyPoint3(Vector3f(10, 20, 0));
    const Vector3f bottomRight = m.MultiplyPoint3(Vector3f(110, 70, 0));
    EXPECT_FLOAT_EQ(topLeft.x, 1.0f / 16);
    EXPECT_FLOAT_EQ(topLeft.y, 1.0f / 16);
    EXPECT_FLOAT_EQ(bottomRight.x, 15.0f / 16);
    EXPECT_FLOAT_EQ(bottomRight.y, 15.0f / 16);
    for (const Rectf& rect : {Rectf(0, 0, 0, 10), Rectf(5, 0, 10, 0), Rectf(0, 5, -3, 10)})
    {
        const Matrix4x4f empty = CalculateGUIClipTextureMatrix(rect);
        for (const Vector3f& point : {Vector3f(0, 0, 0), Vector3f(5, 5, 0), Vector3f(-100, 300, 0)})
        {
            const Vector3f uv = empty.MultiplyPoint3(point);
            EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
            EXPECT_LT(uv.x, 0.0f);
            EXPECT_LT(uv.y, 0.0f);
        }
    }
}
} // namespace
