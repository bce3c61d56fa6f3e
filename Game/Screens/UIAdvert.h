#pragma once

#include "Platform/ScriptRuntime/Enumerator.h"
#include "ScriptApi/Core/Behaviour.h"

// The ad screen's component: the ad networks answer elsewhere, so its handlers do nothing.

namespace Game
{

class UIAdvert : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(UIAdvert)
public:
    UIAdvert() {}

    void Start() {}
    void Ignore() {}
    // Each waits 6 seconds and ends; nothing starts them.
    ScriptRuntime::Enumerator AutoHideFlurry();
    ScriptRuntime::Enumerator AutoRefreshTapjoy();
};

}
