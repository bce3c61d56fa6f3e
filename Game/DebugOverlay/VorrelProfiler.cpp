#include "Game/DebugOverlay/VorrelPrivate.h"

#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"
#include "ScriptApi/Services/Time.h"

// The profiler page: the last 128 frame times and the times from the late update to the GUI events, as bars
// scaled by the largest sample of the drawing before.

namespace Game
{

using OrrinEngine::GUILayout;
using ScriptRuntime::Literal;
using System::String;

namespace
{
constexpr int32_t kProfilerSamples = 128;
// Below the graph: the title bar, the tab bar, the toggle and the label.
constexpr float kProfilerChrome = 130;

// The bar scale that makes the largest sample fill the graph; no height at all while every sample is 0.
float ProfilerScale(float height, float max)
{
    return max > 0 ? height * (1 / max) : 0;
}

System::Object* ProfilerNumber(float value, const char* format)
{
    return reinterpret_cast<System::Object*>(ScriptRuntime::NumberToString(value, String::New(format)));
}
}

void Vorrel::Profiler_Init()
{
    // The samples survive switching the recording off and on.
    if (m_ProfilerFrames)
        return;
    m_ProfilerFrames = ScriptRuntime::ArrayOf<float>::New(kProfilerSamples);
    m_ProfilerRenderFrames = ScriptRuntime::ArrayOf<float>::New(kProfilerSamples);
}

void Vorrel::Init_Profiler()
{
    Profiler_Init();
    OpenPage(Page<&Vorrel::Draw_Profiler>());
    SizeWindow(float(m_ScreenWidth) * 0.8f, float(m_ScreenHeight) * 0.3f);
    m_BarWidth = int32_t(m_WindowRect.get_width() * (1.0f / kProfilerSamples));
    m_SectionHeight = m_WindowRect.get_height() - kProfilerChrome;
}

void Vorrel::ProfilerRecord()
{
    if (!m_ProfilerFrames)
        return;
    m_ProfilerFrames->Data()[m_ProfilerIndex] = OrrinEngine::Time::get_deltaTime();
    m_ProfilerIndex += 1;
    if (m_ProfilerIndex >= m_ProfilerFrames->get_Length())
        m_ProfilerIndex = 0;
}

void Vorrel::DrawProfilerBars(ScriptRuntime::ArrayOf<float>* samples, float scale, float& max, bool fixedWidth)
{
    OrrinEngine::GUIStyle* bar = OrrinEngine::GUIStyle::op_Implicit(Literal<"Bar1">());
    GUILayout::Space(m_SectionHeight);
    GUILayout::BeginHorizontal();
    max = 0;
    // The oldest sample first (the slot the next one fills), then the newest and ever older ones; a negative
    // height makes the bar rise from the row into the space above it.
    int32_t index = m_ProfilerIndex;
    for (m_tCount = 0; m_tCount < kProfilerSamples; ++m_tCount)
    {
        const float sample = samples ? samples->Data()[index] : 0;
        GUILayout::Box(String::GetEmpty(), bar,
                       fixedWidth ? OrrinEngine::MakeGUILayoutOptions(
                                        {GUILayout::Width(float(m_BarWidth)), GUILayout::Height(-(scale * sample))})
                                  : OrrinEngine::MakeGUILayoutOptions({GUILayout::Height(-(scale * sample))}));
        if (sample > max)
            max = sample;
        index = index > 0 ? index - 1 : kProfilerSamples - 1;
    }
    GUILayout::EndHorizontal();
}

void Vorrel::Draw_Profiler(int32_t)
{
    if (TopBar(Action<&Vorrel::Init_Menu>()))
        return;
    m_ToolbarIndex = GUILayout::Toolbar(m_ToolbarIndex, m_ProfilerToolbarLabels);
    const bool record = GUILayout::Toggle(m_Profiler, Literal<"Record">(),
                                          OrrinEngine::MakeGUILayoutOptions({GUILayout::Width(float(m_ButtonHalf))}));
    if (record && !m_Profiler)
        Profiler_Init();
    m_Profiler = record;
    if (m_ToolbarIndex == 0)
    {
        GUILayout::Label(String::Format(Literal<"Delta Time = {0} ---- FPS = {1}">(), ProfilerNumber(m_SectionMax, "f4"),
                                        ProfilerNumber(1 / m_SectionMax, "f1")));
        DrawProfilerBars(m_ProfilerFrames, m_SectionScale, m_SectionMax, true);
        m_SectionScale = ProfilerScale(m_SectionHeight, m_SectionMax);
    }
    else if (m_ToolbarIndex == 1)
    {
        GUILayout::Label(String::Format(Literal<"Max Render Time = {0}">(), ProfilerNumber(m_SectionRenderMax, "f4")));
        DrawProfilerBars(m_ProfilerRenderFrames, m_SectionRenderScale, m_SectionRenderMax, false);
        m_SectionRenderScale = ProfilerScale(m_SectionHeight, m_SectionRenderMax);
    }
    OrrinEngine::GUI::DragWindow();
}

}
