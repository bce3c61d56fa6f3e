#include <string>
#include <vector>

#include "Tests/Runtime/Shaders/ShaderMaterialScenes.h"
#include "Tests/Support/ShaderImageTest.h"

// Shaders and materials drawn by the shader system on the OpenGL ES 2 device.

namespace
{
// Measured as for the device's own pictures: llvmpipe draws these exactly; softpipe stays within 1.
constexpr int kGLES2ShaderTolerance = 1;

using GLES2ShaderImages = ShaderMaterialScenes<GLES2DeviceTest>;
} // namespace

TEST_F(GLES2ShaderImages, BlitCopyAndATintedMaterial)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawBlitAndTintScene(), "gles2-shader-materials", kGLES2ShaderTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(Shader::GetErrorShaderUsers().empty());
}

TEST_F(GLES2ShaderImages, TexturePropertyDefaultsSampleTheirBuiltinTextures)
{
    ExpectTextureDefaultsSampled();
}
