#pragma once

#include "Tests/Game/Track/TrackPieceTest.h"

#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/RunFlow/GrumMotion.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/Track/TrackLane.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"
#include "Tests/Support/PhysicsTestSupport.h"

// The hero in the endless run on the scene's physics: the game controller loaded into its run, the pickup
// manager, and boxes on layers with tags for the probes and sweeps to meet. PlaceHero puts him running on a lane
// of a long straight piece.
class GrumTrackTest : public TrackPieceTest
{
protected:
    using Collider = OrrinEngine::Collider;
    using RunState = Game::GameControllerState;
    static constexpr double kGrumTrackFrame = 1.0 / 30.0;

    void SetUp() override
    {
        EnsureEngineClassesRegistered();
        EnsurePhysicsStarted();
        TrackPieceTest::SetUp();
        if (GetPhysicsManagerPtr() == nullptr)
            CreatePhysicsManagerInSlot();
        if (NameToLayer("Default") == -1)
            RegisterDefaultTagsAndLayers();
        const char* tags[] = {"Obstacle",           "ObstacleNoKill",      "Trigger_Action_Jump",
                              "Unlisted",           "Trigger_WallGrind",   "ObstacleGrindRail",
                              "Trigger_Tunnel",     "Trigger_Duck",        "Trigger_SideView",
                              "Trigger_RunningMode", "Trigger_ThemeChange", "Trigger_DuckDetection",
                              "Trigger_JumpDetection", "Trigger_Tutorial"};
        for (int i = 0; i < int(sizeof(tags) / sizeof(tags[0])); ++i)
            if (StringToTag(tags[i]) == -1)
                // Past the first six, clear of the tags other fixtures of the program register from 210 on.
                RegisterDefaultTag(kFirstUserTag + uint32_t(i < 6 ? 200 + i : 234 + i), tags[i]);
        m_Game = AddGameController("Game");
        m_Pickups = Add<Game::PickupManager>("Pickups");
        m_Hero = Add<Game::GrumController>("Hero");
        // The game controller's loading ends in the main menu a frame after start: the run begins from there.
        for (int frame = 0; frame < 10 && Game::GetRunState()->State() != RunState::MainMenu; ++frame)
            Step(1);
        m_Game->SetState(RunState::Endless, false);
    }
    void TearDown() override
    {
        OrrinEngine::Time::set_timeScale(1.0f);
        TrackPieceTest::TearDown();
    }

    // The hero running on a lane (0 left, 1 middle, 2 right) of a straight of the given length.
    Game::StaticTrack* PlaceHero(int lane, float length = 200.0f)
    {
        Shape shape;
        shape.length = length;
        m_Piece = MakePiece(MakeReference("Straight", shape));
        Game::SetPositionAndOrientation(*m_Hero, m_Piece->laneSplines->get_Item(lane), 0.0f);
        m_Hero->StartRunning();
        return m_Piece;
    }
    // The place of the hero's lane in its piece's lane list; -1 off the track.
    int LaneIndex(Game::TrackLane* lane)
    {
        if (lane == nullptr || m_Piece == nullptr)
            return -1;
        return m_Piece->laneSplines->IndexOf(lane->get_lane());
    }
    // A frame of the run with a lane request, 0 for none.
    void Frame(int request = 0)
    {
        if (request != 0)
            m_Hero->m_Lanes.m_BufferedLaneSwitch = request;
        Step(1, kGrumTrackFrame);
    }

    // A box on a layer with a tag, placed and sized in the world.
    Collider* AddCollider(const char* name, int layer, const char* tag, Vector3 position = Vector3(),
                          Vector3 size = Vector3(1.0f, 1.0f, 1.0f))
    {
        OrrinEngine::Transform* t = AddChild(name, nullptr);
        Orrin::GameObject* go = static_cast<::Transform*>(
            ScriptingObjectToNative(reinterpret_cast<ScriptingObjectPtr>(t), ::Transform::kClassID))->GetGameObjectPtr();
        // Layer and pose first: the collider takes its filter and shape when it joins the physics scene.
        t->get_gameObject()->set_layer(layer);
        t->get_gameObject()->set_tag(System::String::New(tag));
        t->set_position(position);
        t->set_localScale(size);
        return reinterpret_cast<Collider*>(
            GetOrCreateScriptingWrapper(AddComponentToGameObject(go, ::BoxCollider::kClassID)));
    }

    Game::GameFlow* m_Game = nullptr;
    Game::PickupManager* m_Pickups = nullptr;
    Game::GrumController* m_Hero = nullptr;
    Game::StaticTrack* m_Piece = nullptr;
};
