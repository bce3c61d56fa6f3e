/*
 * Implements five sequence events whose effects are mostly state: a log line, a warning about a
 * missing image, fade opacity, typed-out text and the ambient light. Fire methods apply one-off
 * changes, ProcessEvent recomputes its result from the running time alone, and undo puts back an
 * earlier or neutral state. The fade events share one static texture, so the last event to write
 * decides its pixel. The registration blocks at the end expose fields and the event methods to the
 * script runtime.
 */
#include "Game/Sequencer/CsScreenEvents.h"

#include "Game/GameImage.h"
#include "Game/Sequencer/CsEventRegistration.h"
#include "Game/Sequencer/SequencerPrivate.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "ScriptApi/Animation/AnimationCurve.h"
#include "ScriptApi/Rendering/RenderSettings.h"
#include "ScriptApi/Rendering/Texture.h"
#include "ScriptApi/Services/Screen.h"

#include <algorithm>
#include <string>

namespace RevuRizad
{

using ScriptRuntime::Ref;

CsMessageEvent::CsMessageEvent() : message(System::String::New("Default Message"))
{
}

void CsMessageEvent::FireEvent()
{
    Game::GameLog(CsText(message));
}

void CsDisplayImageEvent::FireEvent()
{
    // Nothing is changed here. A null or destroyed image only produces the warning, and
    // ProcessEvent still tracks time afterwards.
    if (!Game::ObjectAlive(displayImage))
        Game::GameLogWarning("Trying to use a DisplayImage Event, but you didn't give it an image to display", this);
}

OrrinEngine::AnimationCurve* CsFadeScreenEvent::FadeCurve()
{
    // The default is built on first use and stored in the field, so later calls return the same
    // curve object.
    if (!fadeCurve)
        fadeCurve = MakeCurve({0.0f, 0.0f, 1.0f, 1.0f, 3.0f, 1.0f, 4.0f, 0.0f});
    return fadeCurve;
}

OrrinEngine::Texture2D* CsFadeScreenEvent::Texture()
{
    // The strong reference keeps the script object from being collected, but the engine can still
    // destroy the texture itself, which is why liveness is tested on each call. The holder is
    // allocated once and never deleted, so no destructor runs for it at exit.
    static auto* const texture = new ScriptRuntime::StrongRef<OrrinEngine::Texture2D>();
    if (!Game::ObjectAlive(texture->Get()))
        texture->Reset(ScriptRuntime::New<OrrinEngine::Texture2D>(1, 1, OrrinEngine::TextureFormat::ARGB32, false));
    return texture->Get();
}

// Only the red, green and blue of fadeColour are used; its own alpha is replaced by the argument.
// Apply is needed because SetPixel changes only the CPU copy of the texture.
void CsFadeScreenEvent::WritePixel(float alpha)
{
    OrrinEngine::Texture2D* texture = Texture();
    texture->SetPixel(0, 0, OrrinEngine::Color(fadeColour.r, fadeColour.g, fadeColour.b, alpha));
    texture->Apply();
}

void CsFadeScreenEvent::OnEnable()
{
    WritePixel(0.0f);
}

void CsFadeScreenEvent::ProcessEvent(float runningTime)
{
    currentCurveSampleTime = runningTime;
    // A curve may overshoot between its keys, so the result is held to 0..1. With the default
    // curve, time 2 lies on the plateau and gives alpha 1.
    WritePixel(std::min(std::max(0.0f, FadeCurve()->Evaluate(currentCurveSampleTime)), 1.0f));
}

void CsFadeScreenEvent::EndEvent()
{
    OrrinEngine::AnimationCurve* curve = FadeCurve();
    // Samples the last key instead of the current time, so a large time step that jumps past the
    // end still leaves the curve's final opacity. The default curve ends at 0, which is fully
    // transparent.
    WritePixel(std::min(std::max(0.0f, curve->Evaluate(LastKeyTime(curve))), 1.0f));
}

void CsFadeScreenEvent::UndoEvent()
{
    currentCurveSampleTime = 0.0f;
    WritePixel(0.0f);
}

void CsPrintTextEvent::Awake()
{
    // Only a rectangle with both sizes zero counts as unset. The screen size is read once here, so
    // a later resolution change does not alter position.
    if (position.m_Width == 0.0f && position.m_Height == 0.0f)
        position = OrrinEngine::Rect(0.0f, 0.0f, float(OrrinEngine::Screen::get_width()),
                                     float(OrrinEngine::Screen::get_height()));
}

void CsPrintTextEvent::FireEvent()
{
    priorText = currentText;
    // An event with a duration starts empty and is filled in by ProcessEvent; one without shows
    // the whole text at once.
    currentText = duration > 0.0f ? CsString("") : textToPrint;
    display = true;
}

void CsPrintTextEvent::ProcessEvent(float runningTime)
{
    System::String* text = textToPrint ? textToPrint : CsString("");
    if (printRatePerCharacter > 0.0f)
    {
        const auto n = int32_t(runningTime / printRatePerCharacter);
        // With a rate of 0.1 and a running time of 0.35, n is 3 and the first three characters
        // show. Once n reaches the length, the whole string is used, which keeps Substring in
        // range. The max guards against a negative running time.
        currentText = n < text->get_Length() ? text->Substring(0, std::max(n, 0)) : text;
    }
    else
        currentText = text;
    display = true;
}

void CsPrintTextEvent::UndoEvent()
{
    currentText = priorText;
    display = false;
}

void CsSetAmbientLightEvent::FireEvent()
{
    // The old colour must be read before the new one is set, since UndoEvent has no other source
    // for it.
    prevLightColor = OrrinEngine::RenderSettings::get_ambientLight();
    OrrinEngine::RenderSettings::set_ambientLight(lightColor);
}

void CsSetAmbientLightEvent::UndoEvent()
{
    OrrinEngine::RenderSettings::set_ambientLight(prevLightColor);
}

}

SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, UILayer, "RevuRizad", "UILayer", Game::GetScriptImage, GRUM_ENUM_UILayer)
SCRIPT_DEFINE_ENUM_TABLE(RevuRizad, UIPosition, "RevuRizad", "UIPosition", Game::GetScriptImage, GRUM_ENUM_UIPosition)

SCRIPT_DEFINE_CLASS(RevuRizad::CsMessageEvent, RevuRizad::CsEventBase, "RevuRizad", "CsMessageEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Debug Message", "Debug/Log Message");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(message);
    CS_OVERRIDE(FireEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsDisplayImageEvent, RevuRizad::CsEventBase, "RevuRizad", "CsDisplayImageEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Display Image", "Fullscreen/Display Image");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(uiLayer);
    SCRIPT_FIELD(fadeCurve);
    SCRIPT_FIELD(displayImage);
    SCRIPT_FIELD(displayPosition);
    SCRIPT_FIELD(anchorPosition);
    // Registered private because it is working state written by ProcessEvent and UndoEvent, not a
    // setting.
    SCRIPT_FIELD(currentCurveSampleTime, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsFadeScreenEvent, RevuRizad::CsEventBase, "RevuRizad", "CsFadeScreenEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Fade Screen", "Fullscreen/Fade Screen");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(uiLayer);
    SCRIPT_FIELD(fadeCurve);
    SCRIPT_FIELD(fadeColour);
    SCRIPT_FIELD(currentCurveSampleTime, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(EndEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsPrintTextEvent, RevuRizad::CsEventBase, "RevuRizad", "CsPrintTextEvent",
                    Game::GetScriptImage)
{
    // Duration is not hidden here, unlike in the other four events, because FireEvent reads it to
    // choose between typed and immediate text.
    CS_EVENT("Print Text", "Fullscreen/Print Text");
    SCRIPT_FIELD(uiLayer);
    SCRIPT_FIELD(textToPrint);
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(printRatePerCharacter);
    SCRIPT_FIELD(priorText, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(currentText, ScriptRuntime::kFieldPrivate);
    SCRIPT_FIELD(display, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(ProcessEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}

SCRIPT_DEFINE_CLASS(RevuRizad::CsSetAmbientLightEvent, RevuRizad::CsEventBase, "RevuRizad", "CsSetAmbientLightEvent",
                    Game::GetScriptImage)
{
    CS_EVENT("Set Ambient Light", "Light/Set Ambient Light");
    CS_EVENT_HIDE_DURATION();
    SCRIPT_FIELD(lightColor);
    SCRIPT_FIELD(prevLightColor, ScriptRuntime::kFieldPrivate);
    CS_OVERRIDE(FireEvent);
    CS_OVERRIDE(UndoEvent);
    CS_OVERRIDE(StopEvent);
}
