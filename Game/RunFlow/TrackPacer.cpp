/*
 * Builds the endless track in a coroutine, then carries the hero along its chain of nodes. Start
 * launches BuildAndStart, which lays the first pieces through the GameController if there is one
 * and directly on the track controller otherwise, then sets node, along and running. Update waits
 * for running, chooses a speed and gives the frame's distance to Advance, which moves the hero and
 * steps from node to node.
 */
#include "Game/RunFlow/TrackPacer.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/GameController.h"
#include "Game/RunFlow/GrumController.h"
#include "Game/Shared/ExtensionMethods.h"
#include "Game/Track/Builder/TrackBuilder.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Pieces/TrackBase.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/Pools/ResMan.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

void TrackPacer::Start()
{
    if (!OrrinEngine::Object::op_Implicit(controller))
    {
        TrackLogError("[TrackBuilder] TrackPacer has no EndlessTrackController",
                      reinterpret_cast<System::Object*>(get_gameObject().Get()));
        // No coroutine starts, so running stays false and Update does nothing.
        return;
    }
    StartCoroutine(BuildAndStart().GetEnumerator());
}

ScriptRuntime::Enumerator TrackPacer::BuildAndStart()
{
    if (!OrrinEngine::Object::op_Implicit(hero))
        hero = get_gameObject()->GetComponent<GrumController>().Get();
    // A resource manager that already exists is used as it is; only a new one has its theme index
    // loaded here, before the theme contexts are requested.
    if (!ResMan::get_hasInstance())
    {
        ResMan::set_Instance(ScriptRuntime::New<ResMan>());
        ResMan::get_Instance()->LoadThemeIndex(ScriptRuntime::Literal<"Core">(), nullptr);
    }
    auto* all = controller->GetAllThemeContexts(eThemeContextFlags::All);
    auto* load = controller->GetAllThemeContexts(eThemeContextFlags::Normal);
    // A budget of nothing gives a frame back after every step, so the build takes the same frames on any machine
    // and the clock moves on through the waits that need it to.
    System::Collections::IEnumerator* build =
        controller->Build(all, load, DecorationLevel::Fantastic, ScriptRuntime::New<YieldTimer>(0.0f), nullptr)
            .GetEnumerator();
    while (build->MoveNext())
        co_yield nullptr;
    // Without a builder there is no chain to follow, so the hero is not started and the main menu
    // is not opened.
    if (!OrrinEngine::Object::op_Implicit(controller->builder))
        co_return;
    int32_t added = 0;
    if (GameController* game = GameController::get_Instance())
    {
        game->endlessController = controller;
        game->AddEndlessStartingTracks(added, false);
    }
    else
    {
        controller->Reset();
        // The larger of the two distances is used: an initial 50 with a minimum of 80 gives 80.
        const float first = controller->intialTransitionDistance > controller->transitionMinDistance
                                ? controller->intialTransitionDistance
                                : controller->transitionMinDistance;
        controller->EnqueueStartTrack(added, first, 0);
        controller->UpdateLayersAhead(added, -1);
    }
    node = controller->get_currentNode();
    along = 0.0f;
    // Advance uses node and hero without testing them, so both must exist before running is set.
    // The zero step places the hero on the first piece at once.
    running = node != nullptr && hero != nullptr;
    if (running)
        Advance(0.0f);
    // The track is there: the run flow waits in the main menu for the player.
    if (GameController* game = GameController::get_Instance())
        game->MainMenu(false);
}

void TrackPacer::Update()
{
    if (!running)
        return;
    // With a run flow the hero stays at the start until the run begins.
    if (GameController::get_Instance() && hero->get_State() != eGrumState::Running)
        return;
    float speed = hero->get_CurrentVelocity();
    // Written as a negation so that NaN, like zero or a negative speed, falls back to the track's
    // speed for this distance.
    if (!(speed > 0.0f))
        speed = controller->EvaluateSpeedAtDistance(hero->get_Distance());
    Advance(speed * OrrinEngine::Time::get_deltaTime());
}

void TrackPacer::Advance(float pDistance)
{
    along += pDistance;
    hero->m_Distance += pDistance;
    hero->m_DistanceUnscaled += pDistance;
    // One step may cross several pieces: 28 metres into a piece of 30, a step of 25 makes 53,
    // which leaves 23, and after a next piece of 20 leaves 3 in the third.
    while (along > node->approxLength)
    {
        TrackNode* next = node->GetAnyChildNode();
        if (next == nullptr)
        {
            // At the end of the chain the hero is held at the piece's far edge until a child node
            // appears.
            along = node->approxLength;
            break;
        }
        // Subtract before changing node, since the length needed is that of the piece being left.
        along -= node->approxLength;
        node = next;
    }
    TrackBase* piece = node->trackInstance;
    const OrrinEngine::Bounds bounds = piece->get_localBounds();
    // A point in the piece's own space, centred sideways and measured from its near edge: a
    // minimum z of -15 with 5 metres along gives -10. TransformPoint then makes it hold for turned
    // pieces too.
    const OrrinEngine::Vector3 local(bounds.get_center().x, 0.0f, bounds.get_min().z + along);
    get_transform()->set_position(piece->get_transform()->TransformPoint(local));
    get_transform()->set_rotation(piece->get_transform()->get_rotation());
    hero->m_CurrentTrackBase = piece;
    hero->m_DrivingVelocity = hero->get_CurrentVelocity();
    // The camera rig reads the hero's floor point in its late update: it must not trail the move by a frame.
    hero->UpdateCameraPoint(0.0f);
}

}

SCRIPT_DEFINE_CLASS(Game::TrackPacer, OrrinEngine::ScriptBehaviour, "", "TrackPacer", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(controller);
    SCRIPT_FIELD(hero);
    SCRIPT_FIELD(node, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(along, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(running, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(BuildAndStart);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Advance);
}
