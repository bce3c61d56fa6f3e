// The renderers' image scenes drawn on the Metal device through the shader system, with the Metal programs the
// data builder makes from the scenes' OpenGL ES programs, compared with the OpenGL ES references.

#include "Tests/Runtime/Camera/LightingScenes.h"
#include "Tests/Runtime/Camera/RenderTextureScenes.h"
#include "Tests/Runtime/Fonts/TextScenes.h"
#include "Tests/Runtime/Renderer/MeshRendererScenes.h"
#include "Tests/Runtime/Renderer/SpriteRendererScenes.h"
#include "Tests/Runtime/Shaders/ShaderMaterialScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs write a half-precision colour and the two drivers round apart: within 2 per channel.
constexpr int kMetalRendererTolerance = 2;

using MetalMeshRendererImageTest = MeshRendererScenes<MetalShaderSceneTest>;

TEST_F(MetalMeshRendererImageTest, TurnedCubeDrawnThroughItsMeshRenderer)
{
    const ImageComparison result =
        CompareWithReference(DrawTurnedCubeScene(), "gles2-mesh-renderer-cube", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}

TEST_F(MetalMeshRendererImageTest, BentBarDrawnThroughItsSkinnedMeshRenderer)
{
    const ImageComparison result =
        CompareWithReference(DrawBentBarScene(), "gles2-skinned-bar", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
}
} // namespace

namespace
{
using MetalSpriteRendererImageTest = SpriteRendererScenes<MetalShaderSceneTest>;

TEST_F(MetalSpriteRendererImageTest, TracedSpritesDrawnThroughTheirRenderers)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawTracedSpritesScene(), "gles2-sprite-renderer", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
} // namespace

namespace
{
using MetalShaderMaterialImageTest = ShaderMaterialScenes<MetalShaderSceneTest>;

TEST_F(MetalShaderMaterialImageTest, BlitCopyAndATintedMaterial)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawBlitAndTintScene(), "gles2-shader-materials", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_TRUE(Shader::GetErrorShaderUsers().empty());
}
} // namespace

namespace
{
class MetalLightingImages : public LightingScenes<MetalShaderSceneTest>,
                            public testing::WithParamInterface<LightingSceneCase>
{
};

TEST_P(MetalLightingImages, MatchesItsReference)
{
    LogCapture log;
    DrawScene(GetParam().scene);
    ExpectPicture(GetParam().reference, kMetalRendererTolerance);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, MetalLightingImages, testing::ValuesIn(kLightingScenes), LightingSceneName);
} // namespace

namespace
{
using MetalRenderTextureImages = RenderTextureScenes<MetalShaderSceneTest>;

TEST_F(MetalRenderTextureImages, DrawnIntoThenSampled)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawSampledScene(), "render-texture-sampled", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The window's rectangle is flipped to the screen's top-left origin, so it shows where it does on OpenGL ES.
TEST_F(MetalRenderTextureImages, ScreenViewportIsTheWindow)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawWindowScene(), "render-texture-window", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Metal's screen runs from the top row, and so does what is grabbed from it: the grab texture's matrix samples it
// the right way up (its y scale is negative on this device), but the scene copies it with plain coordinates, so
// the grabbed checker shows upside down against the OpenGL ES picture, which is otherwise the same.
TEST_F(MetalRenderTextureImages, GrabPassCopiesTheScreen)
{
    LogCapture log;
    const ImageComparison result =
        CompareWithReference(DrawGrabScene(), "render-texture-grab-metal", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
} // namespace

namespace
{
using MetalTextImages = TextScenes<MetalShaderSceneTest>;

TEST_F(MetalTextImages, DrawsLaidOutText)
{
    LogCapture log;
    const ImageComparison result = CompareWithReference(DrawLaidOutTextScene(), "text-layout", kMetalRendererTolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
} // namespace
