/*
 * Declares events for full-screen images, fades and text, for logging and for ambient light,
 * together with the layer and position enums they use. Settings and working state sit side by side
 * in each event: FireEvent or ProcessEvent writes the working state and UndoEvent resets it. Where
 * StopEvent is declared it simply forwards to UndoEvent, so stopping and rewinding leave the same
 * result.
 */
#pragma once

#include "Game/Sequencer/CsEventBase.h"
#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Maths/Color.h"
#include "ScriptApi/Maths/Rect.h"

#include <cstdint>

namespace OrrinEngine
{
class AnimationCurve;
class Texture2D;
}

// Full-screen overlays, a log line and the ambient light. The overlays keep what a GUI pass would show (the
// sampled curve time, the text typed so far, the fade colour in a shared one-pixel texture); nothing draws
// them yet.

namespace RevuRizad
{

// The entries are listed once and expanded both into the enum below and into the enum table in the
// source file, so names and values cannot drift apart. The numbers are explicit, so reordering
// entries does not change them.
#define GRUM_ENUM_UILayer(ENTRY) \
    ENTRY(Front, 0) \
    ENTRY(Middle, 1) \
    ENTRY(Back, 2)
enum class UILayer : int32_t
{
    GRUM_ENUM_UILayer(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UILayer);

// Kept as a single list for the same reason as the layers above.
#define GRUM_ENUM_UIPosition(ENTRY) \
    ENTRY(Center, 0) \
    ENTRY(TopLeft, 1) \
    ENTRY(TopRight, 2) \
    ENTRY(BottomLeft, 3) \
    ENTRY(BottomRight, 4)
enum class UIPosition : int32_t
{
    GRUM_ENUM_UIPosition(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(UIPosition);

class CsMessageEvent : public CsEventBase
{
    SCRIPT_CLASS(CsMessageEvent)
public:
    CsMessageEvent();
    void FireEvent();
    System::String* message = nullptr;
};

class CsDisplayImageEvent : public CsEventBase
{
    SCRIPT_CLASS(CsDisplayImageEvent)
public:
    CsDisplayImageEvent() {}
    void FireEvent();
    void ProcessEvent(float runningTime) { currentCurveSampleTime = runningTime; }
    void UndoEvent() { currentCurveSampleTime = 0.0f; }
    void StopEvent() { UndoEvent(); }

    UILayer uiLayer = UILayer::Front;
    // Stays null unless assigned; this class has no default curve like the one CsFadeScreenEvent
    // builds.
    OrrinEngine::AnimationCurve* fadeCurve = nullptr;
    OrrinEngine::Texture2D* displayImage = nullptr;
    UIPosition displayPosition = UIPosition::Center;
    UIPosition anchorPosition = UIPosition::Center;
    float currentCurveSampleTime = 0.0f;
};

class CsFadeScreenEvent : public CsEventBase
{
    SCRIPT_CLASS(CsFadeScreenEvent)
public:
    CsFadeScreenEvent() {}
    void OnEnable();
    void ProcessEvent(float runningTime);
    void EndEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }
    // (0, 0), (1, 1), (3, 1), (4, 0) unless authored.
    OrrinEngine::AnimationCurve* FadeCurve();
    // The one pixel every fade-screen event writes, made when missing.
    static OrrinEngine::Texture2D* Texture();

    UILayer uiLayer = UILayer::Front;
    // Read it through FadeCurve(), since the field itself is null until authored or first used.
    OrrinEngine::AnimationCurve* fadeCurve = nullptr;
    // The alpha given here has no effect on the pixel, whose opacity comes from the curve.
    OrrinEngine::Color fadeColour = OrrinEngine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    float currentCurveSampleTime = 0.0f;

private:
    void WritePixel(float alpha);
};

class CsPrintTextEvent : public CsEventBase
{
    SCRIPT_CLASS(CsPrintTextEvent)
public:
    CsPrintTextEvent() {}
    void Awake();
    void FireEvent();
    void ProcessEvent(float runningTime);
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    UILayer uiLayer = UILayer::Front;
    System::String* textToPrint = nullptr;
    OrrinEngine::Rect position;
    // Seconds per character. Zero or less shows the full text straight away.
    float printRatePerCharacter = 0.0f;
    // What currentText held just before the latest FireEvent, so UndoEvent can go back one step.
    System::String* priorText = nullptr;
    System::String* currentText = nullptr;
    bool display = false;
};

class CsSetAmbientLightEvent : public CsEventBase
{
    SCRIPT_CLASS(CsSetAmbientLightEvent)
public:
    CsSetAmbientLightEvent() {}
    void FireEvent();
    void UndoEvent();
    void StopEvent() { UndoEvent(); }

    OrrinEngine::Color lightColor = OrrinEngine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Filled by FireEvent, which therefore has to run before UndoEvent.
    OrrinEngine::Color prevLightColor;
};

}
