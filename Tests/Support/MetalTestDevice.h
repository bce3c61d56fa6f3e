/*
 * Gives each test a Metal device with validation switched on and turns whatever the validation
 * reports into test failures. SetUp makes the device and a command queue, and the helpers build
 * textures, command buffers and encoders from them. Messages arrive through a callback and wait in
 * a list behind a mutex; TearDown releases queue and device, then reports the list.
 */
#pragma once

#include "Platform/Metal/MetalCommands.h"
#include "Platform/Metal/MetalLayer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

// A Metal device under the validation layers: every message they give fails the test that caused it.
class MetalDeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        MetalDeviceOptions options;
        options.validation = true;
        // The callback holds this fixture's address, so it must not be called once the fixture is
        // gone.
        options.onMessage = [this](const std::string& message) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Messages.push_back(message);
        };
        std::string error;
        m_Device = MetalRef<MetalDevice>::Adopt(MetalDevice::Create(options, &error));
        // The assertion leaves only this function, with m_Queue still empty, so a derived SetUp
        // must check HasFatalFailure before it uses the device.
        ASSERT_TRUE(m_Device) << error;
        m_Queue = MetalRef<MetalCommandQueue>::Adopt(m_Device->NewCommandQueue());
    }

    void TearDown() override
    {
        // Both references go before the list is read, so messages given during their release count
        // too.
        m_Queue = MetalRef<MetalCommandQueue>();
        m_Device = MetalRef<MetalDevice>();
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const std::string& m : m_Messages)
            ADD_FAILURE() << "validation: " << m;
    }

    MetalRef<MetalTexture> NewTexture(MetalPixelFormat format, uint32_t width, uint32_t height,
                                      MetalTextureType type = kMetalTextureType2D, uint32_t samples = 1,
                                      uint32_t levels = 1)
    {
        MetalTextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        d.textureType = type;
        d.sampleCount = samples;
        d.mipmapLevelCount = levels;
        std::string error;
        MetalRef<MetalTexture> texture = MetalRef<MetalTexture>::Adopt(m_Device->NewTexture(d, &error));
        // A failed creation is recorded but does not stop the test: the caller gets an empty
        // reference.
        EXPECT_TRUE(texture) << error;
        return texture;
    }

    MetalRef<MetalCommandBuffer> NewCommandBuffer()
    {
        return MetalRef<MetalCommandBuffer>::Adopt(m_Queue->NewCommandBuffer());
    }

    // A pass that clears the target and keeps what is drawn.
    MetalRef<MetalRenderCommandEncoder> NewClearingEncoder(MetalCommandBuffer& buffer, MetalTexture& target)
    {
        MetalRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = &target;
        pass.colorAttachments[0].loadAction = kMetalLoadActionClear;
        pass.colorAttachments[0].storeAction = kMetalStoreActionStore;
        return MetalRef<MetalRenderCommandEncoder>::Adopt(buffer.NewRenderCommandEncoder(pass));
    }

    // The texels of level 0 of a four-byte texture, rows top first.
    std::vector<uint32_t> ReadPixels(MetalTexture& texture)
    {
        // One 32-bit value a texel: a 64x64 texture needs 4096 values, or 16384 bytes.
        std::vector<uint32_t> pixels(size_t(texture.GetWidth()) * texture.GetHeight());
        std::string error;
        MetalRegion region{{0, 0, 0}, {texture.GetWidth(), texture.GetHeight(), 1}};
        EXPECT_TRUE(texture.GetBytes(pixels.data(), 0, region, 0, 0, &error)) << error;
        return pixels;
    }

    MetalRef<MetalDevice> m_Device;
    MetalRef<MetalCommandQueue> m_Queue;
    std::mutex m_Mutex;
    std::vector<std::string> m_Messages;
};
