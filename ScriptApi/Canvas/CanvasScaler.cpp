/*
 * Works out two numbers for a root canvas, its scale factor and its reference pixels per unit, and
 * pushes them to it. OnEnable finds the canvas and Update repeats the calculation, both through
 * Handle, which picks one rule from the canvas's render mode and the scaler's own mode. Each rule
 * ends in SetScaleFactor and SetReferencePixelsPerUnit, which remember the last value sent and
 * skip equal ones. The rules are reached by virtual script calls, so a script subclass can replace
 * one without touching the rest. The lower half registers the class, its enums and its editable
 * fields with the script runtime.
 */
#include "ScriptApi/Canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Behaviours/ComponentAttributes.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Screen.h"

namespace OrrinEngine::UI
{
void CanvasScaler::OnEnable()
{
    // The canvas is fetched before Handle runs because Handle and both setters work on m_Canvas
    // and do nothing to a canvas they cannot find. It is looked up again on each enabling.
    m_Canvas = GetComponent<Canvas>().Get();
    ScriptRuntime::CallVirtual<&CanvasScaler::Handle>(this);
}

// A disabled scaler leaves its canvas at factor 1 and 100 pixels per unit.
void CanvasScaler::OnDisable()
{
    // Going through the setters keeps the remembered values in step with the canvas, so the next
    // enabling compares against 1 and 100 and writes again whatever differs.
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
}

// Chooses the rule. A canvas that is missing, destroyed or not a root is left alone, and a mode
// value outside the three cases also changes nothing.
void CanvasScaler::Handle()
{
    // The engine-object test must come first, since the second half calls into the canvas.
    if (!OrrinEngine::Object::op_Implicit(m_Canvas) || !m_Canvas->get_isRootCanvas())
        return;
    // World space is tested before m_UiScaleMode, so that setting has no effect on a world-space
    // canvas.
    if (m_Canvas->get_renderMode() == RenderMode::WorldSpace)
    {
        ScriptRuntime::CallVirtual<&CanvasScaler::HandleWorldCanvas>(this);
        return;
    }
    switch (m_UiScaleMode)
    {
    case CanvasScaleMode::ConstantPixelSize:
        ScriptRuntime::CallVirtual<&CanvasScaler::HandleConstantPixelSize>(this);
        break;
    case CanvasScaleMode::ScaleWithScreenSize:
        ScriptRuntime::CallVirtual<&CanvasScaler::HandleScaleWithScreenSize>(this);
        break;
    case CanvasScaleMode::ConstantPhysicalSize:
        ScriptRuntime::CallVirtual<&CanvasScaler::HandleConstantPhysicalSize>(this);
        break;
    }
}

// A world-space canvas has no screen size to match, so the dynamic pixels per unit serve directly
// as its scale factor.
void CanvasScaler::HandleWorldCanvas()
{
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

// Both values are passed on as set; neither the screen size nor its DPI plays a part.
void CanvasScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

// Compares the screen with the reference resolution on each axis and turns the two ratios into one
// factor. Both components of m_ReferenceResolution are divisors here and must not be 0.
void CanvasScaler::HandleScaleWithScreenSize()
{
    const Vector2 screenSize(static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
    float scaleFactor = 0;
    switch (m_ScreenMatchMode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // The ratios are blended as logarithms so that doubling one axis and halving the other
        // cancel out. With a reference of 800x600, a 1600x300 screen gives ratios 2 and 0.5, logs
        // 1 and -1, and at a match of 0.5 an average of 0, so the factor is 2^0 = 1. Averaging the
        // ratios themselves would give 1.25. A match of 0 follows the width alone (2), a match of
        // 1 the height alone (0.5).
        const float logWidth = Mathf::Log(screenSize.x / m_ReferenceResolution.x, kLogBase);
        const float logHeight = Mathf::Log(screenSize.y / m_ReferenceResolution.y, kLogBase);
        const float logWeightedAverage = Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight);
        scaleFactor = Mathf::Pow(kLogBase, logWeightedAverage);
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio lets the scaled reference area fit inside the screen on both axes:
        // 1600x600 against 800x600 gives min(2, 1) = 1.
        scaleFactor = std::min(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    case ScreenMatchMode::Shrink:
        // The larger ratio makes the scaled reference area cover the whole screen: the same
        // 1600x600 screen gives max(2, 1) = 2, so 800x600 becomes 1600x1200.
        scaleFactor = std::max(screenSize.x / m_ReferenceResolution.x, screenSize.y / m_ReferenceResolution.y);
        break;
    }
    SetScaleFactor(scaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

// Makes one canvas unit equal one physical unit by dividing the dots per inch by the number of
// those units in an inch.
void CanvasScaler::HandleConstantPhysicalSize()
{
    const float currentDpi = Screen::get_dpi();
    // A reported DPI of 0 means the screen's density is not known, so the configured fallback
    // takes its place.
    const float dpi = currentDpi == 0 ? m_FallbackScreenDPI : currentDpi;
    // Despite its name this holds how many of the chosen units make up one inch, such as 72 points
    // or 2.54 centimetres.
    float targetDpi = 1;
    switch (m_PhysicalUnit)
    {
    case CanvasUnit::Centimeters: targetDpi = 2.54f; break;
    case CanvasUnit::Millimeters: targetDpi = 25.4f; break;
    case CanvasUnit::Inches: targetDpi = 1; break;
    case CanvasUnit::Points: targetDpi = 72; break;
    case CanvasUnit::Picas: targetDpi = 6; break;
    }
    // At 96 DPI with points this is 96 / 72, about 1.33 pixels to a point.
    SetScaleFactor(dpi / targetDpi);
    // The sprite reference is moved into the same unit: with the defaults, 100 * 72 / 96 = 75.
    // m_DefaultSpriteDPI is a divisor and must not be 0.
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit * targetDpi / m_DefaultSpriteDPI);
}

// Sends the factor to the canvas only when it differs from the last one handled here. The
// comparison is with m_PrevScaleFactor, not with the canvas itself, so a factor set on the canvas
// by other code stays until the rule's result changes.
void CanvasScaler::SetScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_PrevScaleFactor)
        return;
    // The canvas may be absent or already destroyed, for instance when OnDisable runs, so it is
    // tested again here.
    if (OrrinEngine::Object::op_Implicit(m_Canvas))
        m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

// Follows the same compare, write and remember steps as SetScaleFactor, with its own remembered
// value.
void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit)
{
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    if (OrrinEngine::Object::op_Implicit(m_Canvas))
        m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}
} // namespace OrrinEngine::UI

// The script names differ from the C++ ones: the slash nests each enum inside CanvasScaler, so
// CanvasScaleMode appears to scripts as CanvasScaler.ScaleMode. The entries come from the same
// lists that define the C++ enums.
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, CanvasScaleMode, "OrrinEngine.UI", "CanvasScaler/ScaleMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_CanvasScaleMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, ScreenMatchMode, "OrrinEngine.UI", "CanvasScaler/ScreenMatchMode",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_ScreenMatchMode)
SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, CanvasUnit, "OrrinEngine.UI", "CanvasScaler/Unit", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_CanvasUnit)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::CanvasScaler, OrrinEngine::EventSystems::UIBehaviour, "OrrinEngine.UI",
                    "CanvasScaler", OrrinEngine::GetScriptImage)
{
    builder.Attribute<OrrinEngine::AddComponentMenu>("Layout/Canvas Scaler", 101);
    // OnEnable looks for the canvas on the scaler's own game object, so the component declares
    // that it needs one there.
    builder.Attribute<OrrinEngine::RequireComponent>(ScriptRuntime::TypeObjectOf<OrrinEngine::Canvas>());
    builder.Attribute<OrrinEngine::ExecuteInEditMode>();
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::CanvasScaler;
    builder.Constant("kLogBase", CanvasScaler::kLogBase);
// Registers one protected serialized field with its tooltip and its accessor pair. The field's
// script name is the C++ member name itself, and get_ and set_ are pasted onto Name, so Name must
// match the property declared in the header.
#define CANVAS_SCALER_FIELD(Member, Name, Tip)                                                                         \
    builder.Field<&CanvasScaler::Member>(#Member, kFieldFamily)                                                        \
        .Attribute<SerializeField>()                                                                                   \
        .Attribute<OrrinEngine::TooltipAttribute>(Literal<Tip>());                                                     \
    builder.Method<&CanvasScaler::get_##Name>("get_" #Name);                                                           \
    builder.Method<&CanvasScaler::set_##Name>("set_" #Name);
    CANVAS_SCALER_FIELD(m_UiScaleMode, uiScaleMode, "Determines how UI elements in the Canvas are scaled.")
    CANVAS_SCALER_FIELD(m_ReferencePixelsPerUnit, referencePixelsPerUnit,
                        "If a sprite has this 'Pixels Per Unit' setting, then one pixel in the sprite will cover one "
                        "unit in the UI.")
    CANVAS_SCALER_FIELD(m_ScaleFactor, scaleFactor, "Scales all UI elements in the Canvas by this factor.")
    CANVAS_SCALER_FIELD(m_ReferenceResolution, referenceResolution,
                        "The resolution the UI layout is designed for. If the screen resolution is larger, the UI "
                        "will be scaled up, and if it's smaller, the UI will be scaled down. This is done in "
                        "accordance with the Screen Match Mode.")
    CANVAS_SCALER_FIELD(m_ScreenMatchMode, screenMatchMode,
                        "A mode used to scale the canvas area if the aspect ratio of the current resolution doesn't "
                        "fit the reference resolution.")
    // Edited as a slider over 0 to 1.
    builder.Field<&CanvasScaler::m_MatchWidthOrHeight>("m_MatchWidthOrHeight", kFieldFamily)
        .Attribute<SerializeField>()
        .Attribute<OrrinEngine::RangeAttribute>(0.0f, 1.0f)
        .Attribute<OrrinEngine::TooltipAttribute>(
            Literal<"Determines if the scaling is using the width or height as reference, or a mix in between.">());
    // This property is written out by hand because the macro has no place for a range attribute.
    // The range is declared on the field alone; the setter stores the number it is given.
    builder.Method<&CanvasScaler::get_matchWidthOrHeight>("get_matchWidthOrHeight");
    builder.Method<&CanvasScaler::set_matchWidthOrHeight>("set_matchWidthOrHeight");
    CANVAS_SCALER_FIELD(m_PhysicalUnit, physicalUnit, "The physical unit to specify positions and sizes in.")
    CANVAS_SCALER_FIELD(m_FallbackScreenDPI, fallbackScreenDPI, "The DPI to assume if the screen DPI is not known.")
    CANVAS_SCALER_FIELD(m_DefaultSpriteDPI, defaultSpriteDPI,
                        "The pixels per inch to use for sprites that have a 'Pixels Per Unit' setting that matches the "
                        "'Reference Pixels Per Unit' setting.")
    CANVAS_SCALER_FIELD(m_DynamicPixelsPerUnit, dynamicPixelsPerUnit,
                        "The amount of pixels per unit to use for dynamically created bitmaps in the UI, such as Text.")
#undef CANVAS_SCALER_FIELD
    builder.Field<&CanvasScaler::m_Canvas>("m_Canvas", kFieldPrivate | kFieldNotSerialized);
    // The remembered values are working state and are not saved, so they start from the header's
    // initial values.
    builder.Field<&CanvasScaler::m_PrevScaleFactor>("m_PrevScaleFactor", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&CanvasScaler::m_PrevReferencePixelsPerUnit>("m_PrevReferencePixelsPerUnit",
                                                               kFieldPrivate | kFieldNotSerialized);
    builder.Override<&CanvasScaler::OnEnable>("OnEnable", kMethodFamily);
    builder.Override<&CanvasScaler::OnDisable>("OnDisable", kMethodFamily);
    builder.Virtual<&CanvasScaler::Update>("Update", kMethodFamily);
    // Handle and the five rules must be registered as virtual for the CallVirtual calls above to
    // reach a script override.
    builder.Virtual<&CanvasScaler::Handle>("Handle", kMethodFamily);
    builder.Virtual<&CanvasScaler::HandleWorldCanvas>("HandleWorldCanvas", kMethodFamily);
    builder.Virtual<&CanvasScaler::HandleConstantPixelSize>("HandleConstantPixelSize", kMethodFamily);
    builder.Virtual<&CanvasScaler::HandleScaleWithScreenSize>("HandleScaleWithScreenSize", kMethodFamily);
    builder.Virtual<&CanvasScaler::HandleConstantPhysicalSize>("HandleConstantPhysicalSize", kMethodFamily);
    // These two are plain protected methods: a replaced rule can call them but cannot change how
    // values are compared and written.
    builder.Method<&CanvasScaler::SetScaleFactor>("SetScaleFactor", kMethodFamily);
    builder.Method<&CanvasScaler::SetReferencePixelsPerUnit>("SetReferencePixelsPerUnit", kMethodFamily);
}
