#include <gtest/gtest.h>

#include "Runtime/Graphics/LowerResBlitTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

// The screen manager's one blit texture: made once, kept through scene changes, answering the size the shell
// stored and the texture base's class, and never touching the device itself.
TEST(LowerResBlitTextureTest, TheScreenManagersStandInForTheShellsTexture)
{
    EnsureEngineClassesRegistered();
    TextureTestDevice device;
    ScreenManager screen;
    LowerResBlitTexture* texture = screen.GetLowerResBlitTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(screen.GetLowerResBlitTexture(), texture);
    EXPECT_EQ(texture->GetHideFlags(), int(kHideAndDontSave));
    EXPECT_EQ(texture->GetClassIDOfInstance(), Texture::kClassID);
    EXPECT_EQ(FindLoadedObject(texture->GetInstanceID()), texture);
    EXPECT_NE(texture->GetTextureID().m_ID, 0);

    texture->SetSize(384, 512);
    EXPECT_EQ(texture->GetDataWidth(), 384);
    EXPECT_EQ(texture->GetDataHeight(), 512);
    texture->ApplySettings();
    texture->UploadToGfxDevice();
    EXPECT_TRUE(device.params.empty());
    EXPECT_TRUE(device.uploads.empty());
}
