/*
 * Checks how a rendering choice becomes a device: an interface number and a null flag give a
 * renderer type, and the factory registered for that type makes the device that
 * InitializeGfxDevice publishes. The choice and the factories are process-wide, so a test sets
 * them before initialising and the fixture undoes them afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/NullGfxDevice.h"

namespace
{
class GfxDeviceSetupTest : public testing::Test
{
protected:
    ~GfxDeviceSetupTest() override
    {
        // The device goes first, then the choice and the factories that led to it; the next test
        // starts from the defaults.
        ShutdownGfxDevice();
        SetGfxDeviceChoice(GfxDeviceChoice());
        for (int type : {kGfxRendererOpenGLES20, kGfxRendererOpenGLES30, kGfxRendererMetal})
            RegisterGfxDeviceFactory(type, nullptr);
    }
};

TEST_F(GfxDeviceSetupTest, RenderingInterfaceToDeviceType)
{
    EXPECT_EQ(GetGfxDeviceTypeForRenderingAPI(2), kGfxRendererOpenGLES20);
    EXPECT_EQ(GetGfxDeviceTypeForRenderingAPI(3), kGfxRendererOpenGLES30);
    EXPECT_EQ(GetGfxDeviceTypeForRenderingAPI(4), kGfxRendererMetal);
    EXPECT_EQ(GetGfxDeviceTypeForRenderingAPI(0), kGfxRendererNull);
    EXPECT_EQ(GetGfxDeviceTypeForRenderingAPI(1), kGfxRendererNull);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((GfxDeviceChoice{2, false}.GetRenderer()), kGfxRendererOpenGLES20);
    EXPECT_EQ((GfxDeviceChoice{3, true}.GetRenderer()), kGfxRendererNull);
    // 4 is present in all three results; 1 is added for 2 with true, but not for 1 with true or 8
    // with false.
    EXPECT_EQ(ComputeGfxDeviceCreationFlags(1, true), 4);
    EXPECT_EQ(ComputeGfxDeviceCreationFlags(2, true), 5);
    EXPECT_EQ(ComputeGfxDeviceCreationFlags(8, false), 4);
}

TEST_F(GfxDeviceSetupTest, NoInterfaceGivesNoDevice)
{
    SetGfxDeviceChoice({0, false});
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDeviceCreated());
    EXPECT_EQ(GetGfxThreadingMode(), 0);
}

TEST_F(GfxDeviceSetupTest, TheChosenTypesFactoryMakesTheDevice)
{
    // Static, so the lambda can count without capturing anything.
    static int s_Made = 0;
    RegisterGfxDeviceFactory(kGfxRendererOpenGLES30,
                             []() -> GfxDevice*
                             {
                                 ++s_Made;
                                 return new NullGfxDevice;
                             });
    SetGfxDeviceChoice({3, false});
    EXPECT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(s_Made, 1);
    EXPECT_EQ(GetGfxThreadingMode(), 0);
    // In threading mode 0 there is no wrapper: the real device and the published one are the same
    // object.
    EXPECT_EQ(&GetRealGfxDevice(), &GetGfxDevice());
    // No device of the null type is made this way; the next test gets one through the flag of the
    // choice.
    EXPECT_EQ(CreateRealGfxDevice(kGfxRendererNull), nullptr);
}

TEST_F(GfxDeviceSetupTest, TheNullDeviceIsAnOptionOfTheCreation)
{
    // This test registers no factory for interface 3, and initialising still succeeds because the
    // flag selects the null device.
    SetGfxDeviceChoice({3, true});
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererNull);
    EXPECT_NE(dynamic_cast<NullGfxDevice*>(&GetGfxDevice()), nullptr);
}
} // namespace
