#pragma once

#include <memory>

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

// What a picture of the script GUI needs beside the scene: the GL device and a screen of the picture's size, the
// built-in GUI shaders and the DejaVu dynamic font for the skin. The fixture runs the scene and the GUI's frames.
class GUIPictureDevice
{
public:
    // False when the device or the GUI shaders cannot be had (a failure is recorded).
    bool Open(ShaderTestEnvironment& shaders, int version, int width, int height, ScreenManager* (*screen)())
    {
        // The skin's panels are uploaded when it is made, so the device comes first.
        m_GL = std::make_unique<OpenedGLES2Device>(version, width, height);
        m_GL->Open();
        if (testing::Test::HasFatalFailure())
            return false;
        m_Opened = true;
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
            m_GL->Close();
        }
        m_Opened = false;
        m_GL.reset();
    }
    OpenedGLES2Device& GL() { return *m_GL; }
    Font* DynamicFont() { return m_Font; }

private:
    std::unique_ptr<OpenedGLES2Device> m_GL;
    bool m_Opened = false;
    Texture2D* m_FontTexture = nullptr;
    Font* m_Font = nullptr;
};
