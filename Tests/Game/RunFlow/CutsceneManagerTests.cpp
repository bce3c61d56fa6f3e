#include "Tests/Game/Sequencer/SequencerTest.h"

#include "Game/RunFlow/CutsceneCharacter.h"
#include "Game/RunFlow/CutsceneManager.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Shared/Generic.h"
#include "Game/Sequencer/CsSequencer.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/ScriptStrings.h"

#include <gtest/gtest.h>

// The cutscene manager on the frame-stepped scene: cutscenes played by name on their sequencers, one current at a
// time, everything put back when one stops, and the cutscene camera's off-centre projection.

namespace
{
namespace OE = OrrinEngine;
using RevuRizad::CsSequencer;

class CutsceneManagerTest : public SequencerTest
{
protected:
    void SetUp() override
    {
        SequencerTest::SetUp();
        OE::Transform* root = AddChild("Cutscenes", nullptr);
        ScriptBehaviour* native = AddInactive("Manager", ScriptRuntime::ClassOf<Game::CutsceneManager>());
        manager = InstanceOf<Game::CutsceneManager>(native);
        OE::Transform* cameraObject = AddChild("Cutscene Camera", root);
        camera = cameraObject->get_gameObject()->AddComponent<OE::Camera>().Get();
        OE::Transform* subObject = AddChild("Sub Camera", root);
        subCamera = subObject->get_gameObject()->AddComponent<OE::Camera>().Get();
        objects = AddChild("Cutscene Objects", root);
        AddChild("Prop A", objects);
        AddChild("Prop B", objects);
        sequences = AddChild("Sequences", root);
        intro = SequenceNamed("Intro");
        outro = SequenceNamed("Outro");
        manager->m_CutsceneCameraGameObject = camera->get_gameObject().Get();
        manager->m_SubCutsceneCameraGameObject = subCamera->get_gameObject().Get();
        manager->m_SubCutsceneCamera = subCamera;
        manager->m_CutsceneObjects = objects;
        manager->m_CutsceneSequences = sequences->get_gameObject().Get();
        manager->m_CutsceneList = ScriptRuntime::ArrayOf<Game::CutsceneItem*>::New(2);
        (*manager->m_CutsceneList)[0] = Item("Intro", intro);
        (*manager->m_CutsceneList)[1] = Item("Outro", outro);
        native->GetGameObjectPtr()->Activate();
        Step();
    }

    CsSequencer* SequenceNamed(const char* name)
    {
        OE::Transform* object = AddChild(name, sequences);
        auto* sequence = object->get_gameObject()->AddComponent<CsSequencer>().Get();
        sequence->set_Duration(4.0f);
        return sequence;
    }
    static Game::CutsceneItem* Item(const char* name, CsSequencer* sequence)
    {
        auto* item = ScriptRuntime::New<Game::CutsceneItem>();
        item->m_Name = Str(name);
        item->m_Cutscene = sequence;
        return item;
    }
    bool CameraActive() { return camera->get_gameObject()->get_activeSelf(); }
    bool SequencesActive() { return sequences->get_gameObject()->get_activeSelf(); }

    Game::CutsceneManager* manager = nullptr;
    OE::Camera* camera = nullptr;
    OE::Camera* subCamera = nullptr;
    OE::Transform* objects = nullptr;
    OE::Transform* sequences = nullptr;
    CsSequencer* intro = nullptr;
    CsSequencer* outro = nullptr;
};

void ExpectMatrixNear(const OE::Matrix4x4& actual, const OE::Matrix4x4& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.get_Item(i), expected.get_Item(i), 1e-5f) << "element " << i;
}

// Start leaves the manager stopped: the camera and the sequences asleep, the projection centred, the camera's
// place taken by the manager found from its object.
TEST_F(CutsceneManagerTest, StartsStopped)
{
    EXPECT_EQ(manager->get_CutsceneCamera(), camera);
    EXPECT_FALSE(manager->get_IsPlaying());
    EXPECT_FALSE(CameraActive());
    EXPECT_FALSE(subCamera->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(SequencesActive());
    EXPECT_EQ(camera->get_depth(), -2.0f);
    EXPECT_EQ(camera->get_clearFlags(), OE::CameraClearFlags::Depth);
}

// Playing wakes the camera and the sequences and runs the sequence; an unknown name only logs; the same name
// again restarts from the beginning, another name stops the first; pause, resume, time and restart reach the
// current sequence only.
TEST_F(CutsceneManagerTest, PlaysOneCutsceneAtATime)
{
    {
        LogCapture log;
        manager->PlayCutscene(Str("Credits"));
        EXPECT_TRUE(log.Contains("Cut-Scene Credits not found!"));
    }
    EXPECT_FALSE(manager->get_IsPlaying());
    EXPECT_FALSE(CameraActive());

    manager->PlayCutscene(Str("Intro"));
    EXPECT_TRUE(manager->get_IsPlaying());
    EXPECT_TRUE(CameraActive());
    EXPECT_TRUE(SequencesActive());
    EXPECT_TRUE(intro->get_IsPlaying());
    EXPECT_EQ(camera->get_depth(), -2.0f);

    manager->SetCutsceneTime(1.5f);
    EXPECT_FLOAT_EQ(intro->get_RunningTime(), 1.5f);
    manager->PlayCutscene(Str("Intro"));
    EXPECT_FLOAT_EQ(intro->get_RunningTime(), 0.0f) << "replaying restarts";
    EXPECT_TRUE(intro->get_IsPlaying());

    manager->PauseCutscene();
    EXPECT_FALSE(intro->get_IsPlaying());
    manager->ResumeCutscene();
    EXPECT_TRUE(intro->get_IsPlaying());
    manager->SetCutsceneTime(2.0f);
    manager->RestartCutscene();
    EXPECT_FLOAT_EQ(intro->get_RunningTime(), 0.0f);

    manager->PlayCutscene(Str("Outro"));
    EXPECT_FALSE(intro->get_IsPlaying());
    EXPECT_TRUE(outro->get_IsPlaying());
    EXPECT_EQ(manager->m_CurrentCutscene, manager->FindCutecene(Str("Outro")));
    EXPECT_EQ(manager->FindCutecene(Str("outro")), nullptr) << "names match exactly";
}

// Stopping puts everything back, also with nothing playing: the cutscene objects hidden, the camera at its
// parent's origin without a target and asleep, the sub camera asleep, the sequences asleep, the centre zero.
TEST_F(CutsceneManagerTest, StopResetsEverything)
{
    for (bool playing : {true, false})
    {
        SCOPED_TRACE(playing ? "after a cutscene" : "with nothing playing");
        if (playing)
            manager->PlayCutscene(Str("Intro"));
        Game::Generic::HideChildren(objects, true);
        camera->get_gameObject()->SetActive(true);
        subCamera->get_gameObject()->SetActive(true);
        camera->get_transform()->set_localPosition(OE::Vector3(1.0f, 2.0f, 3.0f));
        camera->get_transform()->set_localRotation(OE::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        camera->set_depth(10.0f);
        manager->set_CameraCenterFlocalPosition(OE::Vector2(100.0f, 50.0f));

        manager->StopCutscene();
        EXPECT_FALSE(manager->get_IsPlaying());
        EXPECT_FALSE(intro->get_IsPlaying());
        EXPECT_FALSE(objects->GetChild(0)->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(objects->GetChild(1)->get_gameObject()->get_activeSelf());
        EXPECT_EQ(camera->get_transform()->get_localPosition(), OE::Vector3());
        EXPECT_NEAR(OE::Quaternion::Angle(camera->get_transform()->get_localRotation(), OE::Quaternion::get_identity()),
                    0.0f, 1e-3f);
        EXPECT_EQ(camera->get_depth(), -2.0f);
        EXPECT_FALSE(CameraActive());
        EXPECT_FALSE(subCamera->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(SequencesActive());
        EXPECT_EQ(manager->get_CameraCenterFlocalPosition(), OE::Vector2());
    }
    // An object without children is left as it is.
    OE::Transform* bare = AddChild("Bare", nullptr);
    Game::Generic::HideChildren(bare, false);
    EXPECT_TRUE(bare->get_gameObject()->get_activeSelf());
}

// A secondary camera inside a rig (the results magazine's stage): stopping puts the rig to sleep and takes the
// camera's target, and leaves the camera's own object on for the rig's next use.
TEST_F(CutsceneManagerTest, StopPutsTheSecondaryCamerasRigAway)
{
    OE::Transform* rig = AddChild("Stage", nullptr);
    subCamera->get_transform()->SetParent(rig);
    manager->m_SubCutsceneCameraGameObject = rig->get_gameObject().Get();
    manager->PlayCutscene(Str("Intro"));
    manager->set_SubCutsceneCameraGameObject(true);
    subCamera->get_gameObject()->SetActive(true);
    manager->StopCutscene();
    EXPECT_FALSE(rig->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(subCamera->get_gameObject()->get_activeSelf());
    EXPECT_EQ(subCamera->get_targetTexture(), nullptr);
}

// Centred, the projection is the ordinary symmetric perspective of the camera's settings; an offset of (800, 0) shifts the frustum by
// a whole near-plane width (and (0, 800) by a height), which the camera gets every late update.
TEST_F(CutsceneManagerTest, CentreOffsetShiftsTheFrustum)
{
    camera->set_fieldOfView(50.0f);
    camera->set_aspect(0.5625f);
    camera->set_nearClipPlane(0.5f);
    camera->set_farClipPlane(200.0f);
    const OE::Matrix4x4 symmetric = OE::Matrix4x4::Perspective(50.0f, 0.5625f, 0.5f, 200.0f);
    manager->UpdateCameraProjection();
    ExpectMatrixNear(manager->m_PrjectionMatrix, symmetric);

    manager->set_CameraCenterFlocalPosition(OE::Vector2(800.0f, 0.0f));
    OE::Matrix4x4 shifted = symmetric;
    shifted.m02 = -2.0f; // (r + l) / (r - l) with both edges one width to the left
    ExpectMatrixNear(manager->m_PrjectionMatrix, shifted);

    manager->set_CameraCenterFlocalPosition(OE::Vector2(0.0f, 800.0f));
    shifted = symmetric;
    shifted.m12 = -2.0f;
    ExpectMatrixNear(manager->m_PrjectionMatrix, shifted);

    manager->PlayCutscene(Str("Intro"));
    manager->set_CameraCenterFlocalPosition(OE::Vector2(400.0f, 0.0f));
    Step();
    shifted = symmetric;
    shifted.m02 = -1.0f;
    ExpectMatrixNear(camera->get_projectionMatrix(), shifted);
}

// The hero stands where the cutscene's proxy of him stands, turned as it is, every frame.
TEST_F(CutsceneManagerTest, HeroFollowsTheCutsceneProxy)
{
    auto* hero = Add<Game::GrumController>("Hero");
    hero->m_GrumTransform = AddChild("Grum", hero->get_transform().Get());
    auto* proxy = Add<Game::CutsceneCharacter>("Proxy");
    proxy->get_transform()->set_position(OE::Vector3(3.0f, 1.0f, 2.0f));
    proxy->get_transform()->set_rotation(OE::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Step();
    EXPECT_EQ(hero->m_GrumTransform->get_position(), OE::Vector3(3.0f, 1.0f, 2.0f));
    EXPECT_NEAR(OE::Quaternion::Angle(hero->m_GrumTransform->get_rotation(), OE::Quaternion::Euler(0.0f, 90.0f, 0.0f)),
                0.0f, 1e-2f);
}

}
