// The game's developer windows (daily events, the instantiate tester, the overlay) drawn by the immediate-mode GUI
// on the Metal device with the Metal programs the data builder makes from the content's GUI shaders, compared with
// the OpenGL ES 3 references.

#include <memory>
#include <string>
#include <vector>

#include "Tests/Game/DebugOverlay/VorrelScenes.h"
#include "Tests/Game/Developer/InstantiateTesterScenes.h"
#include "Tests/Game/MetaGame/DailyEventWindowScenes.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Tools/MetalShaderSceneDevice.h"

namespace
{
// The Metal programs run on another driver, which may round colours apart: within 2 per channel.
constexpr int kMetalGameGUITolerance = 2;

void ExpectMetalGameGUIPicture(const ImageRGBA8& picture, const std::string& reference,
                               const std::vector<std::string>& errors)
{
    const ImageComparison result = CompareWithReference(picture, reference, kMetalGameGUITolerance);
    EXPECT_TRUE(result.matches) << result.message;
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

using MetalDailyEventWindowImageTest = OnMetalShaderDevice<DailyEventWindowScenes>;

TEST_F(MetalDailyEventWindowImageTest, TheWindowWithAnEvent)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawWindowWithAnEventScene();
    ExpectMetalGameGUIPicture(picture, "daily-event-window-gles3", log.Errors());
}

using MetalInstantiateTesterImageTest = OnMetalShaderDevice<InstantiateTesterScenes>;

TEST_F(MetalInstantiateTesterImageTest, TheTestersWindow)
{
    LogCapture log;
    const ImageRGBA8 picture = DrawTheTestersWindowScene();
    ExpectMetalGameGUIPicture(picture, "instantiate-tester-window-gles3", log.Errors());
}

using MetalVorrelImageTest = OnMetalShaderDevice<VorrelScenes>;

TEST_F(MetalVorrelImageTest, TheMenu)
{
    const ImageRGBA8 picture = DrawMenuScene();
    ExpectMetalGameGUIPicture(picture, "vorrel-menu-gles3", RepaintErrors());
}

TEST_F(MetalVorrelImageTest, TheConsoleWithAWarning)
{
    const ImageRGBA8 picture = DrawConsoleWithAWarningScene();
    ExpectMetalGameGUIPicture(picture, "vorrel-console-gles3", RepaintErrors());
}

TEST_F(MetalVorrelImageTest, TheReadoutPanel)
{
    const ImageRGBA8 picture = DrawReadoutPanelScene();
    ExpectMetalGameGUIPicture(picture, "vorrel-readout-gles3", RepaintErrors());
}
} // namespace
