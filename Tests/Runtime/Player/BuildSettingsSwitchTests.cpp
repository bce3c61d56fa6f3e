#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Tests/Runtime/Player/PlayerLoopTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

namespace
{
class BuildSettingsSwitchTest : public PlayerLoopTest
{
protected:
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr);
        if (texture != nullptr)
            DestroyObjectNow(texture);
        RenderTexture::SetBuildAllowsRenderTextures(nullptr);
        PlayerLoopTest::TearDown();
    }

    RenderTexture* MakeTexture()
    {
        texture = CreateObjectFromCode<RenderTexture>();
        texture->Reset();
        texture->SetWidth(64);
        texture->SetHeight(64);
        texture->AwakeFromLoad(kDefaultAwakeFromLoad);
        return texture;
    }

    RenderTargetTestDevice device;
    RenderTexture* texture = nullptr;
    LogCapture log;
};

// The texture code lies below the build settings: without the switch the start-up installs, a build made without
// render textures would still make them, and cameras aimed at one would draw into it instead of the screen.
TEST_F(BuildSettingsSwitchTest, RenderTexturesFollowTheBuildsFlag)
{
    InstallBuildSettingsSwitches();
    build->hasRenderTexture = false;
    RenderTexture* target = MakeTexture();
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_FALSE(target->Create());
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(RenderTexture::CreateIfNeeded(target), nullptr);
    EXPECT_TRUE(RenderTexture::SetActive(target));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(device.GetActiveRenderColorSurface(0), device.GetBackBufferColorSurface());
    EXPECT_TRUE(log.Errors().empty());

    build->hasRenderTexture = true;
    EXPECT_TRUE(RenderTexture::IsEnabled());
    EXPECT_TRUE(target->Create());
}
} // namespace
