/*
 * Gives the track's collectable objects their behaviour: a base that is registered with the
 * runner's pickups while enabled and can be pulled toward a point, a coin that changes its model
 * with the daily event, and a ring that manages its child coins. The plain message methods
 * dispatch through the script runtime to the Base, Coin or Ring bodies bound in the tables at the
 * end; the derived Awake and OnEnable bodies run the base one first. A ring's Awake records where
 * its coins sit, OnEnable restores them, OnPickup makes them collectable, and Update then pulls
 * them to the hero.
 */
#include "Game/Track/Objects/PickupBase.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEvent.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Game/Track/RunnerView.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Rendering/Renderer.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <string>

SCRIPT_DEFINE_ENUM_TABLE(Game, eBehaviour, "PickupBase", "eBehaviour", Game::GetScriptImage, GRUM_ENUM_eBehaviour)

namespace Game
{

using OrrinEngine::Vector3;

namespace
{
// Pi / 180, for the engine's Sin and Cos, which ArrangeChildCoins feeds with radians: 90 degrees
// becomes about 1.5708.
constexpr float kRingDegreesToRadians = 0.017453292f;
}

// The C++ methods are not virtual themselves. The call goes through the script class's slot, so on
// a coin it ends in CoinAwake and on a ring in RingAwake, even through a PickupBase pointer. The
// messages below work the same way.
void PickupBase::Awake()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseAwake>(this);
}

void PickupBase::OnEnable()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseOnEnable>(this);
}

void PickupBase::OnDisable()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseOnDisable>(this);
}

void PickupBase::OnPickup()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseOnPickup>(this);
}

void PickupBase::OnWillPresentForLoad()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseOnWillPresentForLoad>(this);
}

void PickupBase::OnDidPresentForLoad()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseOnDidPresentForLoad>(this);
}

void PickupBase::RunValidation()
{
    ScriptRuntime::CallVirtual<&PickupBase::BaseRunValidation>(this);
}

void PickupBase::BaseRunValidation()
{
    ValidationUtility::CheckMissingMeshes(get_gameObject().Get());
}

void PickupBase::BaseAwake()
{
    // Saves the lookup on each pull. Attract still looks the transform up itself when this has not
    // run yet.
    m_Transform = get_transform().Get();
}

void PickupBase::BaseOnEnable()
{
    // A pickup can be enabled many times, so each enabling drops what the last use left. Without
    // the reset of m_Velocity the next pull would start at the speed the previous one had reached.
    m_AttractMagnet = false;
    m_AttractDoubleJump = false;
    m_InternalStatic = m_Static;
    m_Velocity = 0.0f;
    // Registration comes last, when the state above is fresh. With no runner pickups present the
    // object is enabled but unregistered.
    if (IRunnerPickups* pickups = GetRunnerPickups())
        pickups->RegisterPickup(this);
}

void PickupBase::BaseOnDisable()
{
    // The interface is asked for again, not remembered from OnEnable, because it may be gone by
    // the time the pickup is disabled.
    if (IRunnerPickups* pickups = GetRunnerPickups())
        pickups->ReleasePickup(this);
}

void PickupBase::SetFlag(eBehaviour flag, bool on)
{
    // The flags are single bits, so one changes without touching the others: 1 with
    // IgnoredByPickup (2) set becomes 3, and clearing it gives 3 & ~2 = 1.
    const int32_t bits = int32_t(m_BehaviourFlags);
    m_BehaviourFlags = eBehaviour(on ? bits | int32_t(flag) : bits & ~int32_t(flag));
}

void PickupBase::Attract(Vector3 target, float strength)
{
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(m_Transform != nullptr ? m_Transform : get_transform().Get());
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    const Vector3 position = transform->get_position();
    const Vector3 direction = (target - position).get_normalized();
    // The speed is raised first and then used for the step, while the direction is taken anew on
    // each call, so the pickup follows a moving target. From rest, with strength 150 and frames of
    // 0.02 s, the speed is 3 and the step 0.06; in the next frame they are 6 and 0.12.
    m_Velocity += strength * deltaTime;
    transform->set_position(position + direction * (m_Velocity * deltaTime));
}

void CoinPickup::CoinAwake()
{
    BaseAwake();
    // Lets code that holds only a PickupBase reach the coin without a cast; on a ring the field
    // stays null.
    m_CoinPickup = this;
    if (OrrinEngine::Object::op_Implicit(glowTrans))
        glowRenderer = reinterpret_cast<OrrinEngine::MeshRenderer*>(
            ScriptRuntime::Ref<OrrinEngine::Transform>(glowTrans)->GetComponentInChildren(
                ScriptRuntime::TypeObjectOf<OrrinEngine::MeshRenderer>()));
    DailyEventManager* events = DailyEventManager::get_Instance();
    // The subscription below reports later changes only, so the present event is applied by hand.
    // Without a manager, null selects the ordinary coin.
    OnDailyEventChanged(events != nullptr ? events->get_currentEvent() : nullptr);
    if (events == nullptr)
        return;
    auto* handler = DailyEventManager::EventChanged::FromMember<&CoinPickup::OnDailyEventChanged,
                                                                DailyEventManager::EventChanged>(
        reinterpret_cast<System::Object*>(this));
    // Kept because OnDestroy has to hand the same handler back to end the subscription.
    m_DailyEventHandler = reinterpret_cast<System::Object*>(handler);
    events->add_OnEventChanged(handler);
}

void CoinPickup::OnDailyEventChanged(DailyEvent* event)
{
    // The two models are set to opposite states, and either may be missing from the prefab.
    const bool football = event != nullptr && event->get_type() == eDailyEventType::FootballCoinBonus;
    if (OrrinEngine::Object::op_Implicit(coinModel))
        coinModel->SetActive(!football);
    if (OrrinEngine::Object::op_Implicit(footballModel))
        footballModel->SetActive(football);
}

void CoinPickup::CoinOnEnable()
{
    BaseOnEnable();
    ScriptRuntime::Ref<OrrinEngine::Transform> transform(
        OrrinEngine::Object::op_Implicit(coinTransform) ? coinTransform : get_transform().Get());
    const Vector3 position = transform->get_position();
    // The distance from the world origin on the ground plane, height left out, is the coin's phase
    // in SpinAngle: at (3, 1, 4) it is 5, which adds 50 degrees. It is measured only on enabling,
    // so the coin should already be in place by then.
    distance = Vector3(position.x, 0.0f, position.z).get_magnitude();
}

void CoinPickup::OnDestroy()
{
    DailyEventManager* events = DailyEventManager::get_Instance();
    // Without this the manager's event would go on calling a destroyed coin. The manager itself
    // may already be gone, and clearing the handler makes a second call do nothing.
    if (events != nullptr && m_DailyEventHandler != nullptr)
        events->remove_OnEventChanged(reinterpret_cast<DailyEventManager::EventChanged*>(m_DailyEventHandler));
    m_DailyEventHandler = nullptr;
}

void RingPickup::RingAwake()
{
    BaseAwake();
    coins = reinterpret_cast<ScriptRuntime::ArrayOf<CoinPickup*>*>(
        GetComponentsInChildren(ScriptRuntime::TypeObjectOf<CoinPickup>(), true));
    const int32_t count = coins != nullptr ? coins->get_Length() : 0;
    // Three parallel arrays: index i means the same coin in coins, coinTrans and
    // localCoinPositions, and ResetCoinPositions and Update rely on it.
    coinTrans = ScriptRuntime::ArrayOf<OrrinEngine::Transform*>::New(count);
    localCoinPositions = ScriptRuntime::ArrayOf<Vector3>::New(count);
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    for (int32_t i = 0; i < count; ++i)
    {
        // The place is stored in the ring's own space, so it stays valid wherever the ring is put
        // next. The coin's m_Transform is not used, as it is null until the coin's own Awake has
        // run.
        OrrinEngine::Transform* coin = (*coins)[i]->get_transform().Get();
        (*coinTrans)[i] = coin;
        (*localCoinPositions)[i] = self->InverseTransformPoint(coin->get_position());
    }
}

void RingPickup::RingOnEnable()
{
    BaseOnEnable();
    // Undoes what RingOnPickup set, so that a ring placed again can be collected again.
    SetFlag(eBehaviour::IgnoredByPickup, false);
    ResetCoinPositions();
    isPickedUp = false;
}

void RingPickup::ResetCoinPositions()
{
    if (coins == nullptr)
        return;
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    // Brings back coins that flew to the hero and those that were switched off. The position is
    // set before SetActive because a coin enabled by it runs CoinOnEnable, which reads its phase
    // from where it stands.
    for (int32_t i = 0; i < coins->get_Length(); ++i)
    {
        (*coinTrans)[i]->set_position(self->TransformPoint((*localCoinPositions)[i]));
        // The ring is collected first, not its coins.
        (*coins)[i]->SetFlag(eBehaviour::IgnoredByPickup, true);
        (*coins)[i]->get_gameObject()->SetActive(true);
    }
}

void RingPickup::RingOnPickup()
{
    // A ring stays active for its coins; once collected it is out of the hero's reach until it is placed again,
    // or it would be collected again every frame he is inside it.
    SetFlag(eBehaviour::IgnoredByPickup, true);
    // From here Update turns the ring faster and pulls the coins, and clearing their flag below
    // lets each be collected by itself.
    isPickedUp = true;
    if (coins != nullptr)
        for (int32_t i = 0; i < coins->get_Length(); ++i)
            (*coins)[i]->SetFlag(eBehaviour::IgnoredByPickup, false);
}

void RingPickup::Update()
{
    IRunnerView* hero = GetRunnerView();
    if (hero == nullptr || coins == nullptr)
        return;
    const float deltaTime = OrrinEngine::Time::get_deltaTime();
    // With rotateSpeed 90 and the hero at 10 of a maximum of 20, the ring turns 45 degrees a
    // second, and 180 once collected with the default factor of 4.
    const float turn = rotateSpeed * (isPickedUp ? pickedUpRotateFactor : 1.0f);
    // The ring turns with the hero's progress, not with time.
    if (OrrinEngine::Object::op_Implicit(coinRoot) && hero->MaxVelocity() > 0.0f)
        coinRoot->Rotate(Vector3(0.0f, 0.0f, -(turn * hero->DrivingVelocity() * deltaTime) / hero->MaxVelocity()));
    ScriptRuntime::Ref<OrrinEngine::Transform> self(get_transform());
    // The hero as drawn: in a jump or a rocket's flight his body is above the track point he runs at.
    OrrinEngine::Transform* body = hero->BodyTransform();
    const Vector3 heroPosition = OrrinEngine::Object::op_Implicit(body) ? body->get_position() : hero->Position();
    const float d = Vector3::Distance(heroPosition, self->get_position());
    float scale = 1.0f;
    if (scaleCurve != nullptr && scaleTransitionDistance != 0.0f)
    {
        // With maxScaleDistance 10 and scaleTransitionDistance 5, t is 0 up to a distance of 15,
        // 0.5 at 17.5 and 1 from 20 on. The curve is read at 1 - t, so its end is the near size
        // and its start the far one. The check above keeps a zero transition from dividing.
        const float t = OrrinEngine::Mathf::Clamp01((d - (maxScaleDistance + scaleTransitionDistance)) /
                                                    scaleTransitionDistance);
        scale = scaleCurve->Evaluate(1.0f - t);
    }
    const OrrinEngine::Quaternion rotation = self->get_rotation();
    for (int32_t i = 0; i < coins->get_Length(); ++i)
    {
        CoinPickup* coin = (*coins)[i];
        // The transform of the coin object itself, not the CoinPickup field of the same name.
        OrrinEngine::Transform* coinTransform = (*coinTrans)[i];
        coinTransform->set_localScale(Vector3(scale, scale, scale));
        // Coins already switched off are left where they are. Each coin gathers its own speed in
        // Attract.
        if (isPickedUp && coin->get_gameObject()->get_activeSelf())
            coin->Attract(heroPosition, pickupMagnetStrength);
        // Set in world space after coinRoot has turned, so coins below that root circle with it
        // but keep facing as the ring does.
        coinTransform->set_rotation(rotation);
    }
}

void RingPickup::ArrangeChildCoins()
{
    // An authoring tool: the coins are the children it has now.
    RingAwake();
    const int32_t count = coins->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        CoinPickup* coin = (*coins)[i];
        coin->get_gameObject()->set_name(System::String::New("Coin " + std::to_string(i)));
        // The coins share out half a turn of spin phase and a full circle of places. Of 8 coins,
        // number 2 gets a phase of 45 degrees and an angle of 90, which puts it at (1.5, 0, 0).
        // With no coins the loop does not run, so count never divides as zero.
        coin->localRotOffset = float(i) * 180.0f / float(count);
        const float angle = float(i) * 360.0f / float(count) * kRingDegreesToRadians;
        (*coinTrans)[i]->set_localPosition(
            Vector3(1.5f * OrrinEngine::Mathf::Sin(angle), 1.5f * OrrinEngine::Mathf::Cos(angle), 0.0f));
    }
}

}

SCRIPT_DEFINE_CLASS(Game::PickupBase, OrrinEngine::ScriptBehaviour, "", "PickupBase", Game::GetScriptImage)
{
    using Self = Game::PickupBase;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_BehaviourFlags);
    SCRIPT_FIELD(m_Static);
    // From here on the fields are runtime state that Awake, OnEnable and Attract fill in, so they
    // are kept out of the saved data.
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_CoinPickup, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_AttractMagnet, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_AttractDoubleJump, kFieldPublic | kFieldNotSerialized);
    SCRIPT_FIELD(m_InternalStatic, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Velocity, kFieldPrivate | kFieldNotSerialized);
    builder.Virtual<&Self::BaseAwake>("Awake");
    builder.Virtual<&Self::BaseOnEnable>("OnEnable");
    builder.Virtual<&Self::BaseOnDisable>("OnDisable");
    builder.Virtual<&Self::BaseOnPickup>("OnPickup");
    builder.Implements<Game::ILoadPresentMessages>();
    builder.Virtual<&Self::BaseOnWillPresentForLoad>("OnWillPresentForLoad");
    builder.Virtual<&Self::BaseOnDidPresentForLoad>("OnDidPresentForLoad");
    builder.Implements<Game::IValidatable>();
    builder.Virtual<&Self::BaseRunValidation>("RunValidation");
    SCRIPT_METHOD(get_InternalStatic);
    SCRIPT_METHOD(Attract);
}

SCRIPT_DEFINE_CLASS(Game::CoinPickup, Game::PickupBase, "", "CoinPickup", Game::GetScriptImage)
{
    using Self = Game::CoinPickup;
    SCRIPT_FIELD(coinTransform);
    SCRIPT_FIELD(glowTrans);
    SCRIPT_FIELD(coinModel);
    SCRIPT_FIELD(footballModel);
    SCRIPT_FIELD(glowRenderer, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(distance, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_FIELD(localRotOffset);
    SCRIPT_FIELD(m_DailyEventHandler, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    // OnDisable and OnPickup are not overridden, so a coin uses the base bodies for them.
    builder.Override<&Self::CoinAwake>("Awake");
    builder.Override<&Self::CoinOnEnable>("OnEnable");
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnDailyEventChanged);
}

SCRIPT_DEFINE_CLASS(Game::RingPickup, Game::PickupBase, "", "RingPickup", Game::GetScriptImage)
{
    using Self = Game::RingPickup;
    using namespace ScriptRuntime;
    SCRIPT_FIELD(pickupMagnetStrength);
    SCRIPT_FIELD(maxScaleDistance);
    SCRIPT_FIELD(scaleTransitionDistance);
    SCRIPT_FIELD(scaleCurve);
    SCRIPT_FIELD(coinRoot);
    SCRIPT_FIELD(rotateSpeed);
    SCRIPT_FIELD(pickedUpRotateFactor);
    // The arrays are rebuilt by RingAwake from the children found then, so saving them would serve
    // nothing.
    SCRIPT_FIELD(coins, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(coinTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(localCoinPositions, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(isPickedUp, kFieldPrivate | kFieldNotSerialized);
    builder.Override<&Self::RingAwake>("Awake");
    builder.Override<&Self::RingOnEnable>("OnEnable");
    builder.Override<&Self::RingOnPickup>("OnPickup");
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(ResetCoinPositions);
    SCRIPT_METHOD(ArrangeChildCoins);
}
