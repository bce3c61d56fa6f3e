// The canvases' and the immediate-mode GUI's pictures drawn on the Metal device through the shader system, with the
// Metal programs the data builder makes from the content's UI and GUI shaders, compared with the OpenGL ES 3
// references.

#include <string>

#include "Tests/Runtime/IMGUI/GUIButtonScenes.h"
#include "Tests/Runtime/Player/CanvasCameraScenes.h"
#include "Tests/Runtime/UI/CanvasOverlayScenes.h"
#include "Tests/Runtime/Shaders/GUITextureScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs run on another driver, which may round colours apart: within 2 per channel (measured: the GUI
// pictures are equal to the OpenGL ES 3 ones on every pixel; the canvases' tints of 0.9 and 0.3, half-way between
// two bytes, round to the other byte).
constexpr int kMetalUITolerance = 2;

void ExpectMetalUIPicture(const ImageRGBA8& picture, const std::string& reference, const LogCapture& log)
{
    const ImageComparison result = CompareWithReference(picture, reference, kMetalUITolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

using MetalCanvasCameraImageTest = CanvasCameraScenes<MetalShaderSceneTest>;

TEST_F(MetalCanvasCameraImageTest, CameraAndWorldCanvasesDrawInTheCameraPass)
{
    LogCapture log;
    ExpectMetalUIPicture(DrawCameraAndWorldCanvasesScene(), "canvas-camera-world-gles3", log);
}

// The scene device's screen has depth and stencil, so the mask clips its child through the stencil buffer.
using MetalCanvasOverlayImageTest = CanvasOverlayScenes<MetalShaderSceneTest>;

TEST_F(MetalCanvasOverlayImageTest, OverlayCanvasWithMaskAndNestedCanvas)
{
    LogCapture log;
    ExpectMetalUIPicture(DrawOverlayScene(), "canvas-overlay-gles3", log);
}

using MetalGUITextureImageTest = GUITextureScenes<MetalShaderSceneTest>;

TEST_F(MetalGUITextureImageTest, PlainAndNineSliced)
{
    LogCapture log;
    ExpectMetalUIPicture(DrawPlainAndNineSlicedScene(), "gui-texture-gles3", log);
}

using MetalGUIButtonImageTest = GUIButtonScenes<MetalShaderSceneTest>;

TEST_F(MetalGUIButtonImageTest, DefaultButtonLooks)
{
    LogCapture log;
    ExpectMetalUIPicture(DrawDefaultButtonsScene(), "gui-button-gles3", log);
}

TEST_F(MetalGUIButtonImageTest, TogglesOffAndOn)
{
    LogCapture log;
    ExpectMetalUIPicture(DrawTogglesScene(), "gui-toggles-gles3", log);
}
} // namespace
