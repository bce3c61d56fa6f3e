/*
 * Passes a track trigger's authored blend to the effects manager, and draws that blend's length as
 * a gizmo for whoever places the trigger. It keeps no state between calls.
 */
#include "Game/RunFlow/RenderTransition.h"

#include "Game/GameImage.h"
#include "Game/RunFlow/EffectsManager.h"
#include "Game/Shared/TransitionList.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Maths/Gizmos.h"
#include "ScriptApi/Transform/Transform.h"

namespace Game
{

using ScriptRuntime::Ref;

RenderTransition::RenderTransition() : m_ZoneName(ScriptRuntime::Literal<"">())
{
}

void RenderTransition::InternalRenderTrigger()
{
    Ref<EffectsManager> effects(EffectsManager::get_Instance());
    // A zone name takes precedence: when one is set, m_Settings is ignored even if it is filled
    // in. Both calls pass the same transition data.
    if (!System::String::IsNullOrEmpty(m_ZoneName))
        effects->DoEffect(m_ZoneName, m_TransitionData, true);
    else
        effects->DoEffect(m_Settings, m_TransitionData, true);
}

void RenderTransition::OnDrawGizmos()
{
    Ref<OrrinEngine::Transform> transform = get_transform();
    // The forward vector has length 1, so a lengthMeters of 20 draws a ray 20 units long.
    // m_TransitionData must be assigned for this.
    OrrinEngine::Gizmos::DrawRay(transform->get_position(),
                                 transform->get_forward() * Ref<TransitionData>(m_TransitionData)->lengthMeters);
}

}

SCRIPT_DEFINE_CLASS(Game::RenderTransition, OrrinEngine::ScriptBehaviour, "", "RenderTransition", Game::GetScriptImage)
{
    SCRIPT_FIELD(m_TransitionData);
    SCRIPT_FIELD(m_ZoneName);
    SCRIPT_FIELD(m_Settings);
    SCRIPT_METHOD(InternalRenderTrigger);
    SCRIPT_METHOD(OnDrawGizmos);
}
