/*
 * Drives GUI texture and text elements, the GUI layer and Graphics.DrawTexture through their
 * script classes and checks what arrives on the engine side. Each element exists twice, as an
 * engine component and as the script wrapper made for it: the tests call the wrapper, then read
 * the component back or compare wrapper pointers. The fixture sets up the camera, layer, texture
 * and window that the tests share, and every expected pixel position follows from its 640 x 480
 * window.
 */
#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GUI/GUIElementBindings.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Renderer/GraphicsBindings.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/GUI/GUIElement.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Rendering/GL.h"
#include "ScriptApi/Rendering/Texture.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace SE = OrrinEngine;
namespace SR = ScriptRuntime;

namespace
{
// Script code over GUI elements beside a camera with a GUI layer, in a 640 x 480 window on the null device.
class GUIElementApiTest : public CoreApiTest, protected ShaderTestEnvironment
{
protected:
    // Classes are registered before any component of them is added, and the bindings before a test
    // makes its first script call. The wrappers come last because they are made from the finished
    // components.
    void SetUp() override
    {
        CoreApiTest::SetUp();
        Start();
        RegisterTestClasses<::Camera, ::GUIElement, ::GUITexture, ::GUIText, ::GUILayer, Texture2D>();
        RegisterGUIElementBindings();
        RegisterGraphicsBindings();
        RegisterRenderingBindings();
        ::Camera::InitializeClass();
        ::GUILayer::InitializeClass();
        // Screen rects are worked out from this size: an element at (0.5, 0.5) has its centre at
        // (320, 240).
        SetCameraWindowRect(Rectf(0, 0, 640, 480));
        Orrin::GameObject* eye = CreateGameObjectWithTransform("Eye", true);
        m_Camera = static_cast<::Camera*>(AddComponentToGameObject(eye, ::Camera::kClassID));
        m_Layer = static_cast<::GUILayer*>(AddComponentToGameObject(eye, ::GUILayer::kClassID));
        m_Texture = CreateObjectFromCode<Texture2D>();
        m_Texture->InitTexture(8, 8, TextureFormat::RGBA32);
        camera = reinterpret_cast<SE::Camera*>(GetOrCreateScriptingWrapper(m_Camera));
        layer = reinterpret_cast<SE::GUILayer*>(GetOrCreateScriptingWrapper(m_Layer));
    }
    void TearDown() override
    {
        // The texture sits on no game object, so the fixture destroys it itself, while the
        // environment it was made in is still running.
        DestroyObjectNow(m_Texture);
        ::GUILayer::CleanupClass();
        // The window rect is set outside the fixture's own objects, so it is cleared here rather
        // than left for the next test.
        ClearCameraWindowRect();
        Stop();
        CoreApiTest::TearDown();
    }

    // Native and Script must name the same element, as in <::GUITexture, SE::GUITexture>: the
    // final cast is unchecked, and a mismatched pair would still compile.
    template <class Native, class Script>
    Script* MakeElement(const char* name, const Vector3f& position)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform(name, true);
        g->GetTransformComponent()->SetLocalPosition(position);
        // With x and y scale at zero the element adds no size of its own, so its screen rect is
        // exactly the pixel inset: an inset 20 wide gives a rect 20 wide, whatever the texture's 8
        // x 8.
        g->GetTransformComponent()->SetLocalScale(Vector3f(0, 0, 1));
        Native* native = static_cast<Native*>(AddComponentToGameObject(g, Native::kClassID));
        return reinterpret_cast<Script*>(GetOrCreateScriptingWrapper(native));
    }
    // The way back from MakeElement: from the script wrapper to the engine component behind it.
    static ::GUITexture* NativeTexture(SE::GUITexture* element)
    {
        return ScriptingObjectToNative<::GUITexture>(reinterpret_cast<ScriptingObjectPtr>(element));
    }
    static ::GUIText* NativeText(SE::GUIText* element)
    {
        return ScriptingObjectToNative<::GUIText>(reinterpret_cast<ScriptingObjectPtr>(element));
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it outlasts
    // everything made on it.
    TextureTestDevice device;
    // The script-side wrappers of m_Camera and m_Layer, which hold the engine components
    // themselves.
    SE::Camera* camera = nullptr;
    SE::GUILayer* layer = nullptr;
    ::Camera* m_Camera = nullptr;
    ::GUILayer* m_Layer = nullptr;
    Texture2D* m_Texture = nullptr;
};
} // namespace

// A texture element's members reach the engine element: colour, texture (and its wrapper back), pixel inset.
TEST_F(GUIElementApiTest, TextureMembersReachTheElement)
{
    SE::GUITexture* image = MakeElement<::GUITexture, SE::GUITexture>("Image", Vector3f(0.5f, 0.5f, 0));
    EXPECT_EQ(SR::ToUtf8(image->GetType()->get_FullName()), "OrrinEngine.GUITexture");
    image->set_color(SE::Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(NativeTexture(image)->GetColor(), ColorRGBAf(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(image->get_texture(), nullptr);
    SE::Texture* texture = reinterpret_cast<SE::Texture*>(GetOrCreateScriptingWrapper(m_Texture));
    image->set_texture(texture);
    // Pointer equality: the getter must answer the very wrapper that was set, not a second one for
    // the same texture.
    EXPECT_EQ(image->get_texture(), texture);
    image->set_pixelInset(SE::Rect(-32, -16, 64, 32));
    const SE::Rect inset = image->get_pixelInset();
    EXPECT_EQ(inset.m_XMin, -32);
    EXPECT_EQ(inset.m_Height, 32);
    image->set_texture(nullptr);
    EXPECT_EQ(image->get_texture(), nullptr);
}

// A text element's members: the text (null stores ""), alignment, anchor, and the colour as bytes, each channel
// clamped to 0 to 1 and rounded.
TEST_F(GUIElementApiTest, TextMembersReachTheElement)
{
    SE::GUIText* text = MakeElement<::GUIText, SE::GUIText>("Label", Vector3f(0.5f, 0.5f, 0));
    text->set_text(SR::Str("Grum runs"));
    EXPECT_EQ(NativeText(text)->GetText(), "Grum runs");
    text->set_text(nullptr);
    EXPECT_EQ(NativeText(text)->GetText(), "");
    text->set_alignment(SE::TextAlignment::Right);
    text->set_anchor(SE::TextAnchor::LowerCenter);
    // The engine side keeps plain numbers. Anchors count in rows of three from the upper left, so
    // LowerCenter is 2 * 3 + 1 = 7.
    EXPECT_EQ(NativeText(text)->GetAlignment(), 2);
    EXPECT_EQ(NativeText(text)->GetAnchor(), 7);
    text->set_color(SE::Color(1.5f, -0.5f, 0.5f, 1));
    // 1.5 clamps to 1 and gives 255, -0.5 clamps to 0, and 0.5 * 255 = 127.5 rounds up to 128.
    EXPECT_EQ(NativeText(text)->GetColor(), ColorRGBA32(255, 0, 128, 255));
}

// The screen rect is in the camera's pixel space, or the whole screen's for a null camera; the layer answers
// the element under a point as its script object, or null.
TEST_F(GUIElementApiTest, ScreenRectAndHitTest)
{
    SE::GUITexture* image = MakeElement<::GUITexture, SE::GUITexture>("Image", Vector3f(0.5f, 0.5f, 0));
    image->set_texture(reinterpret_cast<SE::Texture*>(GetOrCreateScriptingWrapper(m_Texture)));
    image->set_pixelInset(SE::Rect(-10, -10, 20, 20));
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 0.5f, 1));
    // Half the window is 320 x 480, so the centre is (160, 240) and the inset of -10 puts the
    // corner at (150, 230). Without a camera the centre is at 320, hence 310 below.
    const SE::Rect inCamera = image->GetScreenRect(camera);
    EXPECT_EQ(inCamera.m_XMin, 150);
    EXPECT_EQ(inCamera.m_YMin, 230);
    const SE::Rect onScreen = image->GetScreenRect(nullptr);
    EXPECT_EQ(onScreen.m_XMin, 310);
    EXPECT_EQ(onScreen.m_Width, 20);

    // Back to the full viewport, so that the element covers x 310 to 330 and y 230 to 250: the
    // first point below is its centre, the second lies left of it.
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Layer->Render();
    EXPECT_EQ(layer->HitTest(SE::Vector3(320, 240, 0)), image);
    EXPECT_EQ(layer->HitTest(SE::Vector3(100, 240, 0)), nullptr);
}

// Calls on a destroyed element or layer raise the null-reference exception.
TEST_F(GUIElementApiTest, DestroyedObjectsRaise)
{
    SE::GUIText* text = MakeElement<::GUIText, SE::GUIText>("Label", Vector3f(0.5f, 0.5f, 0));
    {
        LogCapture quiet;
        // Only the engine components go; text and layer still point to their script objects, which
        // the calls below need. m_Layer dangles from here on, and TearDown does not touch it.
        DestroyObjectImmediately(NativeText(text));
        DestroyObjectImmediately(m_Layer);
    }
    EXPECT_EQ(RaisedClass([&] { text->set_text(SR::Str("x")); }), "System.NullReferenceException");
    // A null camera is a valid argument, as ScreenRectAndHitTest shows, so the exception can only
    // come from the destroyed element.
    EXPECT_EQ(RaisedClass([&] { text->GetScreenRect(nullptr); }), "System.NullReferenceException");
    EXPECT_EQ(RaisedClass([&] { layer->HitTest(SE::Vector3(0, 0, 0)); }), "System.NullReferenceException");
}

// Graphics.DrawTexture hands its argument block to the texture drawing: borders make nine slices, and a null
// texture is reported by the drawing.
TEST_F(GUIElementApiTest, DrawTextureReachesTheDrawing)
{
    SE::InternalDrawTextureArguments arguments;
    arguments.screenRect = SE::Rect(0, 0, 64, 32);
    arguments.texture = reinterpret_cast<SE::Texture*>(GetOrCreateScriptingWrapper(m_Texture));
    arguments.sourceRect = SE::Rect(0, 0, 1, 1);
    // One border is enough for the full slicing: a 4 x 4 grid of 16 vertices, and 9 quads of 6
    // indices each, 54 in all.
    arguments.leftBorder = 2;
    arguments.color = SE::Color32(255, 255, 255, 255);
    auto& vbo = static_cast<NullDynamicVBO&>(device.GetDynamicVBO());
    // Must be on before the draw, because the index and vertex checks read the data kept from it.
    vbo.SetKeepDrawnData(true);
    // A single pass, so one DrawTexture makes exactly one Draw call.
    Orrin::Material* material = MakeMaterial(MakeShader("Shader \"Test/OnePass\" { SubShader { " + ProgramPass() + " } }"));
    arguments.mat = reinterpret_cast<SE::Material*>(GetOrCreateScriptingWrapper(material));
    LogCapture log;
    SE::Graphics::DrawTexture(arguments);
    EXPECT_EQ(device.CountCalls(NullGfxCall::Draw), 1);
    EXPECT_EQ(vbo.GetLastDrawnIndices().size(), 54u);
    EXPECT_EQ(vbo.GetLastDrawnVertices().size(), 16u * 24u);
    arguments.texture = nullptr;
    SE::Graphics::DrawTexture(arguments);
    EXPECT_TRUE(log.Contains("DrawGUITexture: texture is null"));
}
