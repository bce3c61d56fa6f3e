/*
 * Chooses how many UI units the screen's height holds and scales the root's transform to match.
 * get_activeHeight is the centre: Update turns its result into a scale, and in the constrained
 * styles the pixel size adjustment divides it by a pixel height. Awake has to come first, since it
 * caches the transform that Update writes to. Enabled roots also sit in one shared list, kept by
 * OnEnable and OnDisable, which the static Broadcast calls walk.
 */
#include "UiToolkit/UIRoot.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Maths/Mathf.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIAnchor.h"
#include "UiToolkit/UiToolkitImage.h"

#include <cmath>
#include <limits>

namespace UiToolkit
{

BetterList<UIRoot*>* UIRoot::list = nullptr;

namespace
{
// Creates the shared list on first use, so whichever of OnEnable, OnDisable or Broadcast comes
// first finds one; until then UIRoot::list stays null.
BetterList<UIRoot*>* RootList()
{
    if (UIRoot::list == nullptr)
        UIRoot::list = ScriptRuntime::New<BetterList<UIRoot*>>();
    return UIRoot::list;
}
}

// With neither flag set the result is Fill, not an unconstrained mode. The field defaults,
// fitHeight alone, give FitHeight.
UIRoot::Constraint UIRoot::get_constraint()
{
    if (fitWidth)
        return fitHeight ? Constraint::Fit : Constraint::FitWidth;
    return fitHeight ? Constraint::FitHeight : Constraint::Fill;
}

UIRoot::Scaling UIRoot::get_activeScaling()
{
    return scalingStyle == Scaling::ConstrainedOnMobiles ? Scaling::Constrained : scalingStyle;
}

// Flexible follows the screen's own height within limits; the other styles work from the manual
// size. A manual height of 0 can come straight back as the result, so callers that divide by it
// must check, as Update does.
int32_t UIRoot::get_activeHeight()
{
    const OrrinEngine::Vector2 screen = DORUTools::get_screenSize();
    const float aspect = screen.x / screen.y;
    if (scalingStyle == Scaling::Flexible)
    {
        // The width is carried along only to tell portrait from landscape below. A 400 by 200
        // screen with a minimum of 320 becomes 640 by 320.
        float w = screen.x;
        float h = screen.y;
        if (h < float(minimumHeight))
        {
            h = float(minimumHeight);
            w = aspect * h;
        }
        else if (h > float(maximumHeight))
        {
            h = float(maximumHeight);
            w = aspect * h;
        }
        // Dividing by an aspect below 1 raises the height, so portrait content is drawn smaller.
        // At 1080 by 1920 with a maximum of 1536, h is cut to 1536 and w to 864, then h grows to
        // 1536 / 0.5625, about 2731, past the maximum.
        if (shrinkPortraitUI && h > w)
            h /= aspect;
        const int32_t height = OrrinEngine::Mathf::RoundToInt(h);
        return adjustByDPI ? DORUMath::AdjustByDPI(float(height)) : height;
    }
    const Constraint cons = get_constraint();
    if (cons == Constraint::FitHeight)
        return manualHeight;
    const float design = float(manualWidth) / float(manualHeight);
    // The height at which manualWidth units just span the screen's width: 1280 units at 1024 by
    // 768 give 1280 / 1.333, or 960.
    const int32_t fitted = OrrinEngine::Mathf::RoundToInt(float(manualWidth) / aspect);
    switch (cons)
    {
    case Constraint::FitWidth:
        return fitted;
    case Constraint::Fit:
        // Fit takes the larger height, so the whole design area stays visible: for 1280 by 720 on
        // a 4:3 screen, 1.778 > 1.333 picks 960 over 720.
        return design > aspect ? fitted : manualHeight;
    case Constraint::Fill:
        // Fill takes the smaller height, so the design area covers the screen and may run past its
        // edges: 720 on that 4:3 screen, 576 at 2400 by 1080.
        return design < aspect ? fitted : manualHeight;
    default:
        return manualHeight;
    }
}

float UIRoot::GetPixelSizeAdjustment(int32_t height)
{
    // Keeps the divisions below clear of zero and negative heights.
    height = std::max(2, height);
    // The numerator comes from the current screen, not from the argument, which is only the
    // divisor: 720 units over 1080 pixels give 0.667.
    if (get_activeScaling() == Scaling::Constrained)
        return float(get_activeHeight()) / float(height);
    // Within the limits a unit is a pixel. With the default limits, 240 pixels give 320 / 240, or
    // 1.333, and 2048 give 1536 / 2048, or 0.75.
    if (height < minimumHeight)
        return float(minimumHeight) / float(height);
    if (height > maximumHeight)
        return float(maximumHeight) / float(height);
    return 1.0f;
}

float UIRoot::get_pixelSizeAdjustment()
{
    const int32_t height = OrrinEngine::Mathf::RoundToInt(DORUTools::get_screenSize().y);
    return height == -1 ? 1.0f : GetPixelSizeAdjustment(height);
}

float UIRoot::GetPixelSizeAdjustment(OrrinEngine::GameObject* go)
{
    UIRoot* root = DORUTools::FindInParents<UIRoot>(go);
    return OrrinEngine::Object::op_Implicit(root) ? root->get_pixelSizeAdjustment() : 1.0f;
}

void UIRoot::Broadcast(System::String* funcName)
{
    BetterList<UIRoot*>* roots = RootList();
    const int32_t count = roots->size;
    for (int32_t i = 0; i < count; ++i)
    {
        UIRoot* root = (*roots)[i];
        if (OrrinEngine::Object::op_Implicit(root))
            root->get_gameObject()->BroadcastMessage(funcName, nullptr,
                                                     OrrinEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void UIRoot::Broadcast(System::String* funcName, System::Object* param)
{
    if (param == nullptr)
    {
        OrrinEngine::Debug::LogError(System::String::New(
            "SendMessage is bugged when you try to pass 'null' in the parameter field. It behaves as if no parameter "
            "was specified."));
        return;
    }
    BetterList<UIRoot*>* roots = RootList();
    const int32_t count = roots->size;
    for (int32_t i = 0; i < count; ++i)
    {
        UIRoot* root = (*roots)[i];
        if (OrrinEngine::Object::op_Implicit(root))
            root->get_gameObject()->BroadcastMessage(funcName, param,
                                                     OrrinEngine::SendMessageOptions::DontRequireReceiver);
    }
}

void UIRoot::Awake()
{
    mTrans = get_transform().Get();
}

void UIRoot::OnEnable()
{
    RootList()->Add(this);
}

void UIRoot::OnDisable()
{
    RootList()->Remove(this);
}

void UIRoot::Start()
{
    // The orthographic camera would size itself by the screen while the root scales the UI: one of the two goes.
    auto* ortho = reinterpret_cast<UIOrthoCamera*>(
        get_gameObject()->GetComponentInChildren(ScriptRuntime::TypeObjectOf<UIOrthoCamera>()));
    if (OrrinEngine::Object::op_Implicit(ortho))
    {
        OrrinEngine::Debug::LogWarning(
            ScriptRuntime::Literal<"UIRoot should not be active at the same time as UIOrthoCamera. Disabling "
                                   "UIOrthoCamera.">(),
            ScriptRuntime::AsObject(ortho));
        ortho->set_enabled(false);
        OrrinEngine::Camera* camera = ortho->get_gameObject()->GetComponent<OrrinEngine::Camera>().Get();
        // An orthographic size of 1 shows 2 world units of height, the span that the 2 / height
        // scale in Update is built for.
        if (OrrinEngine::Object::op_Implicit(camera))
            camera->set_orthographicSize(1.0f);
        return;
    }
    // Scaled once now, so the first frame is drawn at the right size.
    Update();
}

void UIRoot::Update()
{
    if (!OrrinEngine::Object::op_Implicit(mTrans))
        return;
    const int32_t height = get_activeHeight();
    // Zero would make the scale infinite and a negative height would mirror the UI, so the
    // previous scale is kept.
    if (height <= 0)
        return;
    const float s = 2.0f / float(height);
    const OrrinEngine::Vector3 ls = mTrans->get_localScale();
    const float tiny = std::numeric_limits<float>::denorm_min();
    // The tolerance is the smallest positive float, so in effect a write happens on any
    // difference, and an unchanged scale leaves the transform alone. Because the tests are
    // negated, a NaN scale also counts as different and is replaced.
    if (!(std::fabs(ls.x - s) <= tiny) || !(std::fabs(ls.y - s) <= tiny) || !(std::fabs(ls.z - s) <= tiny))
        mTrans->set_localScale(OrrinEngine::Vector3(s, s, s));
}

}

SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, RootScaling, "", "Scaling", UiToolkit::GetScriptImage, GRUM_ENUM_RootScaling)
SCRIPT_DEFINE_ENUM_TABLE(UiToolkit, RootConstraint, "", "Constraint", UiToolkit::GetScriptImage,
                         GRUM_ENUM_RootConstraint)

SCRIPT_DEFINE_CLASS(UiToolkit::UIRoot, OrrinEngine::ScriptBehaviour, "", "UIRoot", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::UIRoot;
    SCRIPT_FIELD(scalingStyle);
    SCRIPT_FIELD(manualWidth);
    SCRIPT_FIELD(manualHeight);
    SCRIPT_FIELD(minimumHeight);
    SCRIPT_FIELD(maximumHeight);
    SCRIPT_FIELD(fitWidth);
    SCRIPT_FIELD(fitHeight);
    SCRIPT_FIELD(adjustByDPI);
    SCRIPT_FIELD(shrinkPortraitUI);
    // Not serialized, since Awake looks it up again.
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&Self::list>("list");
    SCRIPT_METHOD(get_constraint);
    SCRIPT_METHOD(get_activeScaling);
    SCRIPT_METHOD(get_activeHeight);
    // Each cast selects one overload; both go under the same script name and differ only by
    // signature.
    builder.Method<static_cast<float (Self::*)(int32_t)>(&Self::GetPixelSizeAdjustment)>("GetPixelSizeAdjustment");
    builder.Method<static_cast<float (*)(OrrinEngine::GameObject*)>(&Self::GetPixelSizeAdjustment)>(
        "GetPixelSizeAdjustment");
    SCRIPT_METHOD(get_pixelSizeAdjustment);
    builder.Method<static_cast<void (*)(System::String*)>(&Self::Broadcast)>("Broadcast");
    builder.Method<static_cast<void (*)(System::String*, System::Object*)>(&Self::Broadcast)>("Broadcast");
}
