#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/RenderingBindings.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/GUI/GUIElementBindings.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GUI/GUIText.h"
#include "Runtime/GUI/GUITexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/IMGUIScriptHooks.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DBindings.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Services/SendMouseEvents.h"
#include "Tests/ScriptApi/Core/CoreTestSupport.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"
#include "Tests/Support/ShaderTestSupport.h"
#include "Tests/Support/TextureTestDevice.h"

namespace SE = OrrinEngine;

namespace
{
using Lines = std::vector<std::string>;

constexpr int kLeftMouseKey = 323;

// Screen-space GUI textures under cameras with GUI layers in a 640 x 480 window on the null device, each on a
// game object with a behaviour that logs the mouse messages it receives; frames of mouse input drive the
// script mouse events.
class SendMouseEventsTest : public CoreApiTest, protected ShaderTestEnvironment
{
protected:
    void SetUp() override
    {
        CoreApiTest::SetUp();
        Start();
        RegisterTestClasses<::Camera, ::GUIElement, ::GUITexture, ::GUIText, ::GUILayer, Texture2D, RenderTexture,
                            InputManager>();
        RegisterGUIElementBindings();
        RegisterRenderingBindings();
        // Every camera's ray also asks the 3D and 2D physics, which find nothing without their managers.
        RegisterPhysicsInternalCalls();
        RegisterPhysics2DInternalCalls();
        ::Camera::InitializeClass();
        ::GUILayer::InitializeClass();
        SetCameraWindowRect(Rectf(0, 0, 640, 480));
        m_OwnsRegistry = GetCameraRegistryPtr() == nullptr;
        CreateCameraRegistry();
        m_Input = CreateObjectFromCode<InputManager>();
        SetManagerInSlot(kInputManagerSlot, m_Input);
        m_Texture = CreateObjectFromCode<Texture2D>();
        m_Texture->InitTexture(8, 8, TextureFormat::RGBA32);
        m_Camera = MakeCamera("Eye", 0, true);
        // Whatever earlier tests left pressed or hovered is let go.
        Frame(Vector2f(-1, -1), false, 1);
        CoreGame::Log().clear();
    }
    void TearDown() override
    {
        DestroyObjectNow(m_Texture);
        SetManagerInSlot(kInputManagerSlot, nullptr);
        DestroyObjectNow(m_Input);
        ::GUILayer::CleanupClass();
        ClearCameraWindowRect();
        Stop();
        CoreApiTest::TearDown();
        if (m_OwnsRegistry)
            DestroyCameraRegistry();
    }

    ::Camera* MakeCamera(const char* name, float depth, bool withLayer)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform(name, true);
        auto* camera = static_cast<::Camera*>(AddComponentToGameObject(g, ::Camera::kClassID));
        camera->SetDepth(depth);
        if (withLayer)
            AddComponentToGameObject(g, ::GUILayer::kClassID);
        return camera;
    }

    // A texture element centred at the viewport point, `size` pixels square, at depth z, with a logging behaviour.
    Orrin::GameObject* MakeElement(const char* name, float x, float y, float z, float size, int layer = 0)
    {
        Orrin::GameObject* g = CreateGameObjectWithTransform(name, true);
        g->SetLayer(layer);
        g->GetTransformComponent()->SetLocalPosition(Vector3f(x, y, z));
        g->GetTransformComponent()->SetLocalScale(Vector3f(0, 0, 1));
        auto* element = static_cast<::GUITexture*>(AddComponentToGameObject(g, ::GUITexture::kClassID));
        element->SetTexture(m_Texture);
        element->SetPixelInset(Rectf(-size / 2, -size / 2, size, size));
        auto* script = reinterpret_cast<SE::GameObject*>(GetOrCreateScriptingWrapper(g));
        script->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::MouseReceiver>());
        return g;
    }

    // One frame: the mouse at the position with the left button held or not, then the script mouse events;
    // the GUI layers take their elements in as they render. Answers the messages the frame sent.
    Lines Frame(Vector2f position, bool held, int mouseUsed = 0)
    {
        for (::GUILayer* layer : Layers())
            layer->Render();
        m_Input->InputEndFrame();
        m_Input->SetMousePosition(position);
        m_Input->SetKeyState(kLeftMouseKey, held ? 1 : 0);
        CoreGame::Log().clear();
        SE::SendMouseEvents::DoSendMouseEvents(mouseUsed, 1);
        return CoreGame::Log();
    }

    static std::vector<::GUILayer*> Layers()
    {
        std::vector<Object*> found;
        Object::CollectObjectsOfClass(::GUILayer::kClassID, &found, false);
        std::vector<::GUILayer*> layers;
        for (Object* object : found)
            layers.push_back(static_cast<::GUILayer*>(object));
        return layers;
    }

    TextureTestDevice device;
    InputManager* m_Input = nullptr;
    Texture2D* m_Texture = nullptr;
    ::Camera* m_Camera = nullptr;
    bool m_OwnsRegistry = false;
};
} // namespace

// A press and release over an element, frame by frame: the press message before the hover messages.
TEST_F(SendMouseEventsTest, PressAndReleaseOverOneElement)
{
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    const Vector2f over(320, 240);
    EXPECT_EQ(Frame(over, false), (Lines{"Button:OnMouseEnter", "Button:OnMouseOver"}));
    EXPECT_EQ(Frame(over, true), (Lines{"Button:OnMouseDown", "Button:OnMouseOver"}));
    EXPECT_EQ(Frame(over, true), (Lines{"Button:OnMouseDrag", "Button:OnMouseOver"}));
    EXPECT_EQ(Frame(over, false), (Lines{"Button:OnMouseUpAsButton", "Button:OnMouseUp", "Button:OnMouseOver"}));
    EXPECT_EQ(Frame(Vector2f(10, 10), false), (Lines{"Button:OnMouseExit"}));
    EXPECT_EQ(Frame(Vector2f(10, 10), false), Lines{});
}

// Pressed on entering: Down, Enter and Over in one frame. Dragging off sends Drag every frame and Exit once;
// releasing elsewhere sends Up alone, and a press over nothing sends nothing.
TEST_F(SendMouseEventsTest, DragOffAndReleaseElsewhere)
{
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    EXPECT_EQ(Frame(Vector2f(320, 240), true),
              (Lines{"Button:OnMouseDown", "Button:OnMouseEnter", "Button:OnMouseOver"}));
    EXPECT_EQ(Frame(Vector2f(10, 10), true), (Lines{"Button:OnMouseDrag", "Button:OnMouseExit"}));
    EXPECT_EQ(Frame(Vector2f(12, 10), true), (Lines{"Button:OnMouseDrag"}));
    EXPECT_EQ(Frame(Vector2f(12, 10), false), (Lines{"Button:OnMouseUp"}));
    EXPECT_EQ(Frame(Vector2f(12, 10), true), Lines{});
    EXPECT_EQ(Frame(Vector2f(12, 10), false), Lines{});
}

// Releasing over another element: Up to the pressed one only, the hover moving from one to the other.
TEST_F(SendMouseEventsTest, ReleaseOverAnotherElement)
{
    MakeElement("Left", 0.25f, 0.5f, 0, 100);
    MakeElement("Right", 0.75f, 0.5f, 0, 100);
    EXPECT_EQ(Frame(Vector2f(160, 240), true), (Lines{"Left:OnMouseDown", "Left:OnMouseEnter", "Left:OnMouseOver"}));
    EXPECT_EQ(Frame(Vector2f(480, 240), false),
              (Lines{"Left:OnMouseUp", "Left:OnMouseExit", "Right:OnMouseEnter", "Right:OnMouseOver"}));
}

// With the mouse used by the immediate-mode GUI nothing is hit: the hovered element gets Exit and the pressed
// one Up without UpAsButton.
TEST_F(SendMouseEventsTest, MouseUsedByTheGUIEmptiesTheHits)
{
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    Frame(Vector2f(320, 240), true);
    EXPECT_EQ(Frame(Vector2f(320, 240), false, 1), (Lines{"Button:OnMouseUp", "Button:OnMouseExit"}));
}

// The player loop's script-mouse-events service finds this class's method by name and hands it the GUI
// manager's flag and the skip of render-texture cameras: without a manager (nothing used the mouse) the press
// reaches the element. Guards against the service calling a name or argument list the class does not have.
TEST_F(SendMouseEventsTest, ThePlayerServiceReachesTheMouseMessages)
{
    ASSERT_EQ(GetGUIManagerPtr(), nullptr);
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    for (::GUILayer* layer : Layers())
        layer->Render();
    m_Input->InputEndFrame();
    m_Input->SetMousePosition(Vector2f(320, 240));
    m_Input->SetKeyState(kLeftMouseKey, 1);
    CoreGame::Log().clear();
    SendScriptMouseEvents();
    EXPECT_EQ(CoreGame::Log(), (Lines{"Button:OnMouseDown", "Button:OnMouseEnter", "Button:OnMouseOver"}));
}

// The hit test's table: of overlapping elements the nearest (largest z) wins; an element on layer 2 is never
// hit, nor one outside the camera's culling mask, and the one beneath takes its place; outside every element
// nothing is hit.
TEST_F(SendMouseEventsTest, HitTestTable)
{
    MakeElement("Back", 0.5f, 0.5f, 0, 400);
    MakeElement("Front", 0.5f, 0.5f, 2, 100);
    MakeElement("Unhittable", 0.25f, 0.5f, 5, 60, 2);
    MakeElement("Culled", 0.75f, 0.5f, 5, 60, 8);
    m_Camera->SetCullingMask(~(1u << 8));
    struct Row
    {
        Vector2f position;
        const char* hit;
    };
    const Row rows[] = {
        {{320, 240}, "Front"},     {{320 + 49, 240 - 50}, "Front"},
        {{320 + 50, 240}, "Back"}, {{160, 240}, "Back"},
        {{480, 240}, "Back"},      {{121, 41}, "Back"},
        {{119, 240}, nullptr},     {{320, 20}, nullptr},
    };
    for (const Row& row : rows)
    {
        Frame(Vector2f(-1, -1), false);
        const Lines sent = Frame(row.position, false);
        const Lines expected =
            row.hit ? Lines{std::string(row.hit) + ":OnMouseEnter", std::string(row.hit) + ":OnMouseOver"} : Lines{};
        EXPECT_EQ(sent, expected) << row.position.x << ", " << row.position.y;
    }
}

// Cameras in depth order: a later camera with a GUI layer decides when the mouse is in its pixel rect, whether it
// finds an element or not; one without a GUI layer, one outside whose rect the mouse is, and one rendering into a
// texture leave the earlier result standing.
TEST_F(SendMouseEventsTest, CamerasInDepthOrder)
{
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    ::Camera* plain = MakeCamera("Plain", 1, false);
    EXPECT_EQ(Frame(Vector2f(320, 240), false), (Lines{"Button:OnMouseEnter", "Button:OnMouseOver"}));

    ::Camera* corner = MakeCamera("Corner", 2, true);
    corner->SetNormalizedViewportRect(Rectf(0, 0, 0.25f, 0.25f));
    EXPECT_EQ(Frame(Vector2f(321, 240), false), (Lines{"Button:OnMouseOver"}));

    ::Camera* offscreen = MakeCamera("Offscreen", 3, true);
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    Own(target);
    offscreen->SetTargetTexture(target);
    EXPECT_EQ(Frame(Vector2f(322, 240), false), (Lines{"Button:OnMouseOver"}));

    // A later full-screen camera with a GUI layer that finds nothing there (its culling mask takes no layer).
    ::Camera* over = MakeCamera("Over", 4, true);
    over->SetCullingMask(0);
    EXPECT_EQ(Frame(Vector2f(323, 240), false), (Lines{"Button:OnMouseExit"}));
    (void)plain;
}

// A pressed element destroyed meanwhile gets no more messages, neither Up nor Exit.
TEST_F(SendMouseEventsTest, DestroyedElementGetsNoMore)
{
    Orrin::GameObject* button = MakeElement("Button", 0.5f, 0.5f, 0, 100);
    Frame(Vector2f(320, 240), true);
    {
        LogCapture quiet;
        DestroyObjectImmediately(button);
    }
    EXPECT_EQ(Frame(Vector2f(320, 240), true), Lines{});
    EXPECT_EQ(Frame(Vector2f(320, 240), false), Lines{});
}

// The hit record's test and comparison follow engine-object equality: empty converts to false, and a destroyed
// target equals an empty one.
TEST_F(SendMouseEventsTest, HitInfoTestAndCompare)
{
    Orrin::GameObject* g = MakeElement("Button", 0.5f, 0.5f, 0, 100);
    SE::HitInfo empty;
    SE::HitInfo hit{reinterpret_cast<SE::GameObject*>(GetOrCreateScriptingWrapper(g)),
                    reinterpret_cast<SE::Camera*>(GetOrCreateScriptingWrapper(m_Camera))};
    EXPECT_FALSE(SE::HitInfo::op_Implicit(empty));
    EXPECT_TRUE(SE::HitInfo::op_Implicit(hit));
    EXPECT_FALSE(SE::HitInfo::Compare(hit, empty));
    SE::HitInfo noCamera{hit.target, nullptr};
    EXPECT_FALSE(SE::HitInfo::op_Implicit(noCamera));
    {
        LogCapture quiet;
        DestroyObjectImmediately(g);
    }
    EXPECT_FALSE(SE::HitInfo::op_Implicit(noCamera));
    EXPECT_TRUE(SE::HitInfo::Compare(noCamera, empty));
}

namespace
{
// The mouse over 3D and 2D colliders too: the 3D physics manager and a fresh 2D world, with their calls.
class SendMousePhysicsEventsTest : public SendMouseEventsTest
{
protected:
    void SetUp() override
    {
        SendMouseEventsTest::SetUp();
        EnsurePhysicsStarted();
        static const bool started = [] {
            Physics2DSettings::InitializeClass();
            return true;
        }();
        (void)started;
        ::Collider::InitializeClass();
        ::Rigidbody::InitializeClass();
        ::Rigidbody2D::InitializeClass();
        ::Collider2D::InitializeClass();
        ResolveClassMessageHandlers();
        RegisterPhysicsInternalCalls();
        RegisterPhysics2DInternalCalls();
        m_Physics = CreatePhysicsManagerInSlot();
        DestroyPhysics2DWorld();
        CreatePhysics2DWorld(Vector2f(0, 0));
        m_Camera->SetClearFlags(2);
    }
    void TearDown() override
    {
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediately(m_Physics);
        SendMouseEventsTest::TearDown();
    }
    // A mouse receiver with a rigid body when asked, and a child holding the collider at the point.
    Orrin::GameObject* Target(const char* name, Vector3f at, bool twoD, bool body, int layer = 0)
    {
        Orrin::GameObject* owner = CreateGameObjectWithTransform(name, true);
        m_Made.push_back(owner);
        owner->GetTransformComponent()->SetPosition(at);
        owner->SetLayer(uint32_t(layer));
        if (body)
            AddComponentToGameObject(owner, twoD ? ::Rigidbody2D::kClassID : ::Rigidbody::kClassID);
        Orrin::GameObject* part = CreateGameObjectWithTransform("Part", true);
        part->GetTransformComponent()->SetParent(owner->GetTransformComponent());
        part->GetTransformComponent()->SetPosition(at);
        part->SetLayer(uint32_t(layer));
        AddComponentToGameObject(part, twoD ? ::BoxCollider2D::kClassID : ::BoxCollider::kClassID);
        auto* script = reinterpret_cast<SE::GameObject*>(GetOrCreateScriptingWrapper(owner));
        script->AddComponent(ScriptRuntime::TypeObjectOf<CoreGame::MouseReceiver>());
        return owner;
    }

    PhysicsManager* m_Physics = nullptr;
    std::vector<Orrin::GameObject*> m_Made;
};
} // namespace

// The three categories side by side, in their order: a GUI element, a 3D and a 2D collider under the mouse each
// hear it; a collider under a rigid body reports the body's game object; an object on layer 2 in front is passed
// through.
TEST_F(SendMousePhysicsEventsTest, GUIThen3DThen2D)
{
    MakeElement("Button", 0.5f, 0.5f, 0, 100);
    Target("Cart", Vector3f(0, 0, 20), false, true);
    Target("Carrier", Vector3f(0, 0, 5), true, true);
    Target("Ghost", Vector3f(0, 0, 3), true, false, 2);
    EXPECT_EQ(Frame(Vector2f(320, 240), false),
              (Lines{"Button:OnMouseEnter", "Button:OnMouseOver", "Cart:OnMouseEnter", "Cart:OnMouseOver",
                     "Carrier:OnMouseEnter", "Carrier:OnMouseOver"}));
    EXPECT_EQ(Frame(Vector2f(10, 10), false), (Lines{"Button:OnMouseExit", "Cart:OnMouseExit", "Carrier:OnMouseExit"}));
}

// Overlapping cameras: a later one that finds nothing and clears only depth leaves the earlier hits standing, one
// that clears with a colour empties them; a camera rendering into a texture never hits.
TEST_F(SendMousePhysicsEventsTest, LaterCamerasAndTextureCameras)
{
    Target("Carrier", Vector3f(0, 0, 5), true, true);
    Target("Cart", Vector3f(0, 0, 20), false, true);
    ::Camera* depthOnly = MakeCamera("DepthOnly", 1, false);
    depthOnly->SetClearFlags(3);
    depthOnly->SetCullingMask(0);
    EXPECT_EQ(Frame(Vector2f(320, 240), false),
              (Lines{"Cart:OnMouseEnter", "Cart:OnMouseOver", "Carrier:OnMouseEnter", "Carrier:OnMouseOver"}));
    depthOnly->SetClearFlags(2);
    EXPECT_EQ(Frame(Vector2f(320, 240), false), (Lines{"Cart:OnMouseExit", "Carrier:OnMouseExit"}));

    depthOnly->SetClearFlags(3);
    m_Camera->SetClearFlags(3);
    m_Camera->SetCullingMask(0);
    ::Camera* offscreen = MakeCamera("Offscreen", 2, false);
    offscreen->SetClearFlags(2);
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    Own(target);
    offscreen->SetTargetTexture(target);
    EXPECT_EQ(Frame(Vector2f(320, 240), false), Lines{});
}
