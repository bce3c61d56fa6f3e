#include "Tests/Game/Shared/GameSceneTest.h"

#include "Game/CameraEffects/BentWorld_GlobalController.h"
#include "Game/RunFlow/CameraController.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/Dizodi.h"
#include "Game/RunFlow/GrumBentWorldController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Screens/Magazine.h"
#include "Game/Screens/UI.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Maths/Vector3.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"

#include <gtest/gtest.h>

// The results magazine's staging: the hero (and after a death the boss) moved to the stage of the sub-cutscene
// camera's rig and posed there, the poses counted through the death's captures, and everything put back when the
// panel hides.

namespace MagazineTestsLocal
{
namespace OE = OrrinEngine;
using Game::eMagazineState;

class MagazineTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        rig = Add<Game::CameraController>("Rig");
        world = rig->get_gameObject()->AddComponent<Game::GrumBentWorldController>().Get();
        rig->set_BentWorldController(world);

        hero = Add<Game::GrumController>("Hero");
        heroRoot = AddChild("Hero Root", nullptr);
        heroRoot->set_position(OE::Vector3(2.0f, 0.5f, 230.0f));
        heroRoot->set_rotation(OE::Quaternion::Euler(0.0f, 30.0f, 0.0f));
        hero->m_GrumTransformRoot = heroRoot;
        hero->m_GrumTransform = AddChild("Grum", heroRoot);
        hero->m_FloorTransform = AddChild("Floor", nullptr);

        boss = Add<Game::Dizodi>("Boss");
        boss->m_Dizodi = AddChild("Dizodi", nullptr);
        boss->m_DizodiSub = AddChild("Body", boss->m_Dizodi);
        boss->m_DizodiSub->get_gameObject()->SetActive(false);

        cutscenes = Add<Game::CutsceneManager>("Cutscenes");
        stage = AddChild("Stage", nullptr);
        stage->set_position(OE::Vector3(-400.0f, 0.0f, 0.0f));
        photographer = AddChild("Photographer", stage)->get_gameObject()->AddComponent<OE::Camera>().Get();
        cutscenes->m_SubCutsceneCameraGameObject = stage->get_gameObject().Get();
        cutscenes->m_SubCutsceneCamera = photographer;
        cutscenes->m_CutsceneList = ScriptRuntime::ArrayOf<Game::CutsceneItem*>::New(0);
        cutscenes->StopCutscene();

        native = AddInactive("Magazine", ScriptRuntime::ClassOf<Game::Magazine>());
        magazine = InstanceOf<Game::Magazine>(native);
    }

    // Shows the panel (without the flow controller, a death cover of no particular kind) and runs the staging
    // frame.
    void Show()
    {
        native->GetGameObjectPtr()->Activate();
        Step();
    }
    void Hide() { magazine->get_gameObject()->SetActive(false); }

    Game::CameraController* rig = nullptr;
    Game::GrumBentWorldController* world = nullptr;
    Game::GrumController* hero = nullptr;
    OE::Transform* heroRoot = nullptr;
    Game::Dizodi* boss = nullptr;
    Game::CutsceneManager* cutscenes = nullptr;
    OE::Transform* stage = nullptr;
    OE::Camera* photographer = nullptr;
    ScriptBehaviour* native = nullptr;
    Game::Magazine* magazine = nullptr;
};

bool MagazineNear(OE::Vector3 a, OE::Vector3 b)
{
    return OE::Vector3::Distance(a, b) < 1e-4f;
}

// Each kind of cover picks its pose's base name; a death's poses count 1 to 3 through its captures and stop
// there.
TEST_F(MagazineTest, PosesFollowTheKindOfCover)
{
    EXPECT_STREQ(Game::Magazine::AnimationNameFor(eMagazineState::Score), "Score");
    EXPECT_STREQ(Game::Magazine::AnimationNameFor(eMagazineState::Death_Generic), "Caught_Sequence");
    EXPECT_STREQ(Game::Magazine::AnimationNameFor(eMagazineState::Death_Trample), "Tram_Sequence");
    EXPECT_STREQ(Game::Magazine::AnimationNameFor(eMagazineState::Death_Obsticle), "Flat_Sequence");

    Show();
    EXPECT_EQ(ScriptRuntime::ToUtf8(magazine->m_AnimationName), "Caught_Sequence");
    EXPECT_EQ(hero->m_AnimationPrefix, Game::eAnimationPrefix::Magazine);
    // The staging's pose 1, then the first capture a frame later poses 2.
    Step();
    EXPECT_EQ(magazine->m_CaptureCount, 3);
    magazine->CutsceneChange();
    EXPECT_EQ(magazine->m_CaptureCount, 4);
    magazine->CutsceneChange();
    EXPECT_EQ(magazine->m_CaptureCount, 4) << "no pose after the third";
    Hide();
}

// The hero stands at the stage with his root at the origin, the boss beside him after a death, the bend is off;
// hiding the panel puts the hero's root back where the run ended and the bend back on.
TEST_F(MagazineTest, StagingMovesTheHeroAndTheBossAndHidingPutsThemBack)
{
    const OE::Vector3 runRoot = heroRoot->get_position();
    Show();
    EXPECT_TRUE(MagazineNear(heroRoot->get_position(), OE::Vector3()));
    EXPECT_TRUE(MagazineNear(hero->m_GrumTransform->get_position(), stage->get_position()));
    EXPECT_TRUE(MagazineNear(boss->m_Dizodi->get_position(), stage->get_position()));
    EXPECT_TRUE(boss->m_DizodiSub->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(hero->m_FloorTransform->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(rig->get_BendWorld());
    EXPECT_FLOAT_EQ(cutscenes->get_CutsceneCamera() ? cutscenes->get_CutsceneCamera()->get_depth() : 10.0f, 10.0f);

    Hide();
    EXPECT_TRUE(MagazineNear(heroRoot->get_position(), runRoot));
    EXPECT_TRUE(MagazineNear(hero->m_GrumTransform->get_localPosition(), OE::Vector3()));
    EXPECT_TRUE(MagazineNear(boss->m_Dizodi->get_position(), OE::Vector3()));
    EXPECT_FALSE(rig->get_BendWorld());
    EXPECT_FALSE(stage->get_gameObject()->get_activeSelf()) << "the stopped cutscene puts the stage away";
    EXPECT_EQ(magazine->m_Cover, nullptr);
}

// A death without an obstacle to copy still stages and poses with no copy.
TEST_F(MagazineTest, ADeathWithoutAStageableObstacleHasNoCopy)
{
    Show();
    EXPECT_EQ(magazine->m_ITrackObjectTrackView, nullptr);
    Step();
    EXPECT_EQ(magazine->m_CaptureCount, 3);
    Hide();
    EXPECT_EQ(magazine->m_ITrackObjectTrackView, nullptr);
}

}
