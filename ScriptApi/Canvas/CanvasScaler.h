/*
 * Declares the scaler component together with the enums that select its rules. The settings are
 * plain data members behind generated accessors that only store, so a changed setting reaches the
 * canvas when Handle next runs, normally from Update. The last three members are working state:
 * the canvas found on enabling and the two values last sent to it.
 */
#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Maths/Vector2.h"

// OrrinEngine.UI.CanvasScaler: sets its root canvas's scale factor and reference pixels per unit from a rule
// (a constant factor, the screen against a reference resolution, or the screen's physical resolution), when
// enabled and every frame, writing only values that changed.

namespace OrrinEngine
{
class Canvas;
}

namespace OrrinEngine::UI
{
// One list feeds both the C++ enum and the script enum table, so names and numbers cannot drift
// apart.
#define ORRIN_ENUM_CanvasScaleMode(ENTRY) ENTRY(ConstantPixelSize, 0) ENTRY(ScaleWithScreenSize, 1) ENTRY(ConstantPhysicalSize, 2)
enum class CanvasScaleMode : int32_t
{
    ORRIN_ENUM_CanvasScaleMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CanvasScaleMode);
#define ORRIN_ENUM_ScreenMatchMode(ENTRY) ENTRY(MatchWidthOrHeight, 0) ENTRY(Expand, 1) ENTRY(Shrink, 2)
enum class ScreenMatchMode : int32_t
{
    ORRIN_ENUM_ScreenMatchMode(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(ScreenMatchMode);
#define ORRIN_ENUM_CanvasUnit(ENTRY) ENTRY(Centimeters, 0) ENTRY(Millimeters, 1) ENTRY(Inches, 2) ENTRY(Points, 3) ENTRY(Picas, 4)
enum class CanvasUnit : int32_t
{
    ORRIN_ENUM_CanvasUnit(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CanvasUnit);

class CanvasScaler : public EventSystems::UIBehaviour
{
    SCRIPT_CLASS(CanvasScaler)
public:
    // Any base above 1 gives the same blended factor, provided the logarithm and the power use the
    // same one.
    static constexpr float kLogBase = 2;

    CanvasScaler() {}

// Generates an accessor pair. The setter neither checks its value nor touches the canvas.
#define CANVAS_SCALER_PROPERTY(Type, Name, Field) \
    Type get_##Name() { return Field; }           \
    void set_##Name(Type value) { Field = value; }
    CANVAS_SCALER_PROPERTY(CanvasScaleMode, uiScaleMode, m_UiScaleMode)
    CANVAS_SCALER_PROPERTY(float, referencePixelsPerUnit, m_ReferencePixelsPerUnit)
    CANVAS_SCALER_PROPERTY(float, scaleFactor, m_ScaleFactor)
    CANVAS_SCALER_PROPERTY(Vector2, referenceResolution, m_ReferenceResolution)
    CANVAS_SCALER_PROPERTY(ScreenMatchMode, screenMatchMode, m_ScreenMatchMode)
    CANVAS_SCALER_PROPERTY(float, matchWidthOrHeight, m_MatchWidthOrHeight)
    CANVAS_SCALER_PROPERTY(CanvasUnit, physicalUnit, m_PhysicalUnit)
    CANVAS_SCALER_PROPERTY(float, fallbackScreenDPI, m_FallbackScreenDPI)
    CANVAS_SCALER_PROPERTY(float, defaultSpriteDPI, m_DefaultSpriteDPI)
    CANVAS_SCALER_PROPERTY(float, dynamicPixelsPerUnit, m_DynamicPixelsPerUnit)
#undef CANVAS_SCALER_PROPERTY

    void OnEnable();
    void OnDisable();
    // Virtual in script: a subclass may replace any rule.
    void Update() { ScriptRuntime::CallVirtual<&CanvasScaler::Handle>(this); }
    void Handle();
    void HandleWorldCanvas();
    void HandleConstantPixelSize();
    void HandleScaleWithScreenSize();
    void HandleConstantPhysicalSize();
    // The rules write through these two setters; calling the canvas directly would leave the
    // remembered values out of date.
    void SetScaleFactor(float scaleFactor);
    void SetReferencePixelsPerUnit(float referencePixelsPerUnit);

    CanvasScaleMode m_UiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100;
    float m_ScaleFactor = 1;
    Vector2 m_ReferenceResolution = Vector2(800, 600);
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 follows the width, 1 the height, and values between mix the two; read only in
    // MatchWidthOrHeight mode.
    float m_MatchWidthOrHeight = 0;
    CanvasUnit m_PhysicalUnit = CanvasUnit::Points;
    // Used when the screen reports a DPI of 0.
    float m_FallbackScreenDPI = 96;
    float m_DefaultSpriteDPI = 96;
    float m_DynamicPixelsPerUnit = 1;
    Canvas* m_Canvas = nullptr;
    // Starts at 1, and the next field at 100, the same values OnDisable restores.
    float m_PrevScaleFactor = 1;
    float m_PrevReferencePixelsPerUnit = 100;
};
} // namespace OrrinEngine::UI
