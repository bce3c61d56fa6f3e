#include "Tests/Runtime/Renderer/MeshRendererScenes.h"
#include "Tests/Support/GLESDeviceFixture.h"

namespace
{
// As for the device's own pictures: llvmpipe draws these exactly, softpipe within 1.
constexpr int kMeshRendererTolerance = 1;

// Mesh renderers on game objects drawn with materials through the shader system on the OpenGL ES 2 device.
using MeshRendererImageTest = MeshRendererScenes<GLES2DeviceTest>;

TEST_F(MeshRendererImageTest, TurnedCubeDrawnThroughItsMeshRenderer)
{
    const ImageComparison result =
        CompareWithReference(DrawTurnedCubeScene(), "gles2-mesh-renderer-cube", kMeshRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(MeshRendererImageTest, BentBarDrawnThroughItsSkinnedMeshRenderer)
{
    const ImageComparison result =
        CompareWithReference(DrawBentBarScene(), "gles2-skinned-bar", kMeshRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}
} // namespace
