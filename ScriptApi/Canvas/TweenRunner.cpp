/*
 * Small bridge between tweens and the behaviour that hosts their coroutines: it checks the host,
 * starts and stops routines and supplies the frame time. IsActive, Start and Stop use the host
 * unchecked, so IsConfigured should pass first.
 */
#include "ScriptApi/Canvas/TweenRunner.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Services/Time.h"

namespace OrrinEngine::UI::CoroutineTween::TweenHost
{
bool IsConfigured(ScriptBehaviour* host)
{
    if (host && OrrinEngine::Object::op_Implicit(host))
        return true;
    Debug::LogWarning(System::String::New("Coroutine container not configured... did you forget to call Init?"));
    return false;
}

bool IsActive(ScriptBehaviour* host)
{
    return host->get_gameObject()->get_activeInHierarchy();
}

// The routine arrives as a plain object and is cast without a check, so it must really be an
// enumerator.
void Stop(ScriptBehaviour* host, System::Object* routine)
{
    host->StopCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(routine));
}

void Start(ScriptBehaviour* host, System::Object* routine)
{
    host->StartCoroutine(reinterpret_cast<System::Collections::IEnumerator*>(routine));
}

float FrameTime(bool ignoreTimeScale)
{
    return ignoreTimeScale ? Time::get_unscaledDeltaTime() : Time::get_deltaTime();
}
} // namespace OrrinEngine::UI::CoroutineTween::TweenHost
