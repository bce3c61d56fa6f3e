#include <gtest/gtest.h>

#include <string>

#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

namespace
{
Rectf s_CameraRect(0, 0, 1024, 768);
bool s_CameraRendering = false;

class RenderBufferManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        RenderTextureCameraQueries queries;
        queries.getCurrentCameraView = [](RenderingCameraView& view)
        {
            view.pixelRect = s_CameraRect;
            return s_CameraRendering;
        };
        SetRenderTextureCameraQueries(queries);
        s_CameraRendering = false;
    }
    void TearDown() override
    {
        pool.DestroyAllTextures();
        SetRenderTextureCameraQueries(RenderTextureCameraQueries());
    }

    RenderTexture* Get(int width = 256, int height = 256, int antiAliasing = 1, uint32_t flags = 0)
    {
        return pool.GetTempBuffer(width, height, 2, kRTFormatARGB32, flags, RenderBufferManager::kReadWriteLinear,
                                  antiAliasing);
    }
    static int Count()
    {
        return Object::CollectObjectIDsOfClass(RenderTexture::kClassID, nullptr, false);
    }

    RenderTargetTestDevice device;
    RenderBufferManager pool;
    LogCapture log;
};
} // namespace

// Each new texture is named after the pool's running count; a released one of the same description comes back,
// one that differs only in its samples does not.
TEST_F(RenderBufferManagerTest, ReleasedTexturesOfTheSameDescriptionAreReused)
{
    RenderTexture* first = Get();
    RenderTexture* second = Get();
    EXPECT_NE(first, second);
    EXPECT_STREQ(first->GetName(), "TempBuffer 1");
    EXPECT_STREQ(second->GetName(), "TempBuffer 2");
    EXPECT_EQ(first->GetHideFlags(), int(kDontSave));
    EXPECT_FALSE(first->IsCreated());

    pool.ReleaseTempBuffer(first);
    RenderTexture* twoSamples = Get(256, 256, 2);
    EXPECT_NE(twoSamples, first);
    EXPECT_STREQ(twoSamples->GetName(), "TempBuffer 3");
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    EXPECT_EQ(Get(), first);
    EXPECT_EQ(pool.GetCreatedCount(), 3);
}

// A reused texture keeps its surfaces but not what its last user did to its sampler; a script's request marks it
// and discards its contents.
TEST_F(RenderBufferManagerTest, AReusedTextureIsResetForItsNewUser)
{
    RenderTexture* texture = Get();
    ASSERT_TRUE(texture->Create());
    RenderSurfaceHandle color = texture->GetColorSurface();
    texture->SetWrapMode(kTexWrapRepeat);
    texture->SetFilterMode(kTexFilterNearest);
    texture->SetAnisoLevel(9);
    pool.ReleaseTempBuffer(texture);

    ASSERT_EQ(Get(256, 256, 1, RenderBufferManager::kTempBufferScriptRequest), texture);
    EXPECT_EQ(texture->GetColorSurface(), color);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(texture->GetFilterMode(), kTexFilterBilinear);
    EXPECT_EQ(texture->GetAnisoLevel(), 0);
    EXPECT_TRUE(texture->GetCreatedFromScript());
    EXPECT_EQ(device.discarded.size(), 2u);
}

// Released at frame F, a texture lives while the counter reaches F + 15 and goes at F + 16; collecting with 0
// destroys every free one.
TEST_F(RenderBufferManagerTest, FreeTexturesAgeOut)
{
    RenderTexture* kept = Get();
    RenderTexture* aged = Get();
    const int agedID = aged->GetInstanceID();
    pool.ReleaseTempBuffer(aged);
    for (int i = 0; i < 15; ++i)
        pool.GarbageCollect(15);
    EXPECT_NE(FindLoadedObject(agedID), nullptr);
    pool.GarbageCollect(15);
    EXPECT_EQ(FindLoadedObject(agedID), nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 0u);

    pool.ReleaseTempBuffer(kept);
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
}

// A size below 1 comes from the camera being rendered: -n divides its side, 0 takes it whole; outside camera
// rendering, and for cube maps, the request is refused. Cube maps must be square powers of two, and the samples
// 1, 2, 4 or 8.
TEST_F(RenderBufferManagerTest, RequestsThePoolRefuses)
{
    EXPECT_EQ(Get(0, 0), nullptr);
    s_CameraRendering = true;
    RenderTexture* half = Get(-2, -2);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetWidth(), 512);
    EXPECT_EQ(half->GetHeight(), 384);
    RenderTexture* whole = Get(300, 0);
    EXPECT_EQ(whole->GetWidth(), 1024);
    EXPECT_EQ(whole->GetHeight(), 768);

    const uint32_t cube = RenderBufferManager::kTempBufferCubemap;
    EXPECT_EQ(Get(-1, -1, 1, cube), nullptr);
    EXPECT_EQ(Get(128, 64, 1, cube), nullptr);
    EXPECT_EQ(Get(96, 96, 1, cube), nullptr);
    ASSERT_NE(Get(64, 64, 1, cube), nullptr);
    EXPECT_EQ(Get(64, 64, 3), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

// Only what the pool handed out goes back: null is ignored, another render texture or a second release is
// refused with an error naming it.
TEST_F(RenderBufferManagerTest, ReleasingWhatThePoolDidNotHandOut)
{
    pool.ReleaseTempBuffer(nullptr);
    EXPECT_TRUE(log.Messages().empty());
    RenderTexture* own = CreateObjectFromCode<RenderTexture>();
    pool.ReleaseTempBuffer(own);
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    pool.ReleaseTempBuffer(texture);
    EXPECT_EQ(log.Count("Attempting to release RenderTexture that were not gotten as a temp buffer"), 2);
    EXPECT_EQ(log.Find("Attempting")->instanceID, own->GetInstanceID());
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    DestroyObjectNow(own);
}

// A texture destroyed elsewhere while free is skipped by the search and its entry dropped when it ages out.
TEST_F(RenderBufferManagerTest, TexturesDestroyedElsewhereAreSkipped)
{
    RenderTexture* texture = Get();
    pool.ReleaseTempBuffer(texture);
    DestroyObjectNow(texture);
    RenderTexture* fresh = Get();
    EXPECT_STREQ(fresh->GetName(), "TempBuffer 2");
    pool.GarbageCollect(0);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
}

// Ten thousand frames of a camera's get and release leave one texture and one free entry: nothing grows.
TEST_F(RenderBufferManagerTest, NoGrowthOverManyFrames)
{
    const int before = Count();
    for (int frame = 0; frame < 10000; ++frame)
    {
        RenderTexture* a = Get(128, 128);
        RenderTexture* b = Get(64, 64, 1, frame % 2 == 0 ? RenderBufferManager::kTempBufferDepthOption : 0u);
        pool.ReleaseTempBuffer(a);
        pool.ReleaseTempBuffer(b);
        pool.GarbageCollect(15);
    }
    EXPECT_EQ(Count() - before, 3);
    EXPECT_EQ(pool.GetCreatedCount(), 3);
    EXPECT_EQ(pool.GetFreeCount(), 3u);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    for (int frame = 0; frame < 16; ++frame)
        pool.GarbageCollect(15);
    EXPECT_EQ(Count(), before);
}
