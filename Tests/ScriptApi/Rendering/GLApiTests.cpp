/*
 * Drives the immediate-mode GL script calls against a null graphics device that records what it is
 * asked to do. The fixture installs that device before a test and unwinds the matrix stacks while
 * it is still installed. The tests then read the recorded calls, the device's matrices, the stack
 * depth or the captured log.
 */
#include <cstring>

#include "Runtime/GfxDevice/NullGfxDevice.h"
#include "Runtime/Shaders/GLBindings.h"
#include "ScriptApi/Rendering/GL.h"
#include "Tests/ScriptApi/BindingTestSupport.h"
#include "Tests/Support/LogCapture.h"

using OrrinEngine::GL;

namespace
{
class GLApiTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        RegisterGLBindings();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // Whatever a test left pushed.
        while (GetGLMatrixStackDepth() > 1)
            GL::PopMatrix();
        // The device is a member of the fixture, so it has to be uninstalled before the fixture is
        // destroyed.
        SetGfxDevice(nullptr);
        BindingTest::TearDown();
    }
    size_t Count(NullGfxCall call) const
    {
        size_t n = 0;
        for (const NullGfxCallRecord& record : device.GetCalls())
            n += record.call == call;
        return n;
    }
    static bool Same(const Matrix4x4f& a, const Matrix4x4f& b)
    {
        // Compares the raw bytes, so a restored matrix must match exactly, with no tolerance for
        // rounding.
        return std::memcmp(a.GetPtr(), b.GetPtr(), 16 * sizeof(float)) == 0;
    }

    NullGfxDevice device;
};

TEST_F(GLApiTest, BeginTakesTheFourModesAndRaisesForAnyOther)
{
    EXPECT_EQ(RaisedMessage([] { GL::Begin(2); }), "Invalid mode for GL.Begin");
    EXPECT_EQ(RaisedClass([] { GL::Begin(2); }), "OrrinEngine.OrrinException");
    // After the refused Begin, a vertex and an End must not produce a draw.
    GL::Vertex3(0, 0, 0);
    GL::End();
    EXPECT_EQ(Count(NullGfxCall::Draw), 0u);
    // Lines: two vertices, one line drawn.
    GL::Begin(GL::LINES);
    GL::Color(OrrinEngine::Color(1, 0, 0, 1));
    GL::Vertex3(0, 0, 0);
    GL::Vertex(OrrinEngine::Vector3(1, 1, 0));
    GL::End();
    ASSERT_EQ(Count(NullGfxCall::Draw), 1u);
    const NullGfxCallRecord& draw = device.GetCalls().back();
    // In a draw record, a holds the primitive type and c the number of vertices.
    EXPECT_EQ(draw.a, int(kPrimitiveLines));
    EXPECT_EQ(draw.c, 2);
}

TEST_F(GLApiTest, PushAndPopRestoreTheMatricesAroundAnOrthographicLoad)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 100.0f);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    GL::PushMatrix();
    GL::LoadOrtho();
    EXPECT_FALSE(Same(device.GetProjectionMatrix(), projection));
    EXPECT_TRUE(Same(device.GetViewMatrix(), Matrix4x4f::identity));
    GL::PopMatrix();
    EXPECT_TRUE(Same(device.GetProjectionMatrix(), projection));
    EXPECT_TRUE(Same(device.GetViewMatrix(), view));
}

TEST_F(GLApiTest, TheStacksHoldFifteenPushesAndSayWhenFullOrEmpty)
{
    {
        // A single pop at the bottom logs its message three times and leaves the depth at 1.
        LogCapture log;
        GL::PopMatrix();
        EXPECT_EQ(log.Errors(), std::vector<std::string>(3, "Matrix stack empty"));
        EXPECT_EQ(GetGLMatrixStackDepth(), 1);
    }
    // The depth starts at 1, so 15 pushes bring it to 16. The next push is refused and the depth
    // stays there.
    for (int i = 0; i < 15; ++i)
        GL::PushMatrix();
    EXPECT_EQ(GetGLMatrixStackDepth(), 16);
    LogCapture log;
    GL::PushMatrix();
    EXPECT_EQ(log.Errors(), std::vector<std::string>(3, "Matrix stack full depth reached"));
    EXPECT_EQ(GetGLMatrixStackDepth(), 16);
}

TEST_F(GLApiTest, ClearAndPlugInInvalidation)
{
    // Asking for depth without colour clears the stencil as well.
    GL::Clear(true, false, OrrinEngine::Color(0, 0, 0, 1));
    ASSERT_EQ(device.GetCalls().back().call, NullGfxCall::Clear);
    EXPECT_EQ(uint32_t(device.GetCalls().back().a), uint32_t(kGfxClearDepth | kGfxClearStencil));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(0, 0, -5));
    device.SetViewMatrix(view);
    // The view matrix set just before has to survive the invalidation.
    InvalidateGraphicsStateForPlugins();
    EXPECT_EQ(Count(NullGfxCall::InvalidateState), 1u);
    EXPECT_TRUE(Same(device.GetViewMatrix(), view));
    EXPECT_EQ(GetGLMatrixStackDepth(), 1);
}
} // namespace
