#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/Core/Input/TransferTestSupport.h"
#include "Tests/Runtime/UI/CanvasTestSupport.h"

namespace
{
using UI::Canvas;
using UI::CanvasGroup;
using UI::CanvasManager;

// Guards the overlay order: a canvas goes after every listed canvas of an equal or smaller sorting order (of any
// mode) and before the first larger one; renderOrder is the list position, the list's size for a canvas that
// draws inside its parent.
TEST_F(CanvasTest, OverlayCanvasesJoinBySortingOrderThenInsertion)
{
    Canvas* world5 = world.MakeCanvas("World5", UI::kWorldSpace);
    world5->SetSortingOrder(5);
    Canvas* a = world.MakeCanvas("A");
    a->SetSortingOrder(5);
    CanvasManager& manager = *UI::GetCanvasManager();
    manager.RemoveCanvas(a);
    manager.AddCanvas(a);
    Canvas* b = world.MakeCanvas("B");
    b->SetSortingOrder(5);
    manager.RemoveCanvas(b);
    manager.AddCanvas(b);
    Canvas* c = world.MakeCanvas("C");
    c->SetSortingOrder(3);
    manager.RemoveCanvas(c);
    manager.AddCanvas(c);
    EXPECT_EQ(manager.GetCanvases(), (std::vector<Canvas*>{c, world5, a, b}));
    EXPECT_EQ(manager.GetCanvasIndex(a), 2);

    Canvas* nested = world.MakeCanvas("Nested", UI::kWorldSpace, a->GetGameObject().GetTransformComponent());
    EXPECT_EQ(nested->GetParentCanvas(), a);
    EXPECT_EQ(manager.GetCanvasIndex(nested), 4);
    EXPECT_EQ(nested->GetRenderMode(), UI::kScreenSpaceOverlay);
    nested->SetOverrideSorting(true);
    nested->CheckConsistency();
    // Now listed itself, as an overlay canvas (its root's mode) of order 0.
    EXPECT_EQ(manager.GetCanvasIndex(nested), 0);
    EXPECT_TRUE(a->GetNestedCanvases().empty());
}

// Guards the root-only scale factor: set through a nested canvas it changes the root, values of 0 or less become
// 0.0001, NaN and an unchanged value change nothing, and a change resizes the root to the screen.
TEST_F(CanvasTest, ScaleFactorLivesOnTheRoot)
{
    GetScreenManager().SetScreenSize(200, 100);
    Canvas* root = world.MakeCanvas("Root");
    Canvas* nested = world.MakeCanvas("Nested", UI::kWorldSpace, root->GetGameObject().GetTransformComponent());
    nested->SetScaleFactor(2);
    EXPECT_EQ(root->GetScaleFactor(), 2);
    EXPECT_EQ(nested->GetScaleFactor(), 2);
    auto* rect = static_cast<UI::RectTransform*>(root->GetGameObject().GetTransformComponent());
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(100, 50));
    EXPECT_EQ(rect->GetLocalScale(), Vector3f(2, 2, 2));
    nested->SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(root->GetScaleFactor(), 2);
    for (float value : {0.0f, -3.0f})
    {
        root->SetScaleFactor(value);
        EXPECT_FLOAT_EQ(root->GetScaleFactor(), 0.0001f);
    }
}

// Guards the camera canvas's size of a pixel: plane distance x 2 x tan(fov / 2) / pixel height, so the canvas
// fills the view at its plane; and the canvas sits on the camera's axis at that distance.
TEST_F(CanvasTest, CameraCanvasFillsThePerspectiveView)
{
    GetScreenManager().SetScreenSize(1000, 1000);
    UI::RectTransform* cameraObject = world.MakeRect("Camera");
    auto* camera = CanvasWorld::Add<Camera>(cameraObject);
    ASSERT_NE(camera, nullptr);
    camera->SetFieldOfView(60);
    cameraObject->SetLocalPosition(Vector3f(0, 0, -10));
    Canvas* canvas = world.MakeCanvas("CameraCanvas", UI::kScreenSpaceCamera);
    canvas->SetCamera(camera);
    canvas->SetPlaneDistance(100);
    canvas->UpdateCanvasRectTransform(true);
    const float expected = 100 * 2 * std::tan(30 * float(M_PI) / 180) / camera->GetPixelRect(false).height;
    Transform* transform = canvas->GetGameObject().GetTransformComponent();
    EXPECT_NEAR(transform->GetLocalScale().x, expected, 1e-6f);
    EXPECT_NEAR(transform->GetPosition().z, 90, 1e-3f);
    EXPECT_EQ(canvas->GetRenderMode(), UI::kScreenSpaceCamera);
    canvas->SetCamera(nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), UI::kScreenSpaceOverlay);
}

// Guards the group alpha walk: groups multiply, a group ignoring its parents ends the walk, a disabled group
// counts for nothing but does not stop it.
TEST_F(CanvasTest, GroupAlphasMultiplyUpToTheCanvas)
{
    struct Case
    {
        bool childIgnoresParents;
        bool middleDisabledZero;
        float expected;
    };
    for (const Case& c : {Case{false, false, 0.25f}, Case{true, false, 0.5f}, Case{false, true, 0.25f}})
    {
        Canvas* canvas = world.MakeCanvas("Canvas");
        Transform* top = world.MakeRect("Top", canvas->GetGameObject().GetTransformComponent());
        CanvasWorld::Add<CanvasGroup>(top)->SetAlpha(0.5f);
        Transform* middle = world.MakeRect("Middle", top);
        if (c.middleDisabledZero)
        {
            CanvasGroup* off = CanvasWorld::Add<CanvasGroup>(middle);
            off->SetAlpha(0);
            off->SetEnabled(false);
        }
        Transform* bottom = world.MakeRect("Bottom", middle);
        CanvasGroup* group = CanvasWorld::Add<CanvasGroup>(bottom);
        group->SetAlpha(0.5f);
        group->SetIgnoreParentGroups(c.childIgnoresParents);
        Transform* element = world.MakeRect("Element", bottom);
        EXPECT_FLOAT_EQ(Canvas::ApplyGroupAlpha(element, canvas->GetGameObject().GetTransformComponent(), 1), c.expected);
    }
}

// Guards the stored alpha: the consistency check keeps it within [0, 1].
TEST_F(CanvasTest, GroupAlphaIsClampedByTheConsistencyCheck)
{
    Transform* at = world.MakeRect("Group");
    CanvasGroup* group = CanvasWorld::Add<CanvasGroup>(at);
    for (auto [given, stored] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.3f, 0.3f}})
    {
        group->SetAlpha(given);
        group->CheckConsistency();
        EXPECT_FLOAT_EQ(group->GetAlpha(), stored);
    }
}

// The group's four settings are marked for the simple editor in the type tree; the behaviour's own fields are not.
TEST_F(CanvasTest, GroupTypeTreeMarksItsFourSettings)
{
    CanvasGroup* group = CanvasWorld::Add<CanvasGroup>(world.MakeRect("Group"));
    const TypeTree root = BuildObjectTypeTree(*group);
    EXPECT_EQ(root.m_Type, "CanvasGroup");
    std::vector<std::string> marked;
    for (const TypeTree& child : root.m_Children)
        if (child.m_MetaFlag & kSimpleEditorMetaFlag)
            marked.push_back(child.m_Name);
    EXPECT_EQ(marked, (std::vector<std::string>{"m_Alpha", "m_Interactable", "m_BlocksRaycasts", "m_IgnoreParentGroups"}));
}
} // namespace
