#pragma once

#include "Game/RunFlow/GrumStates.h"

namespace System
{
class String;
}

// The hero's clips by set and move, as his animation manager holds them: "{set}_{move}", RailOnFoot and SpringBoots
// falling back to the OnFoot clip they lack. Made for each call from his manager and current set, so a change of
// set is seen at once.

namespace Game
{

class AnimationManager;

struct GrumClips
{
    AnimationManager* manager = nullptr;
    eAnimationPrefix prefix = eAnimationPrefix::OnFoot;

    System::String* Name(System::String* move) const;
    // Nothing without an animation manager, false and 0 for the reads.
    void Play(System::String* move) const;
    // Cross-faded behind what plays; at once when nothing does.
    void PlayQueued(System::String* move) const;
    void PlayInstant(System::String* move) const;
    bool IsPlaying(System::String* move) const;
    bool IsTypePlaying(System::String* move) const;
    // The clip's length in seconds.
    float Length(System::String* move) const;
    // A bare move name, at once or cross-faded.
    void Play(const char* move, bool instant) const;
    bool IsTypePlaying(const char* move) const;
};

}
