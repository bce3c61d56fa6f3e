// The script GUI's pictures (textures drawn from script code, the controls in either skin and the authorization
// dialog) drawn on the Metal device with the Metal programs the data builder makes from the content's GUI
// shaders, compared with the OpenGL ES 3 references.

#include <memory>
#include <string>

#include "Tests/ScriptApi/GUI/DrawTextureScenes.h"
#include "Tests/ScriptApi/GUI/GUIControlsScenes.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs run on another driver, which may round colours apart: within 2 per channel.
constexpr int kMetalScriptGUITolerance = 2;

void ExpectMetalScriptGUIPicture(const ImageRGBA8& picture, const std::string& reference, const LogCapture& log)
{
    const ImageComparison result = CompareWithReference(picture, reference, kMetalScriptGUITolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? "" : log.Warnings().front());
}

class MetalDrawTextureImageTest : public DrawTextureScenes<OpenedMetalShaderDevice>
{
protected:
    std::unique_ptr<OpenedMetalShaderDevice> NewDevice() override
    {
        return std::make_unique<OpenedMetalShaderDevice>();
    }
};

TEST_F(MetalDrawTextureImageTest, DrawTextureFromScript)
{
    LogCapture log;
    ExpectMetalScriptGUIPicture(DrawTextureFromScriptScene(), "gui-drawtexture-gles3", log);
}

using MetalGUIControlsImageTest = OnMetalShaderDevice<GUIControlsPictures::GUIControlsScenes>;

TEST_F(MetalGUIControlsImageTest, TheControls)
{
    Open(320, 240);
    if (HasFatalFailure())
        return;
    LogCapture log;
    ExpectMetalScriptGUIPicture(DrawControlsScene(), "gui-controls-gles3", log);
}

TEST_F(MetalGUIControlsImageTest, TheControlsInTheBuiltSkin)
{
    Open(320, 240, true);
    if (HasFatalFailure())
        return;
    LogCapture log;
    ExpectMetalScriptGUIPicture(DrawControlsScene(), "gui-skin-gles3", log);
}

TEST_F(MetalGUIControlsImageTest, TheAuthorizationDialog)
{
    Open(400, 200);
    if (HasFatalFailure())
        return;
    LogCapture log;
    ExpectMetalScriptGUIPicture(DrawAuthorizationDialogScene(), "gui-authorization-gles3", log);
}
} // namespace
