// The immediate-mode GUI's pictures drawn on the Metal device through the shader system, with the Metal programs
// the data builder makes from the content's GUI shaders, compared with the OpenGL ES 3 references.

#include <string>

#include "Tests/Runtime/IMGUI/GUIButtonScenes.h"
#include "Tests/Runtime/Shaders/GUITextureScenes.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs run on another driver, which may round colours apart: within 2 per channel (measured: these
// three draw every pixel equal to the OpenGL ES 3 pictures).
constexpr int kMetalGUITolerance = 2;

void ExpectMetalGUIPicture(const ImageRGBA8& picture, const std::string& reference, const LogCapture& log)
{
    const ImageComparison result = CompareWithReference(picture, reference, kMetalGUITolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

using MetalGUITextureImageTest = GUITextureScenes<MetalShaderSceneTest>;

TEST_F(MetalGUITextureImageTest, PlainAndNineSliced)
{
    LogCapture log;
    ExpectMetalGUIPicture(DrawPlainAndNineSlicedScene(), "gui-texture-gles3", log);
}

using MetalGUIButtonImageTest = GUIButtonScenes<MetalShaderSceneTest>;

TEST_F(MetalGUIButtonImageTest, DefaultButtonLooks)
{
    LogCapture log;
    ExpectMetalGUIPicture(DrawDefaultButtonsScene(), "gui-button-gles3", log);
}

TEST_F(MetalGUIButtonImageTest, TogglesOffAndOn)
{
    LogCapture log;
    ExpectMetalGUIPicture(DrawTogglesScene(), "gui-toggles-gles3", log);
}
} // namespace
