/*
 * Drives the script social API against a scripted host and records what its callbacks report.
 * SetUp installs the host and empties the shared record; a test then makes requests, advances the
 * host's clock and drains the result queue frame by frame. Callbacks write to that record through
 * Note, along with the thread they ran on.
 */
#include "Tests/ScriptApi/Social/SocialTestSupport.h"

#include "Platform/Image/ImageRGBA8.h"
#include "Runtime/Graphics/TextureBindings.h"
#include "Runtime/Image/PngRGBA8.h"
#include "Runtime/Social/GameCenterPlatform.h"
#include "Runtime/Social/SocialBindings.h"
#include "Runtime/Social/SocialCallbackQueue.h"
#include "ScriptApi/Social/GameCenterPlatform.h"
#include "ScriptApi/Social/Social.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/SocialPlatformStatics.h"

void SocialPlatformTest::SetUp()
{
    CoreApiTest::SetUp();
    EnsureEngineClassesRegistered();
    RegisterTextureBindings();
    RegisterSocialBindings();
    ResetSocialPlatformStatics();
    ::GameCenterPlatform::Get().Reset();
    ::GameCenterPlatform::Get().SetHost(&m_Host);
    // The record is static and outlives each fixture, so notes from an earlier test would
    // otherwise show up here.
    Seen().clear();
    SeenThreads().clear();
}

void SocialPlatformTest::TearDown()
{
    // As the engine's clean-up does: the host's thread stops and nothing it queued reaches a script.
    ::GameCenterPlatform::Get().Reset();
    ResetSocialPlatformStatics();
    CoreApiTest::TearDown();
}

void SocialPlatformTest::Frame()
{
    DeliverQueuedSocialCallback();
}

int SocialPlatformTest::AdvanceAndDeliver(double seconds)
{
    m_Host.Advance(seconds);
    int frames = 0;
    // The count is read again on each pass, so a result queued by a callback is delivered and
    // counted too.
    while (Queued() > 0)
    {
        Frame();
        ++frames;
    }
    return frames;
}

size_t SocialPlatformTest::Queued() const
{
    return GetSocialCallbackQueue().GetQueuedCount();
}

std::vector<std::string>& SocialPlatformTest::Seen()
{
    static std::vector<std::string> seen;
    return seen;
}

std::vector<std::thread::id>& SocialPlatformTest::SeenThreads()
{
    static std::vector<std::thread::id> threads;
    return threads;
}

void SocialPlatformTest::Note(const std::string& what)
{
    Seen().push_back(what);
    SeenThreads().push_back(std::this_thread::get_id());
}

// Main means the thread calling this; with no notes the answer is true.
bool SocialPlatformTest::AllOnMainThread() const
{
    for (std::thread::id thread : SeenThreads())
        if (thread != std::this_thread::get_id())
            return false;
    return true;
}

// Height identifies a photo: 5 gives bytes from 200 upward, wrapping at 256.
std::vector<uint8_t> SocialTestPhoto(uint32_t height)
{
    ImageRGBA8 image;
    image.Resize(2, height, ImageRGBA8::kTopDown);
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = uint8_t(40 * height + i);
    std::vector<uint8_t> png;
    EncodePngRGBA8(image, png);
    return png;
}
