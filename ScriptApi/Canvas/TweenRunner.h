#pragma once

#include <algorithm>

#include "Platform/ScriptRuntime/Enumerator.h"
#include "Platform/ScriptRuntime/GenericClass.h"
#include "ScriptApi/OrrinEngineImage.h"

// OrrinEngine.UI.CoroutineTween.TweenRunner`1: plays one tween at a time as a coroutine of its host behaviour;
// starting another stops the running one first, so a value is never driven by two tweens.

namespace OrrinEngine
{
class ScriptBehaviour;
}

namespace OrrinEngine::UI::CoroutineTween
{
namespace TweenHost
{
// Warns and answers false when the host is missing or destroyed.
bool IsConfigured(ScriptBehaviour* host);
bool IsActive(ScriptBehaviour* host);
void Stop(ScriptBehaviour* host, System::Object* routine);
void Start(ScriptBehaviour* host, System::Object* routine);
// The frame's time step, unscaled when the tween ignores the time scale.
float FrameTime(bool ignoreTimeScale);
} // namespace TweenHost

template <class T>
class TweenRunner : public System::Object
{
    SCRIPT_GENERIC_CLASS(TweenRunner, "OrrinEngine.UI.CoroutineTween", "TweenRunner", OrrinEngine::GetScriptImage,
                         System::Object)
public:
    TweenRunner() {}

    void Init(ScriptBehaviour* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }

    void StartTween(T info)
    {
        if (!TweenHost::IsConfigured(m_CoroutineContainer))
            return;
        if (m_Tween)
        {
            TweenHost::Stop(m_CoroutineContainer, m_Tween);
            m_Tween = nullptr;
        }
        if (!TweenHost::IsActive(m_CoroutineContainer))
        {
            info.TweenValue(1.0f);
            return;
        }
        m_Tween = Start(info);
        TweenHost::Start(m_CoroutineContainer, m_Tween);
    }

    static void DefineScriptClass(ScriptRuntime::ClassBuilder<TweenRunner>& builder)
    {
        using namespace ScriptRuntime;
        builder.template Field<&TweenRunner::m_CoroutineContainer>("m_CoroutineContainer", kFieldFamily);
        builder.template Field<&TweenRunner::m_Tween>("m_Tween", kFieldFamily);
        builder.template Method<&TweenRunner::Init>("Init");
        builder.template Method<&TweenRunner::StartTween>("StartTween");
    }

    ScriptBehaviour* m_CoroutineContainer = nullptr;
    System::Object* m_Tween = nullptr;

private:
    // The frame lives in collector memory, so the tween's references stay seen while it runs.
    static ScriptRuntime::Enumerator Start(T tweenInfo)
    {
        if (!tweenInfo.ValidTarget())
            co_return;
        float elapsedTime = 0.0f;
        while (elapsedTime < tweenInfo.get_duration())
        {
            elapsedTime += TweenHost::FrameTime(tweenInfo.get_ignoreTimeScale());
            const float percentage = std::clamp(elapsedTime / tweenInfo.get_duration(), 0.0f, 1.0f);
            tweenInfo.TweenValue(percentage);
            co_yield nullptr;
        }
        tweenInfo.TweenValue(1.0f);
    }
};
} // namespace OrrinEngine::UI::CoroutineTween
