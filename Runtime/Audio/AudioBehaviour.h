#pragma once

#include "Runtime/Core/Behaviour.h"

// The base of the audio components. Their Update and FixedUpdate are called by the audio manager, not by the
// behaviour managers of the frame loop.
class AudioBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(AudioBehaviour, Behaviour, 180)

    AudioBehaviour(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}
};
