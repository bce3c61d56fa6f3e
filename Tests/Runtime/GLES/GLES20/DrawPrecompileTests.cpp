#include <GLES3/gl3.h>

#include <cstring>
#include <string>

#include "Platform/GL/GLContext.h"
#include "Runtime/GLES/DrawPrecompileGLES.h"
#include "Tests/Runtime/GLES/GLES20/GLCallCounter.h"
#include "Tests/Support/DeviceImageScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"

namespace
{
class DrawPrecompileTest : public GLES2DeviceTest, public testing::WithParamInterface<int>
{
protected:
    int DeviceVersion() const override { return GetParam(); }

    // A triangle over the target's middle, positions only, committed to the dynamic buffer as the warm-up
    // commits its zero triangle.
    void CommitTriangle()
    {
        const float corners[9] = {-0.8f, -0.8f, 0.0f, 0.8f, -0.8f, 0.0f, 0.0f, 0.8f, 0.0f};
        void* vertices = nullptr;
        DynamicVBO& dynamic = device->GetDynamicVBO();
        ASSERT_TRUE(dynamic.AcquireChunk(1u, 3, 0, DynamicVBO::kDrawTriangleStrip, &vertices, nullptr));
        std::memcpy(vertices, corners, sizeof corners);
        dynamic.CommitChunk(3, 0);
    }
};

std::string PrecompileDeviceName(const testing::TestParamInfo<int>& info)
{
    return "GLES" + std::to_string(info.param);
}
} // namespace

// A draw recorded for the worker contexts is not drawn where it was made, and reading its state leaves the state
// the device's cache relies on (the active texture unit) as it was. A worker then draws it on a context of its
// own without writing a pixel of the shared target, since its vertices are zeros; the device's own draw of the
// same chunk afterwards is the triangle it always was.
TEST_P(DrawPrecompileTest, RecordedDrawsAreDrawnByAWorkerWithoutTouchingTheTarget)
{
    Program& p = MakeProgram(kColorProgram);
    ASSERT_TRUE(p.program->IsSupported());
    Bind(*p.program, *p.params, std::vector<uint8_t>(1, 0));
    const VertexChannelMap channels = *p.params->GetChannelMap();
    ASSERT_TRUE(device->CanPrecompileDraws());
    CommitTriangle();
    Clear(0.2f, 0.2f, 0.2f);
    glActiveTexture(GL_TEXTURE3);
    GLCallCounter& gl = GetGLCallCounter();
    gl.Reset();
    const int drawsBefore = device->GetFrameStats().GetCounters().drawCalls;

    device->RecordDrawsForPrecompile(true);
    device->GetDynamicVBO().DrawCommittedChunk(channels);
    device->RecordDrawsForPrecompile(false);
    EXPECT_EQ(gl.Count("glDrawArrays"), 0);
    EXPECT_EQ(device->GetFrameStats().GetCounters().drawCalls, drawsBefore);
    EXPECT_EQ(DrawPrecompileGLES::GetRecordedCount(), 1);
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE3);
    glActiveTexture(GL_TEXTURE0);

    // One worker, so the call counter is never written by two threads at once.
    EXPECT_EQ(DrawPrecompileGLES::DrawRecorded(*GLContext::GetCurrent(), 1), 1);
    EXPECT_EQ(gl.Count("glDrawArrays"), 1);
    EXPECT_EQ(DrawPrecompileGLES::GetRecordedCount(), 0);
    const ImageRGBA8 untouched = ReadBack();
    for (size_t i = 0; i < untouched.pixels.size(); i += 4)
        ASSERT_EQ(untouched.pixels[i], 51) << "pixel " << i / 4;

    device->GetDynamicVBO().DrawCommittedChunk(channels);
    const ImageRGBA8 drawn = ReadBack();
    const size_t middle = (size_t(drawn.width) * (drawn.height / 2) + drawn.width / 2) * 4;
    EXPECT_NE(drawn.pixels[middle], 51);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Devices, DrawPrecompileTest, testing::Values(2, 3), PrecompileDeviceName);
