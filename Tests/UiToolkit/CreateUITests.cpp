#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Audio/Audio.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/LayerMask.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UICamera.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIRoot.h"

#include <gtest/gtest.h>

// Whole UI hierarchies built in a scene without layer names: a root, its camera and its panel.

namespace CreateUITestsLocal
{
using OrrinEngine::CameraClearFlags;
using UiToolkit::DORUTools;
using UiToolkit::UIPanel;

class CreateUITest : public UiToolkitSceneTest
{
protected:
    static OrrinEngine::Camera* CameraOf(UIPanel* panel)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> cam(panel->get_transform()->Find(System::String::New("Camera")));
        return cam.Get() ? cam->get_gameObject()->GetComponent<OrrinEngine::Camera>().Get() : nullptr;
    }
    std::string Name(UIPanel* panel) { return ScriptRuntime::ToUtf8(panel->get_gameObject()->get_name()); }
};

// Without a layer named "UI" or "2D UI" the new root goes on layer 0, not -1: a flexible "UI Root" with an
// orthographic camera drawing that layer alone, a listener, and a panel; asking again finds the same panel.
TEST_F(CreateUITest, AFlatRootOnLayerZeroWithoutALayerName)
{
    ASSERT_EQ(OrrinEngine::LayerMask::NameToLayer(System::String::New("UI")), -1);
    UIPanel* panel = DORUTools::CreateUI(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Name(panel), "UI Root");
    EXPECT_EQ(panel->get_gameObject()->get_layer(), 0);
    auto* root = panel->get_gameObject()->GetComponent<UiToolkit::UIRoot>().Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->scalingStyle, UiToolkit::RootScaling::Flexible);
    OrrinEngine::Camera* cam = CameraOf(panel);
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->get_orthographic());
    EXPECT_EQ(cam->get_orthographicSize(), 1.0f);
    EXPECT_EQ(cam->get_nearClipPlane(), -10.0f);
    EXPECT_EQ(cam->get_farClipPlane(), 10.0f);
    EXPECT_EQ(cam->get_clearFlags(), CameraClearFlags::SolidColor);
    EXPECT_EQ(cam->get_cullingMask(), 1);
    EXPECT_EQ(cam->get_depth(), 0.0f);
    EXPECT_NE(cam->get_gameObject()->GetComponent<UiToolkit::UICamera>().Get(), nullptr);
    EXPECT_NE(cam->get_gameObject()->GetComponent<OrrinEngine::AudioListener>().Get(), nullptr);
    EXPECT_EQ(DORUTools::CreateUI(false, 0), panel);
}

// A 3D root over a skybox camera at depth 2 on layer 8: the new camera clears depth only at depth 3, sits at
// z -700 with planes 0.1 and 4, and the other camera stops drawing the layer; a flat request for the same layer
// builds its own root rather than reuse the 3D one.
TEST_F(CreateUITest, ADeepRootTakesItsLayerFromTheOtherCameras)
{
    OrrinEngine::Transform* main = AddChild("Main", nullptr);
    auto* sky = main->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    sky->set_clearFlags(CameraClearFlags::Skybox);
    sky->set_depth(2.0f);
    sky->set_cullingMask(-1);
    UIPanel* deep = DORUTools::CreateUI(true, 8);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(Name(deep), "UI Root (3D)");
    EXPECT_EQ(deep->get_gameObject()->GetComponent<UiToolkit::UIRoot>()->scalingStyle,
              UiToolkit::RootScaling::Constrained);
    OrrinEngine::Camera* cam = CameraOf(deep);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->get_clearFlags(), CameraClearFlags::Depth);
    EXPECT_EQ(cam->get_depth(), 3.0f);
    EXPECT_FLOAT_EQ(cam->get_nearClipPlane(), 0.1f);
    EXPECT_EQ(cam->get_farClipPlane(), 4.0f);
    EXPECT_EQ(cam->get_transform()->get_localPosition(), OrrinEngine::Vector3(0, 0, -700));
    EXPECT_EQ(sky->get_cullingMask(), ~(1 << 8));
    EXPECT_NE(cam->get_gameObject()->GetComponent<OrrinEngine::AudioListener>().Get(), nullptr)
        << "the scene had no listener";

    UIPanel* flat = DORUTools::CreateUI(false, 8);
    ASSERT_NE(flat, nullptr);
    EXPECT_NE(flat, deep);
    EXPECT_EQ(Name(flat), "UI Root");
}

// A hierarchy given to CreateUI moves under the panel and takes its layer; one that already holds the panel
// gets a panel of its own at its top.
TEST_F(CreateUITest, AHierarchyMovesUnderThePanelOrGetsItsOwn)
{
    UIPanel* panel = DORUTools::CreateUI(false, 3);
    OrrinEngine::Transform* top = AddChild("Top", nullptr);
    OrrinEngine::Transform* leaf = AddChild("Leaf", top);
    top->set_localScale(OrrinEngine::Vector3(4, 4, 4));
    EXPECT_EQ(DORUTools::CreateUI(leaf, false, 3), panel);
    EXPECT_TRUE(DORUTools::IsChild(panel->get_transform().Get(), leaf));
    EXPECT_EQ(top->get_localScale(), OrrinEngine::Vector3(1, 1, 1));
    EXPECT_EQ(leaf->get_gameObject()->get_layer(), 3);

    OrrinEngine::Transform* outer = AddChild("Outer", nullptr);
    ScriptRuntime::Ref<OrrinEngine::Transform> rootTrans = panel->get_transform();
    rootTrans->set_parent(outer);
    OrrinEngine::Transform* inner = AddChild("Inner", outer);
    UIPanel* own = DORUTools::CreateUI(inner, false, 3);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, panel);
    EXPECT_EQ(own->get_gameObject().Get(), outer->get_gameObject().Get());
}
// A widget that starts without a panel above it asks for one with creation: it gets a new flat root on its own
// layer, moves under that root's panel and is drawn by it. Without creation the search finds nothing.
TEST_F(CreateUITest, AWidgetWithoutAPanelGetsARootOfItsOwn)
{
    OrrinEngine::Transform* top = AddChild("Loose", nullptr);
    EXPECT_EQ(UIPanel::Find(top), nullptr);
    UiToolkit::UIWidget* w = AddWidget("Widget", top, 40, 20);
    w->get_gameObject()->set_layer(5);
    Step();
    UIPanel* panel = w->panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Name(panel), "UI Root");
    EXPECT_EQ(panel->get_gameObject()->get_layer(), 5);
    EXPECT_NE(CameraOf(panel), nullptr);
    EXPECT_TRUE(DORUTools::IsChild(panel->get_transform().Get(), top));
    EXPECT_EQ(top->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(UIPanel::Find(w->get_transform().Get()), panel);
    EXPECT_EQ((*panel->widgets)[0], w);
}
}
