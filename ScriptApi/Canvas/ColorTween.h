#pragma once

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"

namespace System
{
template <class... A>
class Action;
}

// The colour cross-fade of graphics: a value tween from a start to a target colour, in all channels, the colour
// channels alone or the alpha alone, told to its listeners at every step.

namespace OrrinEngine::UI::CoroutineTween
{
// What a tween runner drives; value types implement it and the runner calls them directly.
struct ITweenValue
{
    SCRIPT_INTERFACE(ITweenValue)
    void TweenValue(float floatPercentage);
    bool get_ignoreTimeScale();
    float get_duration();
    bool ValidTarget();
};

#define ORRIN_ENUM_ColorTweenMode(ENTRY) ENTRY(All, 0) ENTRY(RGB, 1) ENTRY(Alpha, 2)
enum class ColorTweenMode : int32_t
{
    ORRIN_ENUM_ColorTweenMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ColorTweenMode);

// The listeners of a colour tween.
class ColorTweenCallback : public System::Object
{
    SCRIPT_CLASS(ColorTweenCallback)
public:
    ColorTweenCallback() {}

    void AddListener(System::Action<Color>* call);
    void Invoke(Color value);

    System::Action<Color>* m_Calls = nullptr;
};

struct ColorTween
{
    ColorTweenCallback* m_Target = nullptr;
    Color m_StartColor;
    Color m_TargetColor;
    ColorTweenMode m_TweenMode = ColorTweenMode::All;
    float m_Duration = 0;
    bool m_IgnoreTimeScale = false;

    Color get_startColor() const { return m_StartColor; }
    void set_startColor(Color value) { m_StartColor = value; }
    Color get_targetColor() const { return m_TargetColor; }
    void set_targetColor(Color value) { m_TargetColor = value; }
    ColorTweenMode get_tweenMode() const { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float get_duration() const { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    float GetDuration() const { return m_Duration; }
    bool GetIgnoreTimescale() const { return m_IgnoreTimeScale; }

    // The colour at p (clamped to [0, 1]), with the channels the mode leaves alone kept at the start colour.
    void TweenValue(float floatPercentage);
    void AddOnChangedCallback(System::Action<Color>* callback);
    bool ValidTarget() const { return m_Target != nullptr; }
};
SCRIPT_STRUCT(ColorTween);
} // namespace OrrinEngine::UI::CoroutineTween
