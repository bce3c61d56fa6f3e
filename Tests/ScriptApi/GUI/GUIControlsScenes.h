#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/UserAuthorizationDialogObject.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/GUITextureDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Scripting/ScriptAsset.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Utilities/UserAuthorization.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUILayoutUtility.h"
#include "ScriptApi/GUI/GUISettings.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/GUI/UserAuthorizationDialog.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Behaviours/BehaviourFrameTest.h"
#include "Tests/ScriptApi/GUI/GUIPictureDevice.h"
#include "Tests/ScriptApi/GUI/GUIPlayerFrames.h"
#include "Tests/Support/GUIStyleShaderSupport.h"
#include "Tests/Support/ImageTest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ShaderTestSupport.h"

// The immediate-mode GUI's controls in the code-made default skin or the built data's, and the authorization
// dialog in its own look from the built-in resources of the built data, drawn with a dynamic font on the device of
// a fixture (GUIPictureDevice.h): a probe behaviour's OnGUI draws the controls.

namespace GUIControlsImageGame
{
ScriptRuntime::Image* Image();

inline std::function<void()> g_PictureBody;

class PictureProbe : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PictureProbe)
public:
    void OnGUI()
    {
        SCRIPT_FRAME();
        if (g_PictureBody)
            g_PictureBody();
    }
};

void Populate()
{
    ScriptRuntime::ClassOf<PictureProbe>();
}
SCRIPT_DEFINE_IMAGE(Image, "GUIControlsImageGame.dll", Populate)
} // namespace GUIControlsImageGame

SCRIPT_DEFINE_CLASS(GUIControlsImageGame::PictureProbe, OrrinEngine::ScriptBehaviour, "GUIControlsImageGame",
                    "PictureProbe", GUIControlsImageGame::Image)
{
    builder.Constructor<>();
}

namespace GUIControlsPictures
{
namespace OE = OrrinEngine;

inline int g_ScreenWidth = 320;
inline int g_ScreenHeight = 240;

class GUIControlsScreen : public ScreenManager
{
public:
    GUIControlsScreen()
    {
        m_Width = g_ScreenWidth;
        m_Height = g_ScreenHeight;
    }
};

inline ScreenManager* MakeGUIControlsScreen()
{
    return new GUIControlsScreen();
}

inline ScriptRuntime::ArrayOf<OE::GUIContent*>* PictureContents(std::initializer_list<const char*> texts)
{
    auto* contents = ScriptRuntime::ArrayOf<OE::GUIContent*>::New(int32_t(texts.size()));
    int32_t i = 0;
    for (const char* text : texts)
        (*contents)[i++] = ScriptRuntime::New<OE::GUIContent>(System::String::New(text));
    return contents;
}

inline System::String* Text(const char* text)
{
    return System::String::New(text);
}

template <typename OpenedDevice>
class GUIControlsScenes : public BehaviourFrameTest, protected GUIPlayerFrames, protected ShaderTestEnvironment
{
protected:
    // The device the pictures are drawn on, with a target of the size.
    virtual std::unique_ptr<OpenedDevice> NewDevice(int width, int height) = 0;

    // The device and screen of the given size, the GUI on a dynamic font, and a probe whose OnGUI draws; with
    // `builtSkin` the default skin is the built data's.
    void Open(int width, int height, bool builtSkin = false)
    {
        SetUpWithImages({GUIControlsImageGame::Image()});
        GUIControlsImageGame::g_PictureBody = nullptr;
        g_ScreenWidth = width;
        g_ScreenHeight = height;
        ASSERT_TRUE(m_Picture.Open(*this, NewDevice(width, height), &MakeGUIControlsScreen));
        if (builtSkin)
        {
            // A skin read from a file fills its script fields, styles among them, as the player reads them.
            InstallScriptBehaviourFieldSerialization();
            UseBuiltData();
        }
        StartGUI();
        ASSERT_NE(m_Skin, nullptr);
        m_Picture.UseFont(m_Skin);
        AddBehaviour("Probe", ScriptRuntime::ClassOf<GUIControlsImageGame::PictureProbe>());
    }
    void TearDown() override
    {
        GUIControlsImageGame::g_PictureBody = nullptr;
        GetUserAuthorizationState() = UserAuthorizationState();
        if (m_BuiltData)
        {
            // The dialog's textures and the built-in font came from the file, as did the shader of the GUI texture
            // material, which must not outlive it.
            LogCapture quiet;
            if (Orrin::Material* material = GetGUITextureMaterial())
                DestroyObjectNow(material);
            ForgetGUITextureMaterial();
            for (int classID : {Texture2D::kClassID, Font::kClassID, Orrin::Material::kClassID, Shader::kClassID,
                                ScriptAsset::kClassID})
            {
                std::vector<Object*> loaded;
                Object::CollectObjectsOfClass(classID, &loaded, false);
                for (Object* object : loaded)
                    if (object->IsPersistent())
                        DestroyObjectNow(object);
            }
            GetBuiltinResourceManager().Clear();
            ResetBuiltinFont();
        }
        m_Picture.Close(*this, *this);
        BehaviourFrameTest::TearDown();
        if (m_BuiltData)
            DeletePersistentManager();
    }

    // The built-in resources of the data folder the build made, as the player finds them.
    void UseBuiltData()
    {
        InitPersistentManager();
        GetPersistentManager()->SetPathRemap(kBuiltinResourcePath, GRUM_BUILD_DIR "/Data/orrin default resources");
        GetBuiltinResourceManager().Clear();
        GetBuiltinResourceManager().InitializeResources();
        ResetBuiltinFont();
        m_BuiltData = true;
    }

    // Frames until the laid-out windows have their size, then the picture of one more.
    ImageRGBA8 Picture()
    {
        for (int i = 0; i < 3; ++i)
            PlayerFrame();
        m_Picture.GL().Clear(0.1f, 0.1f, 0.3f);
        GetGUIManager().Repaint();
        return m_Picture.GL().ReadBack();
    }

    // Left column: a toggle off and one on, a toolbar of three with the middle one chosen, a 2 x 2 grid with its
    // third button chosen, a scroll view over content larger than itself (both bars, scrolled a little right and
    // down: a label and a box cut at the view's edges). Right: a two-line text area, a vertical slider a quarter of
    // the way down, and an area in a box holding a laid-out button and an on toggle.
    void DrawTheControls(OE::Vector2& scroll)
    {
        OE::GUI::Toggle(OE::Rect(8, 8, 70, 20), false, Text("Off"));
        OE::GUI::Toggle(OE::Rect(84, 8, 70, 20), true, Text("On"));
        OE::GUI::Toolbar(OE::Rect(8, 34, 180, 22), 1, PictureContents({"One", "Two", "Three"}), m_Skin->get_button());
        OE::GUI::SelectionGrid(OE::Rect(8, 62, 140, 48), 2, PictureContents({"A", "B", "C", "D"}), 2,
                               m_Skin->get_button());
        OE::GUI::TextArea(OE::Rect(196, 8, 96, 48), Text("Two lines\nof text"), m_Skin->get_textArea());
        OE::GUI::VerticalSlider(OE::Rect(300, 8, 12, 100), 25, 0, 100, m_Skin->get_verticalSlider(),
                                m_Skin->get_verticalSliderThumb());
        scroll = OE::GUI::BeginScrollView(OE::Rect(8, 118, 150, 90), scroll, OE::Rect(0, 0, 300, 200));
        OE::GUI::Label(OE::Rect(0, 26, 300, 20), Text("Content wider than the view"));
        OE::GUI::Box(OE::Rect(24, 52, 120, 60), Text("Box"), m_Skin->get_box());
        OE::GUI::EndScrollView();
        OE::GUILayout::BeginArea(OE::Rect(168, 118, 144, 100), Text("Area"), m_Skin->get_box());
        OE::GUILayout::Space(18);
        OE::GUILayout::Button(Text("Laid out"));
        OE::GUILayout::Toggle(true, Text("Inside"));
        OE::GUILayout::EndArea();
    }

    // The controls on a 320 x 240 screen, in the code-made skin, the one the engine makes when the built-in
    // resources hold none ("gui-controls-gles3"), or in the built data's ("gui-skin-gles3").
    ImageRGBA8 DrawControlsScene()
    {
        OE::Vector2 scroll(20, 30);
        GUIControlsImageGame::g_PictureBody = [&] { DrawTheControls(scroll); };
        return Picture();
    }

    // A request for the web camera and the microphone on a 400 x 200 screen, the dialog drawn from the built
    // data's resources ("gui-authorization-gles3"): the window of 385 x 155 at (8, 23), its title at the top, the
    // warning sign left of the request's three lines in a box, and the buttons Deny at the left, Always Allow and
    // Allow at the right. The probe's own GUI does not run meanwhile.
    ImageRGBA8 DrawAuthorizationDialogScene()
    {
        UseBuiltData();
        int32_t probeCalls = 0;
        GUIControlsImageGame::g_PictureBody = [&] { ++probeCalls; };
        RequestUserAuthorization(GetUserAuthorizationState(), UserAuthorization_WebCam | UserAuthorization_Microphone);
        const ImageRGBA8 picture = Picture();
        EXPECT_EQ(probeCalls, 0);
        return picture;
    }

    GUIPictureDeviceOn<OpenedDevice> m_Picture;
    bool m_BuiltData = false;
};

} // namespace GUIControlsPictures
