#include "Tests/Support/MetalTestDevice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace
{
using MetalLayerTest = MetalDeviceTest;

// The device the layer reports is the driver's, with the sample counts a pipeline may ask for.
TEST_F(MetalLayerTest, DeviceReportsTheDriverAndItsLimits)
{
    EXPECT_FALSE(m_Device->GetName().empty());
    EXPECT_FALSE(m_Device->GetDriverName().empty());
    EXPECT_GE(m_Device->GetMaxTextureSize(), 4096u);
    EXPECT_EQ(m_Device->GetEffectiveSampleCount(1), 1u);
    // The software driver offers 1 and 4 samples: 2 become 4.
    EXPECT_EQ(m_Device->GetEffectiveSampleCount(2), 4u);
    EXPECT_EQ(m_Device->GetEffectiveSampleCount(4), 4u);
}

// Shared memory: what the CPU writes is what the buffer holds; an empty buffer still has storage.
TEST_F(MetalLayerTest, BuffersShareTheirBytes)
{
    const float values[4] = {1, 2, 3, 4};
    MetalRef<MetalBuffer> buffer = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(values, sizeof values));
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->Length(), sizeof values);
    EXPECT_EQ(std::memcmp(buffer->Contents(), values, sizeof values), 0);
    MetalRef<MetalBuffer> empty = MetalRef<MetalBuffer>::Adopt(m_Device->NewBuffer(0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Length(), 4u);
}

// Every pixel format the device maps to: a region written comes back byte for byte (a format the GPU lacks is
// held wider and narrowed again on the way out).
TEST_F(MetalLayerTest, EveryPixelFormatIsWrittenAndReadBack)
{
    const MetalPixelFormat formats[] = {
        kMetalPixelFormatA8Unorm,       kMetalPixelFormatR8Unorm,        kMetalPixelFormatR8Unorm_sRGB,
        kMetalPixelFormatR16Unorm,      kMetalPixelFormatR16Float,       kMetalPixelFormatB5G6R5Unorm,
        kMetalPixelFormatA1BGR5Unorm,   kMetalPixelFormatABGR4Unorm,     kMetalPixelFormatR32Uint,
        kMetalPixelFormatR32Float,      kMetalPixelFormatRG16Float,      kMetalPixelFormatRGBA8Unorm,
        kMetalPixelFormatRGBA8Unorm_sRGB, kMetalPixelFormatBGRA8Unorm,   kMetalPixelFormatBGRA8Unorm_sRGB,
        kMetalPixelFormatRGB10A2Unorm,  kMetalPixelFormatRG11B10Float,   kMetalPixelFormatRG32Uint,
        kMetalPixelFormatRG32Float,     kMetalPixelFormatRGBA16Float,    kMetalPixelFormatRGBA32Uint,
        kMetalPixelFormatRGBA32Float,   kMetalPixelFormatDepth32Float,   kMetalPixelFormatStencil8,
    };
    for (MetalPixelFormat format : formats)
    {
        SCOPED_TRACE(testing::Message() << "pixel format " << format);
        const MetalPixelFormatInfo info = GetMetalPixelFormatInfo(format);
        ASSERT_TRUE(info.known);
        MetalRef<MetalTexture> texture = NewTexture(format, 5, 3);
        if (!texture)
            continue;
        std::vector<uint8_t> bytes(size_t(info.bytesPerPixel) * 5 * 3);
        for (size_t k = 0; k < bytes.size(); ++k)
            bytes[k] = uint8_t(k * 37 + 11);
        if (info.depth)
            for (size_t k = 0; k < 15; ++k)
            {
                const float depth = float(k) / 15.0f;
                std::memcpy(&bytes[k * 4], &depth, 4);
            }
        // Float formats keep their bits only for numbers; keep every half and float finite.
        if (format == kMetalPixelFormatR16Float || format == kMetalPixelFormatRG16Float ||
            format == kMetalPixelFormatRGBA16Float)
            for (size_t k = 1; k < bytes.size(); k += 2)
                bytes[k] &= 0x3B;
        if (format == kMetalPixelFormatR32Float || format == kMetalPixelFormatRG32Float ||
            format == kMetalPixelFormatRGBA32Float)
            for (size_t k = 3; k < bytes.size(); k += 4)
                bytes[k] &= 0x3F;
        if (format == kMetalPixelFormatRG11B10Float)
            for (size_t k = 0; k < bytes.size(); k += 4)
                bytes[k + 3] &= 0x77, bytes[k + 1] &= 0xBF;
        std::string error;
        MetalRegion region{{0, 0, 0}, {5, 3, 1}};
        EXPECT_TRUE(texture->ReplaceRegion(region, 0, 0, bytes.data(), 0, 0, &error)) << error;
        std::vector<uint8_t> back(bytes.size(), 0xEE);
        EXPECT_TRUE(texture->GetBytes(back.data(), 0, region, 0, 0, &error)) << error;
        EXPECT_EQ(back, bytes);
    }
}

// Writes outside a level, or of a multisampled texture, are refused with a reason rather than done.
TEST_F(MetalLayerTest, RegionsOutsideTheLevelAreRefused)
{
    MetalRef<MetalTexture> texture = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4, kMetalTextureType2D, 1, 3);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetMipmapLevelCount(), 3u);
    std::vector<uint32_t> pixels(16, 0xFF00FF00u);
    std::string error;
    EXPECT_FALSE(texture->ReplaceRegion({{0, 0, 0}, {4, 4, 1}}, 1, 0, pixels.data(), 0, 0, &error));
    EXPECT_NE(error.find("outside level 1"), std::string::npos) << error;
    EXPECT_TRUE(texture->ReplaceRegion({{0, 0, 0}, {2, 2, 1}}, 1, 0, pixels.data(), 0, 0, &error)) << error;
    EXPECT_FALSE(texture->ReplaceRegion({{3, 0, 0}, {2, 1, 1}}, 0, 0, pixels.data(), 0, 0, &error));
    MetalRef<MetalTexture> multisampled = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4, kMetalTextureType2DMultisample, 4);
    ASSERT_TRUE(multisampled);
    EXPECT_FALSE(multisampled->ReplaceRegion({{0, 0, 0}, {1, 1, 1}}, 0, 0, pixels.data(), 0, 0, &error));
    MetalTextureDescriptor bad;
    bad.width = 0;
    EXPECT_EQ(m_Device->NewTexture(bad, &error), nullptr);
    bad.width = 4;
    bad.pixelFormat = MetalPixelFormat(9999);
    EXPECT_EQ(m_Device->NewTexture(bad, &error), nullptr);
    EXPECT_NE(error.find("9999"), std::string::npos) << error;
}

// Load actions: Clear fills the attachment, Load keeps what an earlier pass stored, and a multisampled
// attachment resolves into its single-sample texture.
TEST_F(MetalLayerTest, PassesClearLoadStoreAndResolve)
{
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 8, 4);
    MetalRef<MetalTexture> multisampled = NewTexture(kMetalPixelFormatRGBA8Unorm, 8, 4, kMetalTextureType2DMultisample, 2);
    MetalRef<MetalTexture> resolved = NewTexture(kMetalPixelFormatRGBA8Unorm, 8, 4);
    MetalRef<MetalTexture> depth = NewTexture(kMetalPixelFormatDepth32Float, 8, 4);
    ASSERT_TRUE(target && multisampled && resolved && depth);
    EXPECT_EQ(multisampled->GetSampleCount(), 4u);

    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRenderPassDescriptor clear;
    clear.colorAttachments[0].texture = target.Get();
    clear.colorAttachments[0].loadAction = kMetalLoadActionClear;
    clear.colorAttachments[0].storeAction = kMetalStoreActionStore;
    clear.colorAttachments[0].clearColor = {1, 0, 0, 1};
    clear.depthAttachment.texture = depth.Get();
    clear.depthAttachment.loadAction = kMetalLoadActionClear;
    clear.depthAttachment.storeAction = kMetalStoreActionStore;
    clear.depthAttachment.clearDepth = 0.25;
    MetalRef<MetalRenderCommandEncoder>::Adopt(buffer->NewRenderCommandEncoder(clear))->EndEncoding();

    MetalRenderPassDescriptor load;
    load.colorAttachments[0].texture = target.Get();
    load.colorAttachments[0].loadAction = kMetalLoadActionLoad;
    load.colorAttachments[0].storeAction = kMetalStoreActionStore;
    MetalRef<MetalRenderCommandEncoder>::Adopt(buffer->NewRenderCommandEncoder(load))->EndEncoding();

    MetalRenderPassDescriptor resolve;
    resolve.colorAttachments[0].texture = multisampled.Get();
    resolve.colorAttachments[0].loadAction = kMetalLoadActionClear;
    resolve.colorAttachments[0].storeAction = kMetalStoreActionMultisampleResolve;
    resolve.colorAttachments[0].resolveTexture = resolved.Get();
    resolve.colorAttachments[0].clearColor = {0, 1, 0, 1};
    MetalRef<MetalRenderCommandEncoder>::Adopt(buffer->NewRenderCommandEncoder(resolve))->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();
    EXPECT_EQ(buffer->GetStatus(), kMetalCommandBufferStatusCompleted);

    for (uint32_t p : ReadPixels(*target))
        ASSERT_EQ(p, 0xFF0000FFu);
    for (uint32_t p : ReadPixels(*resolved))
        ASSERT_EQ(p, 0xFF00FF00u);
    float depths[32] = {};
    std::string error;
    ASSERT_TRUE(depth->GetBytes(depths, 0, {{0, 0, 0}, {8, 4, 1}}, 0, 0, &error)) << error;
    for (float d : depths)
        ASSERT_FLOAT_EQ(d, 0.25f);
}

// A new texture holds zeros, as textures from the OpenGL ES drivers do: a camera that clears only depth into a
// fresh render texture must not show what the driver left in its memory. Made twice, so the second set may take
// memory the first one wrote.
TEST_F(MetalLayerTest, NewTexturesStartZeroed)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        MetalRef<MetalTexture> color = NewTexture(kMetalPixelFormatRGBA8Unorm, 256, 256);
        MetalRef<MetalTexture> depth = NewTexture(kMetalPixelFormatDepth32Float, 64, 64);
        ASSERT_TRUE(color && depth);
        size_t nonZero = 0;
        for (uint32_t p : ReadPixels(*color))
            nonZero += p != 0;
        EXPECT_EQ(nonZero, 0u);
        std::vector<float> depths(64 * 64, 1.0f);
        std::string error;
        ASSERT_TRUE(depth->GetBytes(depths.data(), 64 * sizeof(float), {{0, 0, 0}, {64, 64, 1}}, 0, 0, &error))
            << error;
        EXPECT_EQ(std::count(depths.begin(), depths.end(), 0.0f), 64 * 64);

        const std::vector<uint8_t> grey(256 * 256 * 4, 0xCD);
        ASSERT_TRUE(color->ReplaceRegion({{0, 0, 0}, {256, 256, 1}}, 0, 0, grey.data(), 256 * 4, 0, &error)) << error;
        std::fill(depths.begin(), depths.end(), 0.5f);
        ASSERT_TRUE(depth->ReplaceRegion({{0, 0, 0}, {64, 64, 1}}, 0, 0, depths.data(), 64 * sizeof(float), 0, &error))
            << error;
    }
}

// A blit copies a region between textures of one format and fills a mipmap chain from its first level.
TEST_F(MetalLayerTest, BlitsCopyAndGenerateMipmaps)
{
    MetalRef<MetalTexture> source = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4, kMetalTextureType2D, 1, 3);
    MetalRef<MetalTexture> destination = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4);
    ASSERT_TRUE(source && destination);
    std::vector<uint32_t> pixels(16);
    for (size_t k = 0; k < 16; ++k)
        pixels[k] = 0xFF000000u | uint32_t(k * 16);
    std::string error;
    ASSERT_TRUE(source->ReplaceRegion({{0, 0, 0}, {4, 4, 1}}, 0, 0, pixels.data(), 0, 0, &error)) << error;
    const std::vector<uint32_t> zero(16, 0);
    ASSERT_TRUE(destination->ReplaceRegion({{0, 0, 0}, {4, 4, 1}}, 0, 0, zero.data(), 0, 0, &error)) << error;

    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRef<MetalBlitCommandEncoder> blit = MetalRef<MetalBlitCommandEncoder>::Adopt(buffer->NewBlitCommandEncoder());
    blit->CopyFromTexture(source.Get(), 0, 0, {1, 1, 0}, {2, 2, 1}, destination.Get(), 0, 0, {0, 0, 0});
    blit->GenerateMipmaps(source.Get());
    blit->EndEncoding();
    buffer->Commit();
    buffer->WaitUntilCompleted();

    const std::vector<uint32_t> copied = ReadPixels(*destination);
    EXPECT_EQ(copied[0], pixels[5]);
    EXPECT_EQ(copied[1], pixels[6]);
    EXPECT_EQ(copied[4], pixels[9]);
    EXPECT_EQ(copied[2], 0u);
    uint32_t last = 0;
    ASSERT_TRUE(source->GetBytes(&last, 0, {{0, 0, 0}, {1, 1, 1}}, 2, 0, &error)) << error;
    // The 1 x 1 level averages the whole picture: red 0x78, alpha opaque.
    EXPECT_NEAR(double(last & 0xFF), 120.0, 2.0);
    EXPECT_EQ(last >> 24, 0xFFu);
}

// Completion handlers run on the layer's thread once the GPU is done, in the order they were added, before
// WaitUntilCompleted returns; the buffer keeps what it used alive until then.
TEST_F(MetalLayerTest, CompletionHandlersRunInOrderOnAnotherThread)
{
    MetalRef<MetalTexture> target = NewTexture(kMetalPixelFormatRGBA8Unorm, 4, 4);
    std::vector<int> order;
    std::mutex mutex;
    std::atomic<bool> otherThread{false};
    const std::thread::id main = std::this_thread::get_id();
    MetalRef<MetalCommandBuffer> buffers[3];
    for (int k = 0; k < 3; ++k)
    {
        buffers[k] = NewCommandBuffer();
        MetalRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target.Get();
        pass.colorAttachments[0].loadAction = kMetalLoadActionClear;
        pass.colorAttachments[0].storeAction = kMetalStoreActionStore;
        MetalRef<MetalRenderCommandEncoder>::Adopt(buffers[k]->NewRenderCommandEncoder(pass))->EndEncoding();
        buffers[k]->AddCompletedHandler([&, k](MetalCommandBuffer&) {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(k);
            otherThread = otherThread || std::this_thread::get_id() != main;
        });
    }
    const int references = target->GetReferenceCount();
    for (auto& b : buffers)
        b->Commit();
    buffers[2]->WaitUntilCompleted();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(otherThread);
    EXPECT_LE(target->GetReferenceCount(), references);
    // An encoder while another is open, or of a committed buffer, is refused.
    EXPECT_EQ(buffers[0]->NewBlitCommandEncoder(), nullptr);
}

// The headless layer has three drawables; a fourth waits until one comes back, and gives up after the timeout.
TEST_F(MetalLayerTest, HeadlessLayerLendsThreeDrawables)
{
    MetalRef<MetalLayer> layer = MetalRef<MetalLayer>::Adopt(MetalLayer::CreateHeadless(m_Device.Get()));
    ASSERT_TRUE(layer);
    layer->SetDrawableSize(16, 8);
    layer->SetDrawableTimeout(0.01);
    MetalRef<MetalDrawable> drawables[3];
    for (auto& d : drawables)
    {
        d = MetalRef<MetalDrawable>::Adopt(layer->NextDrawable());
        ASSERT_TRUE(d);
        EXPECT_EQ(d->GetTexture()->GetWidth(), 16u);
        EXPECT_EQ(d->GetTexture()->GetPixelFormat(), kMetalPixelFormatBGRA8Unorm);
    }
    EXPECT_EQ(layer->NextDrawable(), nullptr);

    MetalRef<MetalCommandBuffer> buffer = NewCommandBuffer();
    MetalRenderPassDescriptor pass;
    pass.colorAttachments[0].texture = drawables[1]->GetTexture();
    pass.colorAttachments[0].loadAction = kMetalLoadActionClear;
    pass.colorAttachments[0].storeAction = kMetalStoreActionStore;
    pass.colorAttachments[0].clearColor = {0, 0, 1, 1};
    MetalRef<MetalRenderCommandEncoder>::Adopt(buffer->NewRenderCommandEncoder(pass))->EndEncoding();
    buffer->PresentDrawable(drawables[1].Get());
    MetalRef<MetalTexture> shown(drawables[1]->GetTexture());
    drawables[1] = MetalRef<MetalDrawable>();
    buffer->Commit();
    buffer->WaitUntilCompleted();
    EXPECT_EQ(layer->GetPresentedCount(), 1);
    // BGRA: blue in the lowest byte.
    EXPECT_EQ(ReadPixels(*shown)[0], 0xFF0000FFu);
    MetalRef<MetalDrawable> again = MetalRef<MetalDrawable>::Adopt(layer->NextDrawable());
    EXPECT_TRUE(again);
}

// A headless layer's frames never depend on the machine's speed: with every drawable lent, the next one waits
// until a frame's command buffer gives one back, however long that takes, instead of skipping the frame.
TEST_F(MetalLayerTest, HeadlessLayerWaitsForItsDrawable)
{
    MetalRef<MetalLayer> layer = MetalRef<MetalLayer>::Adopt(MetalLayer::CreateHeadless(m_Device.Get()));
    ASSERT_TRUE(layer);
    layer->SetDrawableSize(8, 8);
    MetalRef<MetalDrawable> drawables[3];
    for (auto& d : drawables)
    {
        d = MetalRef<MetalDrawable>::Adopt(layer->NextDrawable());
        ASSERT_TRUE(d);
    }
    std::atomic<bool> released{false};
    std::thread frame([&] {
        // Well past the one second a window's layer would wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        released = true;
        drawables[2] = MetalRef<MetalDrawable>();
    });
    MetalRef<MetalDrawable> next = MetalRef<MetalDrawable>::Adopt(layer->NextDrawable());
    EXPECT_TRUE(next);
    EXPECT_TRUE(released.load());
    frame.join();
}
} // namespace
