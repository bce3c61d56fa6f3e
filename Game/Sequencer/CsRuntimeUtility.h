#pragma once

#include <cstdint>

namespace System
{
class String;
class Type;
}
namespace OrrinEngine
{
class Transform;
}

// Queries over a sequence tree, and whether a sequence can be played, paused, skipped or stopped.

namespace RevuRizad
{

class CsSequencer;
class CsTimelineContainer;
class CsTimelineObserver;
class CsRecordSequence;

class CsRuntimeUtility
{
public:
    static bool IsObserverTimeline(OrrinEngine::Transform* transform);
    static bool IsTimelineContainer(OrrinEngine::Transform* transform);
    static bool IsTimeline(OrrinEngine::Transform* transform);
    static bool IsEventTimeline(OrrinEngine::Transform* transform);
    static bool IsPropertyTimeline(OrrinEngine::Transform* transform);
    static bool IsEvent(OrrinEngine::Transform* transform);
    static bool IsObserverContainer(OrrinEngine::Transform* transform);
    static bool HasObserverTimeline(OrrinEngine::Transform* transform);
    static bool HasPropertyTimeline(OrrinEngine::Transform* transform);
    static int32_t GetNumberOfTimelinesOfType(System::Type* type, CsTimelineContainer* timelineContainer);
    static bool HasTimelineContainerWithAffectedObject(CsSequencer* sequence, OrrinEngine::Transform* affectedObject);
    static bool CanPlaySequence(CsSequencer* sequence);
    static bool CanPauseSequence(CsSequencer* sequence);
    static bool CanSkipSequence(CsSequencer* sequence);
    static bool CanStopSequence(CsSequencer* sequence);
    static System::String* ConvertToSerializableName(System::String* value);
    static CsTimelineObserver* CreateAndAttachObserver(CsSequencer* sequence);
    // The earliest key time of any property curve after the sequence's running time, else its duration.
    static float FindNextKeyframeTime(CsSequencer* sequence);
    // The latest key time of any property curve before the running time, else 0.
    static float FindPrevKeyframeTime(CsSequencer* sequence);

    // The scene's recorder, or a new "Recording Object" carrying one.
    static CsRecordSequence* GetOrSpawnRecorder();
    static void StartRecordingSequence(CsSequencer* sequence, System::String* capturePath, int32_t captureFramerate,
                                       int32_t upScaleAmount);
    // Destroys the recorder's object at once.
    static void StopRecordingSequence();
};

}
