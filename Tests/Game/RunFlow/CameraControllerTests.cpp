#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/RunFlow/CameraController.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

namespace
{
namespace OE = OrrinEngine;

class CameraControllerTest : public GameSceneTest
{
protected:
    OE::Camera* AddCamera(const char* name)
    {
        OE::Transform* eye = AddChild(name, nullptr);
        return eye->get_gameObject()->AddComponent<OE::Camera>().Get();
    }
};

// The view split between the two cameras: at 15 with the far plane at 120 the main camera draws to just past
// the split and the LOD camera from it; past the far plane the LOD camera takes all, at -1 the main camera.
TEST_F(CameraControllerTest, CameraLodSplitsTheView)
{
    Game::CameraController* rig = Add<Game::CameraController>("Rig");
    rig->mainCamera = AddCamera("Main");
    rig->m_LodCamera = AddCamera("Lod");
    struct Case
    {
        float split;
        bool mainOn, lodOn;
        float mainNear, mainFar, lodNear, lodFar;
    };
    const Case cases[] = {
        {15.0f, true, true, 0.01f, 15.01f, 15.0f, 120.0f},
        {500.0f, false, true, 0.01f, 15.01f, 0.01f, 120.0f},
        {15.0f, true, true, 0.01f, 15.01f, 15.0f, 120.0f},
        {-1.0f, true, false, 0.01f, 120.0f, 15.0f, 120.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.split);
        rig->CameraLod(c.split);
        EXPECT_EQ(rig->mainCamera->get_enabled(), c.mainOn);
        EXPECT_EQ(rig->m_LodCamera->get_enabled(), c.lodOn);
        EXPECT_NEAR(rig->mainCamera->get_nearClipPlane(), c.mainNear, 1e-5f);
        EXPECT_NEAR(rig->mainCamera->get_farClipPlane(), c.mainFar, 1e-5f);
        EXPECT_NEAR(rig->m_LodCamera->get_nearClipPlane(), c.lodNear, 1e-5f);
        EXPECT_NEAR(rig->m_LodCamera->get_farClipPlane(), c.lodFar, 1e-5f);
    }
}

}
