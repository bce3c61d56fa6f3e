#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Text/Font.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/DynamicFontSupport.h"
#include "Tests/Support/GLESDeviceFixture.h"
#include "Tests/Support/GUIStyleShaderSupport.h"
#include "Tests/Support/ShaderTestSupport.h"

// A screen of a fixed size, for the screen factory of GUIPictureDevice::Open.
template <int Width, int Height>
class GUIPictureScreen : public ScreenManager
{
public:
    GUIPictureScreen()
    {
        m_Width = Width;
        m_Height = Height;
    }
    static ScreenManager* Make() { return new GUIPictureScreen(); }
};

// What a picture of the script GUI needs beside the scene: a device (OpenedGLES2Device, or another opened device
// with Clear, ReadBack and ShaderSource) and a screen of the picture's size, the built-in GUI shaders made for that
// device and the DejaVu dynamic font for the skin. The fixture runs the scene and the GUI's frames.
template <typename OpenedDevice>
class GUIPictureDeviceOn
{
public:
    // False when the device or the GUI shaders cannot be had (a failure is recorded).
    bool Open(ShaderTestEnvironment& shaders, std::unique_ptr<OpenedDevice> device, ScreenManager* (*screen)())
    {
        // The skin's panels are uploaded when it is made, so the device comes first.
        m_GL = std::move(device);
        m_GL->Open();
        if (testing::Test::HasFatalFailure())
            return false;
        m_Opened = true;
        OpenedDevice* opened = m_GL.get();
        shaders.sourceFilter = [opened](const std::string& source) { return opened->ShaderSource(source); };
        shaders.Start(ContentSource("BuiltinShaders/Internal-ErrorShader.shader"));
        StartGUIImageScreen(screen);
        if (!UseBuiltinGUIStyleShaders(shaders))
        {
            ADD_FAILURE() << "the device cannot run the GUI shaders";
            return false;
        }
        m_FontTexture = CreateObjectFromCode<Texture2D>();
        m_Font = MakeDejaVuDynamicFont(m_FontTexture, 12, 14, 11);
        return true;
    }
    // The OpenGL ES device of the version.
    bool Open(ShaderTestEnvironment& shaders, int version, int width, int height, ScreenManager* (*screen)())
    {
        return Open(shaders, std::make_unique<OpenedDevice>(version, width, height), screen);
    }
    // The started GUI's skin draws in the dynamic font.
    void UseFont(OrrinEngine::GUISkin* skin)
    {
        skin->set_font(reinterpret_cast<OrrinEngine::Font*>(GetOrCreateScriptingWrapper(m_Font)));
    }
    // Stops the GUI too, between the shaders' release and the device's.
    void Close(ShaderTestEnvironment& shaders, GUIPlayerFrames& gui)
    {
        if (m_Opened)
            ReleaseBuiltinGUIStyleShaders();
        gui.StopGUI();
        if (m_Font != nullptr)
            DestroyObjectNow(m_Font);
        if (m_FontTexture != nullptr)
            DestroyObjectNow(m_FontTexture);
        m_Font = nullptr;
        m_FontTexture = nullptr;
        if (m_Opened)
        {
            ReleaseScreenManager();
            SetScreenManagerFactory(nullptr);
            shaders.Stop();
            shaders.sourceFilter = nullptr;
            m_GL->Close();
        }
        m_Opened = false;
        m_GL.reset();
    }
    OpenedDevice& GL() { return *m_GL; }
    Font* DynamicFont() { return m_Font; }

private:
    std::unique_ptr<OpenedDevice> m_GL;
    bool m_Opened = false;
    Texture2D* m_FontTexture = nullptr;
    Font* m_Font = nullptr;
};

using GUIPictureDevice = GUIPictureDeviceOn<OpenedGLES2Device>;
