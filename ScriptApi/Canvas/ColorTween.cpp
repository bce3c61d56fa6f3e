/*
 * Interpolates a colour and hands each step to a list of listeners. AddOnChangedCallback creates
 * that list when first called; until then ValidTarget is false and TweenValue does nothing. A
 * runner reaches the tween through ITweenValue, whose methods dispatch by script name, or directly
 * on the struct. The tween itself keeps no elapsed time: the caller supplies the fraction.
 */
#include "ScriptApi/Canvas/ColorTween.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Delegate.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace OrrinEngine::UI::CoroutineTween
{
// The four interface methods look up their implementation by name and argument count, so these
// strings must agree with the registration below.
void ITweenValue::TweenValue(float floatPercentage)
{
    SCRIPT_INTERFACE_CALL(void, "TweenValue", 1, floatPercentage);
}
bool ITweenValue::get_ignoreTimeScale()
{
    SCRIPT_INTERFACE_CALL(bool, "get_ignoreTimeScale", 0);
}
float ITweenValue::get_duration()
{
    SCRIPT_INTERFACE_CALL(float, "get_duration", 0);
}
bool ITweenValue::ValidTarget()
{
    SCRIPT_INTERFACE_CALL(bool, "ValidTarget", 0);
}

// Delegates are immutable, so Combine returns a new one that has to be stored back. With no
// listener yet it returns the added one; the cast is needed because it returns the base type.
void ColorTweenCallback::AddListener(System::Action<Color>* call)
{
    m_Calls = static_cast<System::Action<Color>*>(System::Delegate::Combine(m_Calls, call));
}

void ColorTweenCallback::Invoke(Color value)
{
    // m_Calls is null until a listener is added.
    if (m_Calls)
        m_Calls->Invoke(value);
}

// Takes a fraction of the way, not a time. For white at alpha 1 fading to black at alpha 0, a
// fraction of 0.5 gives 0.5 in all four channels in mode All, (0.5, 0.5, 0.5, 1) in RGB and (1, 1,
// 1, 0.5) in Alpha.
void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    Color c = Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    // All four channels were interpolated above; the mode then puts back the start values of those
    // it must not change.
    if (m_TweenMode == ColorTweenMode::RGB)
        c.a = m_StartColor.a;
    else if (m_TweenMode == ColorTweenMode::Alpha)
        c = Color(m_StartColor.r, m_StartColor.g, m_StartColor.b, c.a);
    m_Target->Invoke(c);
}

void ColorTween::AddOnChangedCallback(System::Action<Color>* callback)
{
    // The list is a separate heap object, so copies of the struct made after this point share
    // their listeners.
    if (!m_Target)
        m_Target = ScriptRuntime::New<ColorTweenCallback>();
    m_Target->AddListener(callback);
}
} // namespace OrrinEngine::UI::CoroutineTween

SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::CoroutineTween::ITweenValue, "OrrinEngine.UI.CoroutineTween", "ITweenValue",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void(float)>("TweenValue");
    builder.AbstractMethod<bool()>("get_ignoreTimeScale");
    builder.AbstractMethod<float()>("get_duration");
    builder.AbstractMethod<bool()>("ValidTarget");
}

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI::CoroutineTween, ColorTweenMode, "OrrinEngine.UI.CoroutineTween",
                         "ColorTween/ColorTweenMode", OrrinEngine::GetScriptImage, ORRIN_ENUM_ColorTweenMode)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::CoroutineTween::ColorTweenCallback, System::Object,
                    "OrrinEngine.UI.CoroutineTween", "ColorTween/ColorTweenCallback", OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::CoroutineTween::ColorTweenCallback;
    builder.Field<&ColorTweenCallback::m_Calls>("m_Calls", ScriptRuntime::kFieldPrivate);
    builder.Method<&ColorTweenCallback::AddListener>("AddListener");
    builder.Method<&ColorTweenCallback::Invoke>("Invoke");
}

SCRIPT_DEFINE_STRUCT(OrrinEngine::UI::CoroutineTween, ColorTween, "OrrinEngine.UI.CoroutineTween", "ColorTween",
                     OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::CoroutineTween::ColorTween;
    using namespace ScriptRuntime;
    // The C++ struct does not derive from ITweenValue; this line and the method names registered
    // below are what make it one for scripts.
    builder.Implements<OrrinEngine::UI::CoroutineTween::ITweenValue>();
    builder.Field<&ColorTween::m_Target>("m_Target", kFieldPrivate);
    builder.Field<&ColorTween::m_StartColor>("m_StartColor", kFieldPrivate);
    builder.Field<&ColorTween::m_TargetColor>("m_TargetColor", kFieldPrivate);
    builder.Field<&ColorTween::m_TweenMode>("m_TweenMode", kFieldPrivate);
    builder.Field<&ColorTween::m_Duration>("m_Duration", kFieldPrivate);
    builder.Field<&ColorTween::m_IgnoreTimeScale>("m_IgnoreTimeScale", kFieldPrivate);
    builder.Method<&ColorTween::get_startColor>("get_startColor");
    builder.Method<&ColorTween::set_startColor>("set_startColor");
    builder.Method<&ColorTween::get_targetColor>("get_targetColor");
    builder.Method<&ColorTween::set_targetColor>("set_targetColor");
    builder.Method<&ColorTween::get_tweenMode>("get_tweenMode");
    builder.Method<&ColorTween::set_tweenMode>("set_tweenMode");
    builder.Method<&ColorTween::get_duration>("get_duration");
    builder.Method<&ColorTween::set_duration>("set_duration");
    builder.Method<&ColorTween::get_ignoreTimeScale>("get_ignoreTimeScale");
    builder.Method<&ColorTween::set_ignoreTimeScale>("set_ignoreTimeScale");
    // Two script names lead to each of these fields: GetDuration returns the same value as
    // get_duration, and GetIgnoreTimescale the same as get_ignoreTimeScale.
    builder.Method<&ColorTween::GetDuration>("GetDuration");
    builder.Method<&ColorTween::GetIgnoreTimescale>("GetIgnoreTimescale");
    builder.Method<&ColorTween::TweenValue>("TweenValue");
    builder.Method<&ColorTween::AddOnChangedCallback>("AddOnChangedCallback");
    builder.Method<&ColorTween::ValidTarget>("ValidTarget");
}
