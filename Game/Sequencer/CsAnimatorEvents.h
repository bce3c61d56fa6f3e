#pragma once

#include "Game/Sequencer/CsEventBase.h"

#include <cstdint>

// Events that set values on the affected object's state-machine animator. The build has no such animator yet:
// the events keep their authored values and say once that they do nothing.

namespace RevuRizad
{

#define GRUM_CS_ANIMATOR_EVENT(Name)                                                                                   \
    class Name : public CsEventBase                                                                                    \
    {                                                                                                                  \
        SCRIPT_CLASS(Name)                                                                                             \
    public:                                                                                                            \
        Name() {}                                                                                                      \
        void FireEvent();                                                                                              \
        void ProcessEvent(float runningTime);                                                                          \
        void UndoEvent() {}                                                                                            \
        void StopEvent() { UndoEvent(); }                                                                              \
        GRUM_CS_ANIMATOR_FIELDS_##Name                                                                                 \
    };

#define GRUM_CS_ANIMATOR_FIELDS_CsSetAnimatorBool                                                                      \
    System::String* valueName = nullptr;                                                                               \
    bool Value = true;                                                                                                 \
    bool prevValue = false;                                                                                            \
    int32_t hash = 0;
#define GRUM_CS_ANIMATOR_FIELDS_CsSetAnimatorFloat                                                                     \
    System::String* valueName = nullptr;                                                                               \
    float Value = 0.0f;                                                                                                \
    float prevValue = 0.0f;                                                                                            \
    int32_t hash = 0;
#define GRUM_CS_ANIMATOR_FIELDS_CsSetAnimatorInteger                                                                   \
    System::String* valueName = nullptr;                                                                               \
    int32_t Value = 0;                                                                                                 \
    int32_t prevValue = 0;                                                                                             \
    int32_t hash = 0;
#define GRUM_CS_ANIMATOR_FIELDS_CsSetAnimatorLayerWeight                                                               \
    float layerWeight = 1.0f;                                                                                          \
    int32_t layerIndex = -1;                                                                                           \
    float prevLayerWeight = 0.0f;
#define GRUM_CS_ANIMATOR_FIELDS_CsSetAnimatorPlaybackSpeed                                                             \
    float playbackSpeed = 1.0f;                                                                                        \
    float prevPlaybackSpeed = 0.0f;
#define GRUM_CS_ANIMATOR_FIELDS_CsToggleAnimatorApplyRootMotion                                                        \
    bool applyRootMotion = true;                                                                                       \
    bool prevApplyRootMotion = false;
#define GRUM_CS_ANIMATOR_FIELDS_CsToggleAnimatorStabalizeFeet                                                          \
    bool stabalizeFeet = true;                                                                                         \
    bool prevStabalizeFeet = false;

GRUM_CS_ANIMATOR_EVENT(CsSetAnimatorBool)
GRUM_CS_ANIMATOR_EVENT(CsSetAnimatorFloat)
GRUM_CS_ANIMATOR_EVENT(CsSetAnimatorInteger)
GRUM_CS_ANIMATOR_EVENT(CsSetAnimatorLayerWeight)
GRUM_CS_ANIMATOR_EVENT(CsSetAnimatorPlaybackSpeed)
GRUM_CS_ANIMATOR_EVENT(CsToggleAnimatorApplyRootMotion)
GRUM_CS_ANIMATOR_EVENT(CsToggleAnimatorStabalizeFeet)

// Says once that the animator is missing.
void CsAnimatorMissing();

} // namespace RevuRizad
