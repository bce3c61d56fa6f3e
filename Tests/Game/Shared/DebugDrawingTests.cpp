/*
 * Checks the shapes ZERudid draws by catching their lines where the script API would hand them to
 * the engine. The fixture binds a recorder as the DrawLine internal call; the tests then call
 * ZERudid and compare the entries of s_Lines by index, so the order of drawing is part of what
 * they pin down. The list is shared by the whole file and has to be cleared between shapes whose
 * indices should start at 0. The last test draws nothing and checks screen rectangles and the
 * shared pixel texture instead.
 */
#include "Game/Shared/Extensions/ZERudid.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/EngineModules.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Screen.h"
#include "Tests/ScriptApi/ScriptApiTest.h"
#include "Tests/Support/ObjectTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
using Game::ZERudid;
using OrrinEngine::Color;
using OrrinEngine::Vector3;

struct Line
{
    Vector3 from, to;
    Color colour;
    float duration;
    bool depthTest;
};
std::vector<Line> s_Lines;

// The engine's debug lines, recorded where the script API hands them over.
void RecordDebugLine(Vector3& from, Vector3& to, Color& colour, float duration, bool depthTest)
{
    // Stores copies, because the arguments are references into the caller and the tests read the
    // list after the draw call has returned.
    s_Lines.push_back({from, to, colour, duration, depthTest});
}

class DebugDrawingTest : public ScriptApiTest
{
protected:
    void SetUp() override
    {
        ScriptApiTest::SetUp();
        EnsureEngineClassesRegistered();
        RegisterAllInternalCalls();
        // Comes after RegisterAllInternalCalls so that the recorder is the binding left in place.
        // The cast drops the signature, so the compiler won't notice if RecordDebugLine's
        // parameters stop matching the call.
        ScriptRuntime::AddInternalCall("OrrinEngine.Debug::INTERNAL_CALL_DrawLine",
                                       reinterpret_cast<const void*>(&RecordDebugLine));
        s_Lines.clear();
    }
    // Adds up the three axis differences and allows 1e-5 in total, since a circle point such as
    // cos(90°) comes out as a tiny float rather than exactly 0.
    static bool Near(Vector3 a, Vector3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-5f; }
    static void ExpectLine(size_t i, Vector3 from, Vector3 to)
    {
        // Leaves this helper only, not the calling test; it keeps a missing line from being read
        // past the end of the list.
        ASSERT_LT(i, s_Lines.size());
        EXPECT_TRUE(Near(s_Lines[i].from, from) && Near(s_Lines[i].to, to))
            << "line " << i << ": (" << s_Lines[i].from.x << ", " << s_Lines[i].from.y << ", " << s_Lines[i].from.z
            << ") to (" << s_Lines[i].to.x << ", " << s_Lines[i].to.y << ", " << s_Lines[i].to.z << ")";
    }
};

// Paths close back to their first point, circles are closed polygons in the horizontal plane from +x towards
// +z, and every line lasts one frame with the depth test on.
TEST_F(DebugDrawingTest, PathsAndCircles)
{
    auto* path = ScriptRuntime::ArrayOf<Vector3>::New(3);
    path->Data()[0] = {0, 0, 0};
    path->Data()[1] = {1, 0, 0};
    path->Data()[2] = {1, 1, 0};
    ZERudid::DrawPath(path, Color(1, 1, 1, 1), true);
    ASSERT_EQ(s_Lines.size(), 3u);
    // Three points give two segments and then the closing one, which is recorded from the first
    // point to the last, not the other way round.
    ExpectLine(2, {0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(s_Lines[0].duration, 0.0f);
    EXPECT_TRUE(s_Lines[0].depthTest);

    s_Lines.clear();
    ZERudid::DrawCircle({0, 0, 0}, 1, 4, Color(1, 0, 0, 1));
    ASSERT_EQ(s_Lines.size(), 4u);
    // Four segments step by 90 degrees: +x, +z, -x, -z. The fourth line closes the circle and
    // again starts at the first point, hence (1, 0, 0) to (0, 0, -1).
    ExpectLine(0, {1, 0, 0}, {0, 0, 1});
    ExpectLine(1, {0, 0, 1}, {-1, 0, 0});
    ExpectLine(2, {-1, 0, 0}, {0, 0, -1});
    ExpectLine(3, {1, 0, 0}, {0, 0, -1});
    s_Lines.clear();
    // One segment makes no circle, so the single line recorded is DrawLine's. It ends at (2, 2, 2)
    // although the second argument is zero, which shows that this argument isn't taken as the end
    // point.
    ZERudid::DrawCircle({0, 0, 0}, 1, 1, Color(1, 0, 0, 1));
    ZERudid::DrawLine({2, 2, 2}, {0, 0, 0}, Color(1, 0, 0, 1));
    ASSERT_EQ(s_Lines.size(), 1u);
    ExpectLine(0, {2, 2, 2}, {2, 2, 2});
}

// Crosses, axes and boxes draw their lines in their documented order and colours.
TEST_F(DebugDrawingTest, CrossesAxesAndBoxes)
{
    // The size is the full length of an arm: 2 around x = 1 runs from 0 to 2.
    ZERudid::DrawCross({1, 0, 0}, 2, Color(1, 1, 1, 1));
    ExpectLine(0, {0, 0, 0}, {2, 0, 0});
    ExpectLine(1, {1, 0, 1}, {1, 0, -1});
    s_Lines.clear();
    ZERudid::DrawAxis({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 2);
    ASSERT_EQ(s_Lines.size(), 3u);
    EXPECT_EQ(s_Lines[0].colour.g, 1.0f);
    EXPECT_EQ(s_Lines[1].colour.b, 1.0f);
    EXPECT_EQ(s_Lines[2].colour.r, 1.0f);
    // The blue line is drawn second though its direction is passed last: (0, 0, 1) times the
    // length 2 ends at (0, 0, 2).
    ExpectLine(1, {0, 0, 0}, {0, 0, 2});
    s_Lines.clear();
    // A size of 2 around the origin puts the corners at -1 and 1; three of the twelve edges are
    // sampled.
    ZERudid::DrawBounds(OrrinEngine::Bounds({0, 0, 0}, {2, 2, 2}), Color(1, 1, 1, 1));
    ASSERT_EQ(s_Lines.size(), 12u);
    ExpectLine(0, {-1, -1, -1}, {-1, -1, 1});
    ExpectLine(6, {1, 1, 1}, {1, 1, -1});
    ExpectLine(11, {1, -1, -1}, {1, 1, -1});
}

// An ellipse between equal points draws nothing; one of no height draws both halves on the line between them.
TEST_F(DebugDrawingTest, Ellipses)
{
    ZERudid::DrawEllipse({1, 1, 1}, {1, 1, 1}, 2, {0, 1, 0});
    EXPECT_TRUE(s_Lines.empty());
    ZERudid::DrawEllipse({0, 0, 0}, {0, 0, 4}, 0, {0, 1, 0});
    ASSERT_EQ(s_Lines.size(), 24u + 24u + 1u + 4u);
    for (const Line& line : s_Lines)
        for (Vector3 p : {line.from, line.to})
            if (std::fabs(p.x) > 0.15f || std::fabs(p.y) > 1e-4f)
                ADD_FAILURE() << "off the line: " << p.x << ", " << p.y << ", " << p.z;
    // The two halves take 24 lines each, indices 0 to 47, so the line joining the points is at 48,
    // with four more after it.
    ExpectLine(48, {0, 0, 0}, {0, 0, 4});
}

TEST_F(DebugDrawingTest, ScreenRectanglesAndThePixel)
{
    // The screen is what the view reports, not what was asked for.
    GetScreenManager().SetScreenSize(640.0f, 960.0f);
    // Fractions scale by the screen size without flipping y: 0.5 * 960 = 480 and 0.25 * 960 = 240.
    const OrrinEngine::Rect r = ZERudid::ViewportRectToScreenRect(OrrinEngine::Rect(0, 0.5f, 1, 0.25f));
    EXPECT_EQ(r.m_XMin, 0);
    EXPECT_EQ(r.m_YMin, 480);
    EXPECT_EQ(r.m_Width, 640);
    EXPECT_EQ(r.m_Height, 240);
    OrrinEngine::Texture2D* pixel = ZERudid::get_pixel();
    EXPECT_EQ(ZERudid::get_pixel(), pixel);
    // The pixel is cached between calls, but a destroyed one has to be replaced by a new texture.
    // The old pointer is only compared afterwards, not read.
    OrrinEngine::Object::DestroyImmediate(pixel);
    EXPECT_NE(ZERudid::get_pixel(), pixel);
}

}
