/*
 * Four independent behaviours that animate front-end decoration. Each looks up its transform or
 * particle systems once when it starts and then works from those cached references, skipping any
 * that are no longer alive. The rotation reacts to drag events, while the other three recompute
 * their state every frame. Rotation and particles use unscaled time, so they keep moving when the
 * time scale is zero; the drifting cloud uses scaled time and stops with it.
 */
#include "Game/Screens/ShowroomDecorations.h"

#include "Game/GameImage.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Quaternion.h"
#include "ScriptApi/Particles/ParticleSystem.h"
#include "ScriptApi/Services/Input.h"
#include "ScriptApi/Services/Random.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"

#include <cmath>

namespace Game
{

using ScriptRuntime::Ref;

void UIRotation::Awake()
{
    // A target assigned in the scene is kept; otherwise the widget turns itself.
    if (!ObjectAlive(m_Transform))
        m_Transform = get_transform().Get();
    // Scales the turn with screen width: 1000 pixels give 100. It is read once, so a later change
    // of resolution does not alter it.
    m_ScreedDelta = float(OrrinEngine::Screen::get_width()) * 0.1f;
}

void UIRotation::OnDrag(OrrinEngine::Vector2)
{
    if (!ObjectAlive(m_Transform))
        return;
    Ref<OrrinEngine::Transform> target = m_Transform;
    // The angles are read back from the target on each drag, so a rotation set elsewhere is
    // continued rather than overwritten.
    m_Rot = target->get_localRotation().get_eulerAngles();
    // With a factor of 100, a frame of 0.02 s and an axis value of 0.5, turn is -1, so an m_Speed
    // of (0, 30, 0) takes 30 degrees off y. The minus sign makes the turn run against the mouse
    // axis.
    const float turn = m_ScreedDelta * OrrinEngine::Time::get_unscaledDeltaTime() *
                       -OrrinEngine::Input::GetAxis(ScriptRuntime::Literal<"Mouse X">());
    m_Rot = m_Rot + m_Speed * turn;
    target->set_localRotation(OrrinEngine::Quaternion::Euler(m_Rot));
}

void UICloudDrifter::Start()
{
    n_Transform = get_transform().Get();
    m_Position = n_Transform->get_localPosition();
    // Replaces both the field's default and any serialised value, so clouds differ in pace.
    m_Speed = float(OrrinEngine::Random::Range(25, 50));
    // Only the lowest bit of the random number is used, giving an even or odd choice of starting
    // direction.
    m_Direction = (OrrinEngine::Random::Range(0, 1086083) & 1) != 0;
    // Integer division comes first, so a width of 1081 gives 540. The bound applies on both sides
    // of the parent's origin.
    m_MaxX = float(OrrinEngine::Screen::get_width() / 2);
}

void UICloudDrifter::Update()
{
    if (!ObjectAlive(n_Transform))
        return;
    const float step = m_Speed * OrrinEngine::Time::get_deltaTime();
    // The turn comes after the step, so the cloud may stand one step past the bound for a frame.
    if (m_Direction)
    {
        // The position is accumulated in the field and not read back from the transform, so a move
        // made by other code is lost on the next frame.
        m_Position.x += step;
        if (m_Position.x > m_MaxX)
            m_Direction = false;
    }
    else
    {
        m_Position.x -= step;
        if (m_Position.x < -m_MaxX)
            m_Direction = true;
    }
    n_Transform->set_localPosition(m_Position);
}

void UICloudScroller::Start()
{
    m_Transform = get_transform().Get();
    m_Pos = m_Transform->get_localPosition();
}

void UICloudScroller::Update()
{
    if (!ObjectAlive(m_Transform) || !ObjectAlive(m_ScrollView))
        return;
    // Derived afresh from the scroll position, so no error builds up. With speed 2 and loop 1280,
    // a scroll of 700 gives 1400, which wraps to 120; fmod keeps the sign, so -700 gives -120.
    // m_LoopOffset must not be zero, as fmod would then return NaN.
    m_Pos.y = std::fmod(m_Speed * m_ScrollView->get_localPosition().y, m_LoopOffset);
    m_Transform->set_localPosition(m_Pos);
}

void UnscaledTimeParticles::Awake()
{
    // Gathered once, so systems added beneath this object later are not advanced.
    systems = reinterpret_cast<ScriptRuntime::ArrayOf<OrrinEngine::ParticleSystem*>*>(
        get_gameObject()->GetComponentsInChildren(ScriptRuntime::TypeObjectOf<OrrinEngine::ParticleSystem>(), true));
}

void UnscaledTimeParticles::Update()
{
    // At speed 2 a frame of 0.016 s advances the effects by 0.032 s.
    const float t = OrrinEngine::Time::get_unscaledDeltaTime() * speed;
    for (int32_t i = 0; systems && i < systems->get_Length(); ++i)
        if (OrrinEngine::ParticleSystem* system = (*systems)[i]; ObjectAlive(system))
            system->Simulate(t, true, false);
}

}

SCRIPT_DEFINE_CLASS(Game::UIRotation, OrrinEngine::ScriptBehaviour, "", "UIRotation", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_Transform);
    SCRIPT_FIELD(m_Rot);
    SCRIPT_FIELD(m_ScreedDelta, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDrag);
}

SCRIPT_DEFINE_CLASS(Game::UICloudDrifter, OrrinEngine::ScriptBehaviour, "", "UICloudDrifter", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(n_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Direction, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Position, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_MaxX, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::UICloudScroller, OrrinEngine::ScriptBehaviour, "", "UICloudScroller", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(m_ScrollView);
    SCRIPT_FIELD(m_Speed);
    SCRIPT_FIELD(m_LoopOffset);
    // Start takes this from the transform; x and z then stay as found there while Update rewrites
    // y.
    SCRIPT_FIELD(m_Pos, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(m_Transform, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}

SCRIPT_DEFINE_CLASS(Game::UnscaledTimeParticles, OrrinEngine::ScriptBehaviour, "", "UnscaledTimeParticles", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(systems, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
