#pragma once

#include "Platform/ScriptRuntime/ClassOf.h"
#include "ScriptApi/Core/Behaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}
namespace UiToolkit
{
class UISprite;
}

// The sparkle on a highlighted button: one sparkle at a time fades in, spins and grows, and fades out, with a
// random rest between; switched on, it pulses and the button under it takes no clicks.

namespace Game
{

#define GRUM_ENUM_RazzleDazzleEState(ENTRY) \
    ENTRY(kWait, 0) \
    ENTRY(kFadeIn, 1) \
    ENTRY(kFadeOut, 2) \
    ENTRY(Count, 3)
enum class RazzleDazzleEState : int32_t
{
    GRUM_ENUM_RazzleDazzleEState(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(RazzleDazzleEState);

class RazzleDazzle : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(RazzleDazzle)
public:
    using EState = RazzleDazzleEState;

    RazzleDazzle() {}

    void SetActive(bool active);
    void ResetRazzleDazzle();
    void OnStart() { ResetRazzleDazzle(); }
    void OnEnable();
    void Update();
    void SetState(EState state);

    System::Collections::Generic::List<UiToolkit::UISprite*>* m_sparkles = nullptr;
    float minTime = 2.0f;
    float maxTime = 5.0f;
    EState _state = EState::kWait;
    float _stateTimeRemain = 0.0f;
    UiToolkit::UISprite* _currentSparkle = nullptr;
};
}
