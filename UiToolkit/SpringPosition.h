#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// Moves its object towards a target on the toolkit's frame-rate independent spring and snaps onto it once the
// remaining distance is a small part of the distance at the start, then tells its listeners and stops.

namespace UiToolkit
{

class UIScrollView;

class SpringPosition : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SpringPosition)
public:
    class OnFinished : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnFinished)
    };

    SpringPosition() {}

    // The object's spring, added when missing, aimed at the position; earlier callbacks are dropped. A running
    // spring keeps the snapping distance of its first target.
    static SpringPosition* Begin(OrrinEngine::GameObject* go, OrrinEngine::Vector3 pos, float strength);

    void Start();
    void Update();
    void NotifyListeners();

    // The spring whose finish notification runs, null at all other times.
    static inline SpringPosition* current = nullptr;

    OrrinEngine::Vector3 target;
    float strength = 10.0f;
    bool worldSpace = false;
    bool ignoreTimeScale = false;
    bool updateScrollView = false;
    OnFinished* onFinished = nullptr;
    OrrinEngine::GameObject* eventReceiver = nullptr;
    System::String* callWhenFinished = nullptr;
    OrrinEngine::Transform* mTrans = nullptr;
    // The squared distance below which it snaps; 0 until the first update after a start.
    float mThreshold = 0.0f;
    UIScrollView* mSv = nullptr;
};

}
