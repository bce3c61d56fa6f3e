// The skinned mesh renderer's scene drawn through a threaded client whose render worker drives the OpenGL ES 2
// device: the skinning reaches the worker as commands of the stream and the picture is the device's own.

#include <memory>

#include "Runtime/GfxThreaded/GfxDeviceClient.h"
#include "Runtime/GfxThreaded/GfxDeviceWorker.h"
#include "Tests/Runtime/Renderer/MeshRendererScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"

namespace
{
// The OpenGL ES 2 device test with a threaded client in front of its device: the worker takes the device (and
// its context) on its thread; the picture is read back with the device taken back for the read.
class ThreadedGLES2DeviceTest : public GLES2DeviceTest
{
protected:
    void SetUp() override
    {
        GLES2DeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        client = std::make_unique<GfxDeviceClient>(true, false, 1u << 22, nullptr);
        GfxDeviceGLES20* real = device.release();
        client->GetWorker()->StartWithDevice(real, true);
        client->AttachRealDevice(real);
        SetGfxDevice(client.get());
        client->SetViewport(0, 0, TargetWidth(), TargetHeight());
        client->SetProjectionMatrix(Matrix4x4f::identity);
        client->SetViewMatrix(Matrix4x4f::identity);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        // The worker destroys the real device, on this thread, once it has executed everything.
        client.reset();
        GLES2DeviceTest::TearDown();
    }
    void Clear(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        client->Clear(kGfxClearAll, color, 1.0f, 0);
    }
    ImageRGBA8 ReadBack()
    {
        client->AcquireThreadOwnership();
        ImageRGBA8 picture = GLES2DeviceTest::ReadBack();
        client->ReleaseThreadOwnership();
        return picture;
    }

    std::unique_ptr<GfxDeviceClient> client;
};

using ThreadedMeshRendererImageTest = MeshRendererScenes<ThreadedGLES2DeviceTest>;

// The skinned bar is skinned by the worker into the real buffer: begin, one mesh and end go through the stream,
// and the picture is the one the device draws directly.
TEST_F(ThreadedMeshRendererImageTest, BentBarSkinnedOnTheRenderWorker)
{
    const ImageComparison result = CompareWithReference(DrawBentBarScene(), "gles2-skinned-bar", 1);
    EXPECT_TRUE(result.matches) << result.message;
    const GfxDeviceWorker& worker = *client->GetWorker();
    for (const int32_t command : {10046, 10047, 10048})
        EXPECT_EQ(worker.GetCommandCount(command), 1u) << command;
}
} // namespace
