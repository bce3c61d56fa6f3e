#pragma once

#include "ScriptApi/Core/Behaviour.h"

// Puts the ad mediation's providers on the developer overlay for developer builds: one entry per provider, which
// shows whether it is switched on and what it has ready, and switches it. The providers come in once the network
// start-up has run, so the entries are made whenever their number changes.

namespace Game
{

class AdvertsDebugHost : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(AdvertsDebugHost)
public:
    AdvertsDebugHost() {}

    void Update();

    int32_t m_ProvidersShown = 0;
};

}
