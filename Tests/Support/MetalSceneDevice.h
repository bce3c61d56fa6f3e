#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/EngineModule.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Metal/GfxDeviceMetal.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/MetalTestDevice.h"

// The Metal device under the validation layers as the current device, drawing into a 64x64 back buffer (or
// another size a test asks for) with depth (the image scenes' "screen"), with the calls the scenes make of a
// device test: Clear and ReadBack.
class MetalSceneDeviceTest : public MetalDeviceTest
{
protected:
    virtual int TargetWidth() const { return 64; }
    virtual int TargetHeight() const { return 64; }

    void SetUp() override
    {
        GetGfxDeviceModule().registerClasses();
        MetalDeviceTest::SetUp();
        if (HasFatalFailure())
            return;
        ResetGraphicsCaps();
        {
            LogCapture quiet; // the start-up lines
            device.reset(CreateGfxDeviceMetal(m_Device.Get(), TargetWidth(), TargetHeight()));
        }
        ASSERT_TRUE(device);
        // Stage descriptions and the engine's draws reach the device through the current one.
        SetGfxDevice(device.get());
        // The target is the device's back buffer, as the shell's surfaces make it, so the engine's "screen" is it.
        const int width = TargetWidth(), height = TargetHeight();
        m_Color = device->CreateRenderColorSurface(TextureID(), width, height, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
        m_Depth = device->CreateRenderDepthSurface(TextureID(), width, height, 1, kTexDim2D, 2, 0);
        MetalSetBackBufferSurfaces(*device, MetalSurfaceFromHandle(m_Color), MetalSurfaceFromHandle(m_Depth));
        target = device->GetBackBufferColorSurface();
        RenderSurfaceHandle depth = device->GetBackBufferDepthSurface();
        device->SetRenderTargets(1, &target, depth, 0, -1);
        device->SetViewport(0, 0, width, height);
        device->SetProjectionMatrix(Matrix4x4f::identity);
        device->SetViewMatrix(Matrix4x4f::identity);
        device->SetRasterState(device->CreateRasterState(RasterStateDesc{kCullOff, 0, 0.0f}));
    }
    void TearDown() override
    {
        if (device)
        {
            device->DestroyRenderSurface(m_Color);
            device->DestroyRenderSurface(m_Depth);
        }
        SetGfxDevice(nullptr);
        device.reset();
        ResetGraphicsCaps();
        MetalDeviceTest::TearDown();
    }

    void Clear(float r, float g, float b)
    {
        const float color[4] = {r, g, b, 1.0f};
        device->Clear(kGfxClearAll, color, 1.0f, 0);
    }

    // The target as RGBA rows, top first (the layer's rows run from the top).
    ImageRGBA8 ReadBack()
    {
        std::vector<uint8_t> pixels;
        TextureFormat format;
        const int width = TargetWidth(), height = TargetHeight();
        EXPECT_TRUE(ReadPixelsMetal(*device, *MetalSurfaceFromHandle(target), 0, 0, width, height, pixels, format));
        EXPECT_EQ(format, TextureFormat::BGRA32);
        ImageRGBA8 picture;
        picture.Resize(width, height, ImageRGBA8::kTopDown);
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        {
            picture.pixels[i] = pixels[i + 2];
            picture.pixels[i + 1] = pixels[i + 1];
            picture.pixels[i + 2] = pixels[i];
            picture.pixels[i + 3] = pixels[i + 3];
        }
        return picture;
    }

    std::unique_ptr<GfxDeviceMetal> device;
    RenderSurfaceHandle target = nullptr;

private:
    RenderSurfaceHandle m_Color = nullptr, m_Depth = nullptr;
};
