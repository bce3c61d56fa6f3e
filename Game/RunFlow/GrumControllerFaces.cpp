#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/MetaGame/RunState.h"
#include "Game/RunFlow/GameController.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/RunnerView.h"
#include "ScriptApi/Transform/Transform.h"

// The hero's faces for the folders below him: the track's runner view and the meta-game's hero, while there is a
// live hero.

namespace Game
{

namespace
{
class HeroFaces final : public IRunnerView, public IRunHero
{
public:
    float Distance() override { return Live()->get_Distance(); }
    float DistanceUnscaled() override { return Live()->get_DistanceUnscaled(); }
    float CurrentVelocity() override { return Live()->get_CurrentVelocity(); }
    void SetCurrentVelocity(float velocity) override { Live()->set_CurrentVelocity(velocity); }
    float DrivingVelocity() override { return Live()->get_DrivingVelocity(); }
    float MinVelocity() override { return Live()->m_MinVelocity; }
    float MaxVelocity() override { return Live()->m_MaxVelocity; }
    float RocketBoostSpeed() override { return Live()->m_RocketBoostSpeed; }
    float SpeedAtDistance(float distance) override
    {
        GameController* game = GameController::get_Instance();
        EndlessTrackController* endless = game != nullptr ? game->endlessController : nullptr;
        return OrrinEngine::Object::op_Implicit(endless) ? endless->EvaluateSpeedAtDistance(distance)
                                                         : Live()->get_CurrentVelocity();
    }
    TrackLane* CurrentLane() override { return Live()->get_CurrentLane(); }
    TrackBase* CurrentTrackBase() override { return Live()->GetCurrentTrackBase(); }
    OrrinEngine::Vector3 CollisionFront() override { return Live()->GetGrumCollisionFront(); }
    OrrinEngine::Vector3 Position() override { return Live()->get_transform()->get_position(); }
    OrrinEngine::Transform* BodyTransform() override { return Live()->m_GrumTransform; }
    System::Collections::Generic::List<OrrinEngine::Vector3>* JumpArc(float velocity, int32_t jumpType,
                                                                     float& maxHeight) override
    {
        GrumController* hero = Live();
        return hero->CalculateApproxLocalJumpPositions(hero->get_m_JumpCurveSampleTimestep(), velocity, jumpType, true,
                                                       maxHeight);
    }

    bool Running() override { return Live()->get_GrumState() == eGrumState::Running; }
    int32_t MaxScoreMultiplier() override { return Live()->m_maxScoreMultiplier; }
    void RaiseStoredScoreMultiplier() override
    {
        GrumController* hero = Live();
        hero->set_CurrentScoreMultiplierRaw(hero->get_CurrentScoreMultiplierRaw() + 1);
    }
    void AddRunMysteryBox() override
    {
        GrumController* hero = Live();
        hero->set_MysteryBoxesCollected(hero->get_MysteryBoxesCollected() + 1);
    }

private:
    static GrumController* Live() { return GrumController::get_Instance(); }
};

HeroFaces s_HeroFaces;

IRunnerView* LiveRunnerView()
{
    return GrumController::get_Instance() ? &s_HeroFaces : nullptr;
}

IRunHero* LiveRunHero()
{
    return GrumController::get_Instance() ? &s_HeroFaces : nullptr;
}
}

void InstallHeroFaces()
{
    FaceSlot<IRunnerView>::Install(&LiveRunnerView);
    FaceSlot<IRunHero>::Install(&LiveRunHero);
}

}
