#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/UiToolkit/UiToolkitSceneTest.h"
#include "ScriptApi/Rendering/Camera.h"
#include "UiToolkit/UIAnchor.h"
#include "UiToolkit/UIRoot.h"

#include <gtest/gtest.h>

// The UI root's virtual screen height for each scaling style, and the scale it gives itself.

namespace UIRootTestsLocal
{
using OrrinEngine::Vector3;
using UiToolkit::RootScaling;
using UiToolkit::UIRoot;

class UIRootTest : public UiToolkitSceneTest
{
protected:
    void SetUp() override
    {
        UiToolkitSceneTest::SetUp();
        m_Width = GetScreenManager().GetWidth();
        m_Height = GetScreenManager().GetHeight();
    }
    void TearDown() override
    {
        GetScreenManager().SetScreenSize(float(m_Width), float(m_Height));
        UiToolkitSceneTest::TearDown();
    }

private:
    int m_Width = 0;
    int m_Height = 0;
};

// Flexible keeps the screen height inside its limits (then the adjustment converts pixels); the constrained
// styles fit or fill their design size to the screen's aspect.
TEST_F(UIRootTest, ActiveHeightAndPixelSizeAdjustment)
{
    const struct
    {
        RootScaling style;
        bool fitWidth, fitHeight, shrinkPortrait;
        float width, height;
        int activeHeight;
        float adjustment;
    } cases[] = {
        {RootScaling::Flexible, false, true, false, 2048, 1536, 1536, 1.0f},
        {RootScaling::Flexible, false, true, false, 2048, 1600, 1536, 0.96f},
        {RootScaling::Flexible, false, true, false, 480, 300, 320, 320.0f / 300.0f},
        {RootScaling::Flexible, false, true, true, 768, 1024, 1365, 1.0f},
        {RootScaling::Constrained, true, true, false, 1024, 768, 960, 960.0f / 768.0f},
        {RootScaling::Constrained, true, true, false, 2436, 1125, 720, 720.0f / 1125.0f},
        {RootScaling::Constrained, false, false, false, 2436, 1125, 591, 591.0f / 1125.0f},
        {RootScaling::Constrained, false, false, false, 1024, 768, 720, 720.0f / 768.0f},
        {RootScaling::ConstrainedOnMobiles, true, true, false, 1024, 768, 960, 960.0f / 768.0f},
        {RootScaling::Constrained, false, true, false, 500, 2000, 720, 720.0f / 2000.0f},
    };
    UIRoot* root = AddComponentOn<UIRoot>("Root");
    for (const auto& c : cases)
    {
        GetScreenManager().SetScreenSize(c.width, c.height);
        root->scalingStyle = c.style;
        root->fitWidth = c.fitWidth;
        root->fitHeight = c.fitHeight;
        root->shrinkPortraitUI = c.shrinkPortrait;
        EXPECT_EQ(root->get_activeHeight(), c.activeHeight) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(root->get_pixelSizeAdjustment(), c.adjustment) << c.width << " x " << c.height;
    }
}

// The root scales itself so that its active height spans two world units, before the first frame is drawn.
TEST_F(UIRootTest, TheRootScalesItselfAtStart)
{
    GetScreenManager().SetScreenSize(1280, 720);
    UIRoot* root = AddComponentOn<UIRoot>("Root");
    Step();
    const float s = 2.0f / 720.0f;
    EXPECT_EQ(root->get_transform()->get_localScale(), Vector3(s, s, s));
    GetScreenManager().SetScreenSize(1280, 360);
    Step();
    EXPECT_EQ(root->get_transform()->get_localScale(), Vector3(1.0f / 180.0f, 1.0f / 180.0f, 1.0f / 180.0f));
    EXPECT_FLOAT_EQ(root->GetPixelSizeAdjustment(1), 320.0f / 2.0f);
}

// A root with an orthographic UI camera below it turns that camera's sizing off.
TEST_F(UIRootTest, AnOrthographicCameraBelowTheRootIsDisabledAtStart)
{
    GetScreenManager().SetScreenSize(1280, 720);
    UIRoot* root = AddComponentOn<UIRoot>("Root");
    OrrinEngine::Transform* below = AddChild("Camera", root->get_transform().Get());
    OrrinEngine::Camera* camera = below->get_gameObject()->AddComponent<OrrinEngine::Camera>().Get();
    auto* ortho = below->get_gameObject()->AddComponent<UiToolkit::UIOrthoCamera>().Get();
    camera->set_orthographicSize(5.0f);
    LogCapture log;
    Step();
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"UIRoot should not be active at the same time as "
                                                       "UIOrthoCamera. Disabling UIOrthoCamera."});
    EXPECT_FALSE(ortho->get_enabled());
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 1.0f);
}

// A broadcast with a null argument is refused with the engine's reason.
TEST_F(UIRootTest, BroadcastRefusesANullArgument)
{
    AddComponentOn<UIRoot>("Root");
    Step();
    LogCapture log;
    UIRoot::Broadcast(System::String::New("OnLocalize"), nullptr);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"SendMessage is bugged when you try to pass 'null' in the "
                                                     "parameter field. It behaves as if no parameter was specified."});
}

}
