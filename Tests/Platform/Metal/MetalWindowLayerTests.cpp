#include "Platform/GL/GLWindow.h"
#include "Tests/Support/DisplayTest.h"
#include "Tests/Support/MetalTestDevice.h"

#include <memory>

namespace
{
// A window made for Vulkan and a validated device that can present to it; skipped without a display.
class MetalWindowLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        GLWindow::Options options;
        options.width = 40;
        options.height = 30;
        options.visible = true;
        options.vulkan = true;
        std::string error;
        m_Window = GLWindow::Create(options, &error);
        ASSERT_NE(m_Window, nullptr) << error;
        MetalDeviceOptions device;
        device.validation = true;
        device.onMessage = [this](const std::string& message) { m_Messages.push_back(message); };
        device.surfaceExtensions = m_Window->GetVulkanInstanceExtensions();
        ASSERT_FALSE(device.surfaceExtensions.empty());
        m_Device = MetalRef<MetalDevice>::Adopt(MetalDevice::Create(device, &error));
        ASSERT_TRUE(m_Device) << error;
        m_Queue = MetalRef<MetalCommandQueue>::Adopt(m_Device->NewCommandQueue());
        GLWindow* window = m_Window.get();
        m_Layer = MetalRef<MetalLayer>::Adopt(MetalLayer::CreateForWindow(
            m_Device.Get(), [window](void* instance) { return window->CreateVulkanSurface(instance); }, &error));
        ASSERT_TRUE(m_Layer) << error;
    }

    void TearDown() override
    {
        m_Layer = MetalRef<MetalLayer>();
        m_Queue = MetalRef<MetalCommandQueue>();
        m_Device = MetalRef<MetalDevice>();
        for (const std::string& m : m_Messages)
            ADD_FAILURE() << "validation: " << m;
    }

    // Clears the next drawable to `blue` and presents it, or with `present` false only draws into it.
    void DrawFrame(bool present, uint32_t width, uint32_t height, float blue)
    {
        MetalRef<MetalDrawable> drawable = MetalRef<MetalDrawable>::Adopt(m_Layer->NextDrawable());
        ASSERT_TRUE(drawable);
        EXPECT_EQ(drawable->GetTexture()->GetWidth(), width);
        EXPECT_EQ(drawable->GetTexture()->GetHeight(), height);
        MetalRef<MetalCommandBuffer> buffer = MetalRef<MetalCommandBuffer>::Adopt(m_Queue->NewCommandBuffer());
        MetalRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = drawable->GetTexture();
        pass.colorAttachments[0].loadAction = kMetalLoadActionClear;
        pass.colorAttachments[0].storeAction = kMetalStoreActionStore;
        pass.colorAttachments[0].clearColor = {1, 0, blue, 1};
        MetalRef<MetalRenderCommandEncoder>::Adopt(buffer->NewRenderCommandEncoder(pass))->EndEncoding();
        if (present)
            buffer->PresentDrawable(drawable.Get());
        drawable = MetalRef<MetalDrawable>();
        buffer->Commit();
        buffer->WaitUntilCompleted();
    }

    std::unique_ptr<GLWindow> m_Window;
    std::vector<std::string> m_Messages;
    MetalRef<MetalDevice> m_Device;
    MetalRef<MetalCommandQueue> m_Queue;
    MetalRef<MetalLayer> m_Layer;
};

// Frames reach the window whether the drawables have its size (its own images) or another (scaled into them),
// also after frames dropped unpresented and more frames than the window has images; the device's checks stay
// silent.
TEST_F(MetalWindowLayerTest, FramesPresentAtTheWindowsSizeAndAtAnother)
{
    struct Case
    {
        const char* name;
        uint32_t width, height;
        float blue;
        uint32_t pixel; // BGRA: blue in the lowest byte
    };
    const Case cases[] = {{"window's size", 40, 30, 0, 0xFFFF0000u},
                          {"twice the window's size", 80, 60, 1, 0xFFFF00FFu},
                          {"odd size", 17, 50, 0, 0xFFFF0000u}};
    int64_t presented = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Layer->SetDrawableSize(c.width, c.height);
        for (int frame = 0; frame < 8; ++frame)
        {
            const bool present = frame % 3 != 1;
            DrawFrame(present, c.width, c.height, c.blue);
            presented += present ? 1 : 0;
            EXPECT_EQ(m_Layer->GetPresentedCount(), presented) << "frame " << frame;
        }
        // What was shown last can be read back, as from a headless layer.
        MetalTexture* shown = m_Layer->GetLastPresentedTexture();
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->GetWidth(), c.width);
        std::vector<uint32_t> pixels(size_t(c.width) * c.height);
        std::string error;
        ASSERT_TRUE(shown->GetBytes(pixels.data(), 0, {{0, 0, 0}, {c.width, c.height, 1}}, 0, 0, &error)) << error;
        EXPECT_EQ(pixels.front(), c.pixel);
        EXPECT_EQ(pixels.back(), c.pixel);
    }
}

// A window made for OpenGL ES has no Vulkan surface: the layer refuses it with a message; made again for Vulkan
// it names its extensions.
TEST(MetalWindowKindTest, OnlyAWindowMadeForVulkanHasASurface)
{
    SKIP_WITHOUT_DISPLAY();
    GLWindow::Options options;
    options.width = 32;
    options.height = 24;
    options.visible = false;
    std::string error;
    std::unique_ptr<GLWindow> window = GLWindow::Create(options, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_FALSE(window->IsVulkan());
    EXPECT_TRUE(window->GetVulkanInstanceExtensions().empty());
    MetalRef<MetalDevice> device = MetalRef<MetalDevice>::Adopt(MetalDevice::Create(MetalDeviceOptions(), &error));
    ASSERT_TRUE(device) << error;
    GLWindow* w = window.get();
    EXPECT_EQ(MetalLayer::CreateForWindow(
                  device.Get(), [w](void* instance) { return w->CreateVulkanSurface(instance); }, &error),
              nullptr);
    EXPECT_EQ(error, "the window's surface could not be made");

    const uint32_t id = window->GetId();
    ASSERT_TRUE(window->Reopen(true, &error)) << error;
    EXPECT_TRUE(window->IsVulkan());
    EXPECT_NE(window->GetId(), id);
    EXPECT_FALSE(window->GetVulkanInstanceExtensions().empty());
    int width = 0, height = 0;
    window->GetDrawableSize(width, height);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 24);
}
} // namespace
