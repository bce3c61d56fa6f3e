#pragma once

#include <memory>

#include "Runtime/IMGUI/GUIManager.h"
#include "Tests/Game/Shared/GameSceneTest.h"
#include "Tests/ScriptApi/GUI/GUIPictureDevice.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/ShaderTestSupport.h"

// Game components on the frame-stepped scene whose GUI is drawn on the device of a fixture (GUIPictureDevice.h),
// on a screen of the picture's size, in the default skin with the dynamic font. A scene's own set-up runs after
// this one's, and its clean-up before.
template <typename OpenedDevice, int Width, int Height>
class GameGUIPictureScenes : public GameSceneTest, protected GUIPlayerFrames, protected ShaderTestEnvironment
{
protected:
    // The device the pictures are drawn on, with a target of the size.
    virtual std::unique_ptr<OpenedDevice> NewDevice(int width, int height) = 0;

    void SetUp() override
    {
        GameSceneTest::SetUp();
        ASSERT_TRUE(m_Picture.Open(*this, NewDevice(Width, Height), &GUIPictureScreen<Width, Height>::Make));
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Picture.UseFont(m_Skin);
    }
    void TearDown() override
    {
        m_Picture.Close(*this, *this);
        GameSceneTest::TearDown();
    }

    // The GUI over a dark backdrop: laid out by a first repaint, drawn at its laid-out size by a second.
    ImageRGBA8 LaidOutPicture()
    {
        m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
        GetGUIManager().Repaint();
        m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
        GetGUIManager().Repaint();
        return m_Picture.GL().ReadBack();
    }

    GUIPictureDeviceOn<OpenedDevice> m_Picture;
};
