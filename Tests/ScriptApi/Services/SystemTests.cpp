/*
 * Checks what scripts read about the device, render-texture support, layer masks, profiler figures
 * and displays. The tests write fields of the shared record from GetScriptPlatformServices() and
 * then ask the script classes, which must answer from it at the time of the call. The fixture
 * resets that record before and after each test, so a change to it cannot reach the next one. The
 * display list lies outside that reset, so the display test has to put the main display's handle
 * back itself.
 */
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/SystemInfo.h"
#include "Tests/ScriptApi/Services/ServicesTestSupport.h"
#include "Tests/Support/LogCapture.h"

using namespace OrrinEngine;
using ScriptRuntime::Str;
using ScriptRuntime::ToUtf8;

namespace
{
class SystemTest : public ServicesTest
{
};
}

TEST_F(SystemTest, DeviceAnswers)
{
    EXPECT_EQ(ToUtf8(SystemInfo::get_operatingSystem()), "iOS 8.1");
    EXPECT_EQ(ToUtf8(SystemInfo::get_deviceModel()), "iPhone7,2");
    EXPECT_EQ(ToUtf8(SystemInfo::get_deviceName()), "Grum Device");
    EXPECT_EQ(SystemInfo::get_deviceType(), DeviceType::Handheld);
    EXPECT_TRUE(SystemInfo::get_supportsAccelerometer());
    EXPECT_TRUE(SystemInfo::get_supportsVibration());
    EXPECT_GE(SystemInfo::get_processorCount(), 1);
    EXPECT_GT(SystemInfo::get_systemMemorySize(), 0);
    EXPECT_FALSE(ToUtf8(SystemInfo::get_processorType()).empty());
    EXPECT_EQ(Profiler::GetScriptHeapSize(), 0u);
    EXPECT_EQ(Profiler::GetScriptUsedSize(), 0u);
    EXPECT_GE(Profiler::GetTotalReservedMemory(), Profiler::GetTotalAllocatedMemory());
}

// The identifier scripts read is the one the shell keeps for this install, not a value every install shares.
TEST_F(SystemTest, DeviceUniqueIdentifierIsTheShells)
{
    EXPECT_EQ(ToUtf8(SystemInfo::get_deviceUniqueIdentifier()), "") << "no shell, no identifier";
    GetScriptPlatformServices().deviceUniqueIdentifier = "0F8E2A3B-1C4D-4E5F-8A9B-0C1D2E3F4A5B";
    EXPECT_EQ(ToUtf8(SystemInfo::get_deviceUniqueIdentifier()), "0F8E2A3B-1C4D-4E5F-8A9B-0C1D2E3F4A5B");
}

// Render-texture formats are checked as unsigned; the table counts only while render textures are available.
TEST_F(SystemTest, RenderTextureFormats)
{
    // Read as unsigned, -1 becomes 4294967295, so a single upper bound turns away negative values
    // as well as 21 below.
    EXPECT_EQ(RaisedMessage([] { SystemInfo::SupportsRenderTextureFormat(-1); }),
              "Failed SupportsRenderTextureFormat; format is not a valid RenderTextureFormat");
    EXPECT_EQ(RaisedClass([] { SystemInfo::SupportsRenderTextureFormat(21); }), "System.ArgumentException");
    ScriptGraphicsCaps& caps = GetScriptPlatformServices().graphics;
    // A table entry alone is not enough: format 1 stays unsupported until hasRenderToTexture is
    // set too.
    caps.renderTextureFormats[1] = true;
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(1));
    caps.hasRenderToTexture = true;
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(1));
    EXPECT_TRUE(SystemInfo::get_supportsRenderTextures());
    // Turning this switch off hides the format again, though its table entry and
    // hasRenderToTexture are both still true.
    caps.renderTexturesEnabled = false;
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(1));
    EXPECT_FALSE(SystemInfo::get_supportsShadows());
}

TEST_F(SystemTest, LayerMasks)
{
    // Builds the script string array that GetMask takes; the index i advances with the list, so
    // the array's length must equal the list's.
    auto names = [](std::initializer_list<const char*> list) {
        auto* array = ScriptRuntime::ArrayOf<System::String*>::New(int32_t(list.size()));
        int i = 0;
        for (const char* n : list)
            array->Data()[i++] = Str(n);
        return array;
    };
    // Default is layer 0, so its mask is 1 << 0 = 1. An unknown name adds no bit, which leaves the
    // mask at 1 in the next check.
    EXPECT_EQ(LayerMask::GetMask(names({"Default"})), 1);
    EXPECT_EQ(LayerMask::GetMask(names({"Default", "no such layer"})), 1);
    EXPECT_EQ(LayerMask::NameToLayer(Str("no such layer")), -1);
    EXPECT_EQ(ToUtf8(LayerMask::LayerToName(0)), "Default");
    LogCapture log;
    // Layers run from 0 to 31, so 32 is the first index past the end; it logs a message and raises
    // nothing.
    EXPECT_EQ(ToUtf8(LayerMask::LayerToName(32)), "");
    EXPECT_TRUE(log.ContainsPart("Layer index out of bounds"));
    EXPECT_EQ(RaisedClass([] { LayerMask::GetMask(nullptr); }), "System.NullReferenceException");
    // The mask converts from and to a plain integer without change: 5 is the bits of layers 0 and
    // 2, and 8 is layer 3.
    LayerMask mask = 5;
    EXPECT_EQ(int32_t(mask), 5);
    mask.set_value(8);
    EXPECT_EQ(mask.get_value(), 8);
}

TEST_F(SystemTest, Displays)
{
    // The main display exists before any list arrives and answers the screen's size.
    Display* main = Display::get_main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->nativeDisplay, nullptr);
    EXPECT_EQ(main->get_renderingWidth(), GetScreenManager().GetWidth());
    EXPECT_EQ(main->get_systemHeight(), GetScreenManager().GetHeight());
    EXPECT_EQ(main->get_colorBuffer().m_BufferPtr, nullptr);
    {
        // The service fills the handles only; the instance IDs stay zero.
        ScriptDisplayService saved = GetScriptPlatformServices().displays;
        // The array is static so that the two addresses stay valid after the callback returns;
        // they only need to be distinct and not null.
        GetScriptPlatformServices().displays.getBuffers = [](void*, void*& color, void*& depth) {
            static int surface[2];
            color = &surface[0];
            depth = &surface[1];
        };
        RenderBuffer color = main->get_colorBuffer();
        RenderBuffer depth = main->get_depthBuffer();
        EXPECT_NE(color.m_BufferPtr, nullptr);
        EXPECT_NE(depth.m_BufferPtr, color.m_BufferPtr);
        EXPECT_EQ(color.m_RenderTextureInstanceID, 0);
        EXPECT_EQ(depth.m_RenderTextureInstanceID, 0);
        GetScriptPlatformServices().displays = saved;
    }
    main->Activate();
    main->SetRenderingResolution(320, 480);

    // Static, so the handler can count without capturing, and set to zero separately because a
    // repeated run in the same process would keep the old count.
    static int fired;
    fired = 0;
    auto* handler = DisplaysUpdatedDelegate::FromLambda<DisplaysUpdatedDelegate>([] { ++fired; });
    Display::add_onDisplaysUpdated(handler);
    auto* handles = ScriptRuntime::ArrayOf<void*>::New(2);
    int a = 0, b = 0;
    handles->Data()[0] = &a;
    handles->Data()[1] = &b;
    // The first handle in the list becomes the main display's, here the address of a.
    Display::RecreateDisplayList(handles);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Display::get_displays()->get_Length(), 2);
    EXPECT_EQ(Display::get_main()->nativeDisplay, &a);
    Display::remove_onDisplaysUpdated(handler);
    Display::FireDisplaysUpdated();
    EXPECT_EQ(fired, 1);
    // An empty list has no first handle, so it raises, and the main display keeps the handle it
    // had.
    EXPECT_EQ(RaisedClass([] { Display::RecreateDisplayList(ScriptRuntime::ArrayOf<void*>::New(0)); }),
              "System.IndexOutOfRangeException");
    EXPECT_EQ(Display::get_main()->nativeDisplay, &a);
    // Takes the address of a local out of the main display before the test returns, and restores
    // the null handle expected at its start.
    handles->Data()[0] = nullptr;
    Display::RecreateDisplayList(handles);
}
