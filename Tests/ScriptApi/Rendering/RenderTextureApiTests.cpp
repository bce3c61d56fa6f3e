/*
 * Exercises render textures from script against a test device: construction, creation and release,
 * the active target, and the pool of temporary textures. Script calls go through the registered
 * bindings, and the native object behind a wrapper is then inspected for state such as the depth
 * format. The buffer manager has to be initialised before a temporary texture is requested, and
 * the active texture is reset before that manager is cleaned up. Refusals show up as logged errors
 * or null results.
 */
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TextureBindings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Shaders/GLBindings.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/RenderTargetTestDevice.h"

namespace SE = OrrinEngine;

namespace
{
class RenderTextureApiTest : public CoreApiTest
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        RegisterTextureBindings();
        RegisterGLBindings();
        RegisterRenderingBindings();
        EnsureEngineClassesRegistered();
        InitRenderBufferManager();
    }
    void TearDown() override
    {
        // Unbinds whatever a test left active, so that no texture is still the current target when
        // the pool is cleaned up.
        RenderTexture::SetActive(nullptr);
        CleanupRenderBufferManager();
        CoreApiTest::TearDown();
    }
    static ::RenderTexture& Native(SE::RenderTexture* texture)
    {
        // The result is dereferenced unchecked, so the wrapper passed in must be non-null and
        // still have its native object.
        return *ScriptingObjectToNative<::RenderTexture>(reinterpret_cast<ScriptingObjectPtr>(texture));
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the device is
    // there for the whole life of the buffer manager.
    RenderTargetTestDevice device;
};
} // namespace

// The constructor maps depth bits to a format and Default to the device's; the size and format can change until
// the texture is created, and then only say why not.
TEST_F(RenderTextureApiTest, DescribedThenCreated)
{
    struct Case
    {
        int bits, format;
    };
    // Zero and negative depths give format 0, 16 gives 1, and 17 already gives 2 just as 24 does,
    // so the step lies directly above 16.
    for (const Case& c : {Case{0, 0}, Case{-3, 0}, Case{16, 1}, Case{17, 2}, Case{24, 2}})
        EXPECT_EQ(Native(ScriptRuntime::New<SE::RenderTexture>(8, 8, c.bits)).GetDepthFormat(), c.format) << c.bits;

    auto* texture = ScriptRuntime::New<SE::RenderTexture>(128, 64, 24, SE::RenderTextureFormat::Default);
    EXPECT_EQ(texture->get_format(), SE::RenderTextureFormat::ARGB32);
    EXPECT_TRUE(Native(texture).GetCreatedFromScript());
    texture->set_width(256);
    EXPECT_EQ(texture->get_width(), 256);
    // The qualified name picks the getter of the base class, which must report the render
    // texture's own height as well.
    EXPECT_EQ(texture->SE::Texture::get_height(), 64);
    ASSERT_TRUE(texture->Create());
    LogCapture log;
    texture->set_width(32);
    texture->set_format(SE::RenderTextureFormat::RHalf);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Resizing of render texture that is loaded not supported!",
                                                       "Changing format of render texture that is loaded not supported!"}));
    // The refused resize to 32 left the width set before creation.
    EXPECT_EQ(texture->get_width(), 256);
    texture->Release();
    EXPECT_FALSE(Native(texture).IsCreated());
}

// The active texture goes both ways through the script, null standing for the screen.
TEST_F(RenderTextureApiTest, ActiveTextureAndRenderTarget)
{
    auto* texture = ScriptRuntime::New<SE::RenderTexture>(32, 32, 0);
    SE::RenderTexture::set_active(texture);
    EXPECT_EQ(SE::RenderTexture::get_active(), texture);
    // Nothing called Create on this texture: making it active was enough to create it.
    EXPECT_TRUE(Native(texture).IsCreated());
    SE::Graphics::SetRenderTarget(nullptr);
    EXPECT_EQ(SE::RenderTexture::get_active(), nullptr);
    SE::Graphics::SetRenderTarget(texture);
    EXPECT_EQ(::RenderTexture::GetActive(), &Native(texture));
    LogCapture log;
    // Releasing the active texture logs an error but still goes ahead, and the active texture
    // falls back to null.
    texture->Release();
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Releasing render texture that is set to be RenderTexture.active!"});
    EXPECT_EQ(SE::RenderTexture::get_active(), nullptr);
}

// Two requests give two textures; a released one comes back for the same request; one the pool did not hand out
// is refused; a size from the camera outside camera rendering, or anti-aliasing 3, gives null.
TEST_F(RenderTextureApiTest, TemporaryTextures)
{
    SE::RenderTexture* first = SE::RenderTexture::GetTemporary(256, 256, 16);
    SE::RenderTexture* second = SE::RenderTexture::GetTemporary(256, 256, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Native(first).GetDepthFormat(), 1);
    SE::RenderTexture::ReleaseTemporary(first);
    // The second texture is still held, so the first is the one free match for this size and
    // depth, and the pool returns that very object.
    EXPECT_EQ(SE::RenderTexture::GetTemporary(256, 256, 16), first);
    EXPECT_TRUE(Native(first).GetCreatedFromScript());
    EXPECT_EQ(SE::RenderTexture::GetTemporary(-2, -2), nullptr);
    EXPECT_EQ(SE::RenderTexture::GetTemporary(64, 64, 0, SE::RenderTextureFormat::ARGB32,
                                              SE::RenderTextureReadWrite::Linear, 3),
              nullptr);
    LogCapture log;
    // A null release is ignored without a message: the single error expected below belongs to the
    // next call, whose texture was built by its constructor and not by the pool.
    SE::RenderTexture::ReleaseTemporary(nullptr);
    SE::RenderTexture::ReleaseTemporary(ScriptRuntime::New<SE::RenderTexture>(8, 8, 0));
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"Attempting to release RenderTexture that were not gotten as a temp buffer"});
}
