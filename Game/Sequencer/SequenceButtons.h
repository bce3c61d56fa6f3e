#pragma once

#include "ScriptApi/Core/Behaviour.h"

namespace RevuRizad
{
class CsSequencer;
}

// Canvas buttons that play, pause, skip or stop a sequence, each optionally kept interactable only while its
// action makes sense, and a slider that follows a sequence's running time and moves it.

namespace RevuRizad
{

class PlaySequenceButton : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PlaySequenceButton)
public:
    PlaySequenceButton() {}
    void Start();
    void PlaySequence();
    // Interactable while the sequence can play; says which in the log.
    void RunningTimeUpdated(CsSequencer* sequence);

    CsSequencer* sequenceToPlay = nullptr;
    bool manageInteractiveState = true;
};

class PauseSequenceButton : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(PauseSequenceButton)
public:
    PauseSequenceButton() {}
    void Start();
    void PauseSequence();

    CsSequencer* sequenceToPause = nullptr;
    bool manageInteractiveState = true;
};

class SkipSequenceButton : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SkipSequenceButton)
public:
    SkipSequenceButton() {}
    void Start();
    void SkipSequence();

    CsSequencer* sequenceToSkip = nullptr;
    bool manageInteractiveState = true;
};

class StopSequenceButton : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(StopSequenceButton)
public:
    StopSequenceButton() {}
    void Start();
    void StopSequence();

    CsSequencer* sequenceToStop = nullptr;
    bool manageInteractiveState = true;
};

class SequencePreviewer : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SequencePreviewer)
public:
    SequencePreviewer() {}
    void Start();
    // The slider shows the running time as a fraction of the duration.
    void Update();
    void SetRunningTime(float runningTime);

    CsSequencer* sequenceToPreview = nullptr;
};

} // namespace RevuRizad
