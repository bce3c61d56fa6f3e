/*
 * Watches the number of ad providers from frame to frame and calls KQAdverts::VorrelUpdate when it
 * changes.
 */
#include "Game/MetaGame/AdvertsDebugHost.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/KQAdverts.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"

namespace Game
{

void AdvertsDebugHost::Update()
{
    KQAdverts* adverts = KQAdverts::get_Instance();
    if (!OrrinEngine::Object::op_Implicit(adverts) || !adverts->_adPlugins)
        return;
    const int32_t providers = adverts->_adPlugins->get_Count();
    // Only the count is compared, and it starts at 0: an empty list triggers nothing, and a step
    // from 2 to 3 providers triggers one call, not one per frame.
    if (providers == m_ProvidersShown)
        return;
    m_ProvidersShown = providers;
    adverts->VorrelUpdate();
}

}

SCRIPT_DEFINE_CLASS(Game::AdvertsDebugHost, OrrinEngine::ScriptBehaviour, "", "AdvertsDebugHost", Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_FIELD(m_ProvidersShown, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized);
    SCRIPT_METHOD(Update);
}
