#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

// A trigger of a track piece: when the hero passes through it, the zone effects move to its zone's look (or to
// its own settings when it names no zone).

namespace Game
{

class TransitionData;
class TransitionList;

class RenderTransition : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RenderTransition)
public:
    RenderTransition();

    // Called by the hero controller when the hero enters the trigger.
    void InternalRenderTrigger();
    // A ray along the trigger's forward direction, as long as the blend.
    void OnDrawGizmos();

    TransitionData* m_TransitionData = nullptr;
    System::String* m_ZoneName = nullptr;
    // Used when the zone name is empty.
    TransitionList* m_Settings = nullptr;
};

}
