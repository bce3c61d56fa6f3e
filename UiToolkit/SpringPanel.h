#pragma once

#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Vector3.h"

namespace OrrinEngine
{
class GameObject;
class Transform;
}

// Glides a clipped panel's object to a target local position on the toolkit's spring, shifting the clip offset
// against it so the window stays put. It runs on unscaled time, so it keeps moving while the game is paused.

namespace UiToolkit
{

class UIPanel;
class UIScrollView;

class SpringPanel : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(SpringPanel)
public:
    class OnFinished : public ScriptRuntime::DelegateOf<void()>
    {
        SCRIPT_CLASS(OnFinished)
    };

    SpringPanel() {}

    // The object's spring panel, added when missing, aimed at the position; an earlier callback is cleared.
    static SpringPanel* Begin(OrrinEngine::GameObject* go, OrrinEngine::Vector3 pos, float strength);

    void Start();
    void Update() { AdvanceTowardsPosition(); }
    // Virtual: one frame of the motion.
    void AdvanceTowardsPosition();
    void BaseAdvanceTowardsPosition();

    // The spring panel whose onFinished runs, null at all other times.
    static inline SpringPanel* current = nullptr;

    OrrinEngine::Vector3 target;
    float strength = 10.0f;
    OnFinished* onFinished = nullptr;
    UIPanel* mPanel = nullptr;
    ScriptRuntime::Ref<OrrinEngine::Transform> mTrans;
    UIScrollView* mDrag = nullptr;
};

}
