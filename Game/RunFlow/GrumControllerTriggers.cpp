/*
 * Turns a contact with a tagged trigger on the track into its effect on the run. TriggeEffect
 * matches the collider's tag against a table and either acts on the hero directly or hands over to
 * a helper, and a tag outside the table is passed on to the trigger object as a message. The
 * tunnel and duck helpers also read the object's name, whose ending tells the way in from the way
 * out. Leaving a theme takes two steps: TriggerExitTheme stops the hero and schedules
 * TriggerExitThemeCallback, which resumes the run only if he is still stopped in an endless run.
 */
#include "Game/RunFlow/GrumCrash.h"

#include "Game/RunFlow/GrumControllerPrivate.h"

#include "Game/Backend/Online/KQAchievementManager.h"
#include "Game/MetaGame/User.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/RunFlow/OutfitPowerManager.h"
#include "Game/RunFlow/PickupHandler.h"
#include "Game/RunFlow/PickupManager.h"
#include "Game/RunFlow/RenderTransition.h"
#include "Game/RunFlow/RunScore.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Shared/Extensions/SceneExtensions.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Animation/Animation.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

// The effect triggers along the track (layer 14), dispatched by their tag.

namespace Game
{

using OrrinEngine::Collider;
using ScriptRuntime::Literal;

namespace
{

// In the table order of the track's trigger tags; a tag not in it is the trigger object's own business.
enum class EffectTrigger
{
    RunningMode,
    Wholepipe,
    Halfpipe,
    Knocker,
    DuckDetection,
    JumpDetection,
    Boss,
    SideView,
    GrindRail,
    Tutorial,
    EffectsManager,
    ThemeChange,
    Tunnel,
    Duck,
    ActionJump,
    // Must stay last: its value is the number of listed tags, which the assertion below compares
    // with the table's length.
    Unlisted,
};

// A tag's index is cast straight to EffectTrigger, so both lists must keep the same order. The
// assertion checks only the count, and two swapped entries would still compile and run each
// other's effect.
constexpr const char* kEffectTriggerTags[] = {
    "Trigger_RunningMode",  "Trigger_Wholepipe", "Trigger_Halfpipe",       "Trigger_Knocker",
    "Trigger_DuckDetection", "Trigger_JumpDetection", "Trigger_Boss",      "Trigger_SideView",
    "Trigger_GrindRail",    "Trigger_Tutorial",  "Trigger_EffectsManager", "Trigger_ThemeChange",
    "Trigger_Tunnel",       "Trigger_Duck",      "Trigger_Action_Jump"};
static_assert(sizeof(kEffectTriggerTags) / sizeof(kEffectTriggerTags[0]) == size_t(EffectTrigger::Unlisted));

// The match is exact, including case. A null tag gives the same result as one that is not in the
// table.
EffectTrigger FindEffectTrigger(System::String* tag)
{
    if (tag == nullptr)
        return EffectTrigger::Unlisted;
    const std::string name = tag->ToUtf8();
    for (size_t i = 0; i < sizeof(kEffectTriggerTags) / sizeof(kEffectTriggerTags[0]); ++i)
        if (name == kEffectTriggerTags[i])
            return EffectTrigger(i);
    return EffectTrigger::Unlisted;
}

void TriggerDuckJumpPower()
{
    if (OutfitPowerManager* powers = OutfitPowerManager::get_Instance())
        powers->DuckJunmpPower();
}

// One trigger serves both ways: each contact flips the view, so a contact dispatched twice would
// undo itself.
void ToggleSideView(GrumController& hero)
{
    if (hero.m_SideView)
    {
        // Cleared first: while a view holds the camera a request is only remembered.
        hero.m_SideView = false;
        // Goes back to the camera named in m_CameraName, or to the plain follow camera when that
        // is empty.
        hero.SetCameraState(System::String::IsNullOrEmpty(hero.m_CameraName) ? Literal<"Follow">() : hero.m_CameraName,
                            true);
        return;
    }
    // Emptied on the way in, so a name left from before this side view cannot decide the camera on
    // the way out.
    hero.m_CameraName = System::String::GetEmpty();
    hero.SetCameraState(Literal<"FollowSide">(), true);
    hero.m_SideView = true;
}

void TriggerTutorial(GrumController& hero, Collider* other)
{
    std::string objectName = other->get_gameObject()->get_name()->ToUtf8();
    // The hint the front end shows is named after the trigger, without the copy's suffix.
    if (const size_t clone = objectName.find("(Clone)"); clone != std::string::npos)
        objectName.erase(clone, 7);
    RunFrontEnd::Get().TutorialDisplay(System::String::New(objectName));
    // A hint refills the board's ride, so the tutorial's board lasts to its end.
    if (hero.m_Board.m_SkateboardPickupHandler != nullptr)
        hero.m_Board.m_SkateboardPickupHandler->ExtraTime(1.0f);
    // A search pinned to position 0 is a prefix test, so "Tutorial_End2" would end the tutorial
    // too. "Tutorial_SkateboardEnd" does not begin with "Tutorial_End", so a name can match only
    // one of the two branches.
    if (objectName.rfind("Tutorial_SkateboardEnd", 0) == 0)
        hero.LooseSkateboard(true);
    else if (objectName.rfind("Tutorial_End", 0) == 0)
    {
        hero.m_TutorialState = false;
        if (GameFlow* game = GameFlow::Live())
            game->set_tutorialComplete(true);
        RunFrontEnd::Get().TutorialComplete();
        // The run counts from here: the tutorial's score and coins are not banked or submitted.
        if (RunScore* score = RunScore::Live())
            score->Reset();
        hero.ResetDistance();
    }
}

void TriggerTunnel(GrumController& hero, Collider* other)
{
    const std::string name = other->get_gameObject()->get_name()->ToUtf8();
    if (NameEndsWith(name, "Enter"))
    {
        // The roof the tunnel view hides, beside the trigger in the piece.
        if (OrrinEngine::Transform* parent = other->get_transform()->get_parent())
            hero.m_RoofTransform = Transform_FindInChildren::FindInChildren(parent, Literal<"Roof">());
        // Comes after the roof lookup, so the view starts with this piece's roof already in
        // m_RoofTransform. A trigger with no parent leaves the previous value there.
        hero.SetTunnelView(true);
    }
    else if (NameEndsWith(name, "Exit"))
        hero.SetTunnelView(false);
}

void TriggerDuck(GrumController& hero, Collider* other)
{
    const std::string name = other->get_gameObject()->get_name()->ToUtf8();
    if (NameEndsWith(name, "Enter"))
    {
        hero.m_Height.LengthenDuck();
        hero.SetDuckView(true);
    }
    else if (NameEndsWith(name, "Exit"))
        hero.SetDuckView(false);
}

}

void ShowRunPanel(System::String* name, bool show)
{
    RunFrontEnd::Get().DisplayPanel(name, show);
}

// Raises the saved stat by one and reports the new total as the challenge's progress. Without a
// user nothing is counted or reported; without an achievement manager the stat still goes up.
void CountObstacleAchievement(const char* stat, const char* achievement)
{
    User* user = User::get_Instance();
    if (user == nullptr)
        return;
    const int32_t count = user->IncrementSetting(System::String::New(stat), 1);
    if (KQAchievementManager* achievements = KQAchievementManager::get_Instance();
        OrrinEngine::Object::op_Implicit(achievements))
        achievements->CompleteChallenge(System::String::New(achievement), count);
}

void TriggeEffect(GrumController& hero, Collider* other)
{
    switch (FindEffectTrigger(other->get_tag()))
    {
    case EffectTrigger::RunningMode:
        if (hero.m_State == eGrumState::Skateboard)
        {
            RunFrontEnd::Get().StopSmashTheWitch();
            hero.SetState(eGrumState::SkateboardEnd);
        }
        else
            hero.SetState(eGrumState::Running);
        break;
    // Listed with no effect here, which also keeps these tags from reaching the Unlisted case and
    // its message.
    case EffectTrigger::Wholepipe:
    case EffectTrigger::Halfpipe:
    case EffectTrigger::GrindRail:
    case EffectTrigger::Boss:
        break;
    case EffectTrigger::Knocker:
        hero.PipeLaneTrigger(other->get_gameObject()->get_name());
        break;
    case EffectTrigger::DuckDetection:
        // Only a hero who is ducking as he touches the trigger earns the count and the outfit
        // power.
        if (!hero.m_Height.m_DuckingState)
            break;
        // A duck with 0.15 seconds or less left gains 0.1, so 0.12 becomes 0.22, while one with
        // 0.3 left is unchanged.
        hero.m_Height.LengthenDuck();
        CountObstacleAchievement("Stat_DuckObsticle", "WatchYourHead");
        TriggerDuckJumpPower();
        break;
    case EffectTrigger::JumpDetection:
        CountObstacleAchievement("Stat_JumpObsticle", "LookBeforeYouLeap");
        TriggerDuckJumpPower();
        break;
    case EffectTrigger::SideView:
        ToggleSideView(hero);
        break;
    case EffectTrigger::Tutorial:
        TriggerTutorial(hero, other);
        break;
    case EffectTrigger::EffectsManager:
        // A trigger whose object carries no RenderTransition is passed without effect.
        if (auto transition = other->get_gameObject()->GetComponent<RenderTransition>();
            OrrinEngine::Object::op_Implicit(transition.Get()))
        {
            transition->InternalRenderTrigger();
            RunFrontEnd::Get().ZoneEntered(transition->m_ZoneName);
        }
        break;
    case EffectTrigger::ThemeChange:
        TriggerExitTheme(hero);
        break;
    case EffectTrigger::Tunnel:
        TriggerTunnel(hero, other);
        break;
    case EffectTrigger::Duck:
        TriggerDuck(hero, other);
        break;
    case EffectTrigger::ActionJump:
        // Only sets the buffered jump; no jump is started here.
        hero.m_BufferedJumping = true;
        break;
    case EffectTrigger::Unlisted:
        // The collider is both the receiver and the argument, and an object with no handler for
        // the message is accepted.
        other->SendMessage(System::String::New("OnTriggerEnter"), reinterpret_cast<System::Object*>(other),
                           OrrinEngine::SendMessageOptions::DontRequireReceiver);
        break;
    }
}

void TriggerExitTheme(GrumController& hero)
{
    hero.SetState(eGrumState::Running);
    // Stopped has to be the last state set, because the callback gives up when it finds the hero
    // in any other.
    hero.SetState(eGrumState::Stopped);
    ShowRunPanel(Literal<"HUDEndless">(), false);
    hero.SetCameraState(Literal<"FollowEndTheme">(), true);
    if (OrrinEngine::Object::op_Implicit(hero.m_RootAnimation))
        hero.m_RootAnimation->Play();
    // Both delays run from this moment, so the callback comes half a second after the fade is
    // called. The calls are made by name, so renaming either method means changing its string
    // here.
    hero.Invoke(Literal<"FadeDelayWhite">(), 1.5f);
    hero.Invoke(Literal<"TriggerExitThemeCallback">(), 2.0f);
}

void TriggerExitThemeCallback(GrumController& hero)
{
    // A run ended or left while the screen was white has no theme to enter.
    IRunState* game = GetRunState();
    if (hero.m_State != eGrumState::Stopped || game == nullptr || game->State() != GameControllerState::Endless)
        return;
    OnThemeChangeComplete(hero);
    // The stop paused the run's power-ups and took the speed: the next theme goes on with both.
    hero.m_DrivingVelocity = hero.m_CurrentVelocity;
    // The speed is put back before the start delay begins, and the power-ups are released last.
    hero.StartRunningStartDelay();
    if (PickupManager* pickups = PickupManager::get_Instance())
        pickups->PausePickups(false);
}

}
