#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "ScriptApi/Animation/Animation.h"

// A cutscene event that plays one of the hero's animations by name: the clip comes from his animation manager
// when the event fires, so a timeline names the move and not the character's clip.

namespace Game
{

class CsCharacterPlayAnimEvent : public RevuRizad::CsEventBase
{
    SCRIPT_CLASS(CsCharacterPlayAnimEvent)
public:
    CsCharacterPlayAnimEvent() {}

    void FireEvent();
    // Scrubbing: the pose is sampled at the timeline's position exactly.
    void ProcessEvent(float runningTime);
    void StopEvent();
    // Unless it loops, the event lasts as long as its clip plays.
    void Update();

    System::String* animationName = nullptr;
    OrrinEngine::WrapMode wrapMode = OrrinEngine::WrapMode::Default;
    float playbackSpeed = 1.0f;
    OrrinEngine::AnimationClip* animationClip = nullptr;
};

}
