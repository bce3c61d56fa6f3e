#include <vector>

#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptApi/Canvas/GraphicRaycaster.h"
#include "ScriptApi/Canvas/MaskableGraphic.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/EventSystem.h"
#include "ScriptApi/EventSystems/PhysicsRaycaster.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "Tests/ScriptApi/Canvas/CanvasUITest.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/PhysicsTestSupport.h"

namespace
{
namespace ES = OrrinEngine::EventSystems;
using OrrinEngine::UI::GraphicRaycaster;
using OrrinEngine::UI::MaskableGraphic;
using Results = System::Collections::Generic::List<ES::RaycastResult>;

// Raycasters over a camera at the origin looking down +z, 3D boxes of the physics module's main scene and canvases.
class RaycasterTest : public CanvasUITest
{
protected:
    void SetUp() override
    {
        CanvasUITest::SetUp();
        EnsurePhysicsStarted();
        Collider::InitializeClass();
        Rigidbody::InitializeClass();
        ::ScriptBehaviour::InitializeClass();
        ResolveClassMessageHandlers();
        RegisterPhysicsInternalCalls();
        SetCameraWindowRect(Rectf(0, 0, float(kScreenWidth), float(kScreenHeight)));
        m_Physics = CreatePhysicsManagerInSlot();
        m_System = AddScript<ES::EventSystem>(MakeObject("EventSystem"));
        m_Data = ScriptRuntime::New<ES::PointerEventData>(m_System);
        m_Data->position = OrrinEngine::Vector2(kScreenWidth / 2.0f, kScreenHeight / 2.0f);
        m_Results = ScriptRuntime::New<Results>();
    }
    void TearDown() override
    {
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        CanvasUITest::TearDown();
        ClearCameraWindowRect();
        SetManagerInSlot(kPhysicsManagerSlot, nullptr);
        DestroyObjectImmediately(m_Physics);
    }
    Orrin::GameObject* Made(Orrin::GameObject* go)
    {
        m_Made.push_back(go);
        return go;
    }
    ::Camera* MakeCamera()
    {
        Orrin::GameObject* go = Made(CreateGameObjectWithTransform("Camera", true));
        return static_cast<::Camera*>(AddComponentToGameObject(go, ::Camera::kClassID));
    }
    void Box(float z, int layer = 0)
    {
        Orrin::GameObject* go = Made(CreateGameObjectWithTransform("Box", true));
        go->GetTransformComponent()->SetPosition(Vector3f(0, 0, z));
        go->SetLayer(uint32_t(layer));
        AddComponentToGameObject(go, ::BoxCollider::kClassID);
    }
    void AssignDepths() { m_Canvas->QueryComponent<UI::Canvas>()->SyncBatches(); }

    PhysicsManager* m_Physics = nullptr;
    ES::EventSystem* m_System = nullptr;
    ES::PointerEventData* m_Data = nullptr;
    Results* m_Results = nullptr;
    std::vector<Orrin::GameObject*> m_Made;
};

// Guards the 3D raycaster: hits at 5, 2 and 9 come back nearest first and numbered from the list's length, the
// mask leaves a layer out, and without any camera nothing is appended.
TEST_F(RaycasterTest, PhysicsHitsAppendNearestFirst)
{
    Orrin::GameObject* holder = Made(CreateGameObjectWithTransform("Raycaster", true));
    auto* raycaster = AddScript<ES::PhysicsRaycaster>(holder);
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(m_Results->get_Count(), 0) << "no camera";
    EXPECT_EQ(raycaster->get_depth(), 16777215);
    EXPECT_EQ(raycaster->get_finalEventMask(), -1);

    AddComponentToGameObject(holder, ::Camera::kClassID);
    Box(5);
    Box(2);
    Box(9);
    Box(4, 3);
    m_Results->Add(ES::RaycastResult());
    raycaster->set_eventMask(OrrinEngine::LayerMask(~(1 << 3)));
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(m_Results->get_Count(), 4);
    // Measured from the near plane, 0.3 in front of the camera, to the boxes' near faces.
    const float distances[] = {1.2f, 4.2f, 8.2f};
    for (int i = 0; i < 3; ++i)
    {
        const ES::RaycastResult r = m_Results->get_Item(i + 1);
        EXPECT_NEAR(r.distance, distances[i], 1e-3f) << i;
        EXPECT_EQ(r.index, float(i + 1));
        EXPECT_EQ(r.module, raycaster);
    }
}

// Guards the graphic raycaster on an overlay canvas: graphics under the point come front-most first, one not
// drawn (depth -1) is never hit, a reversed one is dropped unless reversed graphics are allowed, and distances are 0.
TEST_F(RaycasterTest, GraphicHitsComeFrontMostFirst)
{
    auto* raycaster = AddScript<GraphicRaycaster>(m_Canvas);
    auto* back = AddGraphic<MaskableGraphic>("Back");
    auto* front = AddGraphic<MaskableGraphic>("Front");
    auto* elsewhere = AddGraphic<MaskableGraphic>("Elsewhere");
    Place(NativeObject(elsewhere->get_gameObject().Get()), 150, 0, 20, 20);
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(m_Results->get_Count(), 0) << "before the canvas ran, nothing is drawn";
    AssignDepths();
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(m_Results->get_Count(), 2);
    EXPECT_EQ(m_Results->get_Item(0).m_GameObject, front->get_gameObject().Get());
    EXPECT_EQ(m_Results->get_Item(1).m_GameObject, back->get_gameObject().Get());
    EXPECT_EQ(m_Results->get_Item(1).index, 1);
    EXPECT_EQ(m_Results->get_Item(0).distance, 0);

    NativeObject(front->get_gameObject().Get())->GetTransformComponent()->SetLocalRotation(
        AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265f));
    m_Results->Clear();
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(m_Results->get_Count(), 1);
    EXPECT_EQ(m_Results->get_Item(0).m_GameObject, back->get_gameObject().Get());
    raycaster->set_ignoreReversedGraphics(false);
    m_Results->Clear();
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(m_Results->get_Count(), 2);
}

// Guards blocking: a collider between the camera and a world canvas hides its graphics, one behind it does not,
// and with blocking set but no event camera there is nothing to block with, so the hits stand.
TEST_F(RaycasterTest, ACollidersInFrontOfAWorldCanvasBlocks)
{
    auto* canvas = m_Canvas->QueryComponent<UI::Canvas>();
    canvas->SetRenderMode(UI::kWorldSpace);
    m_Canvas->GetTransformComponent()->SetPosition(Vector3f(0, 0, 10));
    auto* raycaster = AddScript<GraphicRaycaster>(m_Canvas);
    raycaster->set_blockingObjects(OrrinEngine::UI::BlockingObjects::ThreeD);
    AddGraphic<MaskableGraphic>("Panel");
    AssignDepths();
    {
        // Without a camera the pointer is compared in world units: (0, 0) lies on the panel.
        LogCapture log;
        m_Data->position = OrrinEngine::Vector2(0, 0);
        Box(5);
        raycaster->Raycast(m_Data, m_Results);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(m_Results->get_Count(), 1) << "no camera: nothing to block with";
        for (Orrin::GameObject* go : m_Made)
            DestroyObjectImmediately(go);
        m_Made.clear();
        m_Data->position = OrrinEngine::Vector2(kScreenWidth / 2.0f, kScreenHeight / 2.0f);
    }
    ::Camera* camera = MakeCamera();
    canvas->SetCamera(camera);
    m_Results->Clear();
    raycaster->Raycast(m_Data, m_Results);
    ASSERT_EQ(m_Results->get_Count(), 1);
    EXPECT_NEAR(m_Results->get_Item(0).distance, 9.7f, 1e-3f);
    Box(15);
    m_Results->Clear();
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(m_Results->get_Count(), 1) << "behind the canvas";
    Box(5);
    m_Results->Clear();
    raycaster->Raycast(m_Data, m_Results);
    EXPECT_EQ(m_Results->get_Count(), 0) << "in front of it";
}
} // namespace
