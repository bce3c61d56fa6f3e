/*
 * Springs an object towards `target` in local or world space. `Begin` sets the goal, `Start`
 * caches the transform and, if asked, a parent scroll view, and each `Update` moves a part of the
 * remaining way. The first update fixes `mThreshold` from the distance it finds, and later updates
 * compare against it. Once inside it, the object is put exactly on the target, the listeners are
 * told and the component is disabled.
 */
#include "UiToolkit/SpringPosition.h"

#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/DORUTools.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"
#include "UiToolkit/UiToolkitPrivate.h"

namespace UiToolkit
{

using OrrinEngine::Vector3;

SpringPosition* SpringPosition::Begin(OrrinEngine::GameObject* go, Vector3 pos, float strength)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> obj(go);
    ScriptRuntime::Ref<SpringPosition> sp = obj->GetComponent<SpringPosition>();
    if (!Exists(sp.Get()))
        sp = obj->AddComponent<SpringPosition>();
    sp->target = pos;
    sp->strength = strength;
    // Clears the delegate only: `eventReceiver` and `callWhenFinished` keep their values on a
    // reused component.
    sp->onFinished = nullptr;
    // A finished spring has disabled itself. Zeroing the threshold makes its next update measure
    // the new distance instead of using the one from the last run.
    if (!sp->get_enabled())
    {
        sp->mThreshold = 0.0f;
        sp->set_enabled(true);
    }
    return sp.Get();
}

void SpringPosition::Start()
{
    mTrans = get_transform().Get();
    // The flag is read here alone, so setting it after `Start` finds no scroll view.
    if (updateScrollView)
        mSv = DORUTools::FindInParents<UIScrollView>(get_gameObject().Get());
}

void SpringPosition::Update()
{
    const float delta = ignoreTimeScale ? OrrinEngine::Time::get_unscaledDeltaTime() : OrrinEngine::Time::get_deltaTime();
    // The snapping distance is relative to the first distance: about 3.2 % of it in world space, 0.32 % locally.
    const float k = worldSpace ? 0.001f : 0.00001f;
    const Vector3 before = worldSpace ? mTrans->get_position() : mTrans->get_localPosition();
    // A local move of 100 units gives 10000 * 0.00001 = 0.1, a snap at about 0.32 units. A start
    // right on the target leaves 0, which the `>=` below still accepts as arrived.
    if (mThreshold == 0.0f)
        mThreshold = (target - before).get_sqrMagnitude() * k;
    const Vector3 after = Vector3::Lerp(before, target, DORUMath::SpringLerp(strength, delta));
    if (worldSpace)
        mTrans->set_position(after);
    else
        mTrans->set_localPosition(after);
    // Read back from the transform, so the test uses the position the object really has.
    const Vector3 now = worldSpace ? mTrans->get_position() : mTrans->get_localPosition();
    if (mThreshold >= (target - now).get_sqrMagnitude())
    {
        if (worldSpace)
            mTrans->set_position(target);
        else
            mTrans->set_localPosition(target);
        NotifyListeners();
        set_enabled(false);
    }
    // Also runs on the frame that arrives, after the snap, so the scroll bars see the final
    // position.
    if (Exists(mSv))
        mSv->UpdateScrollbars(true);
}

void SpringPosition::NotifyListeners()
{
    // Lets a listener find out which spring finished. The delegate goes first, then the message,
    // which carries this spring as its argument; a receiver without such a method is no error.
    current = this;
    if (onFinished)
        onFinished->Invoke();
    if (Exists(eventReceiver) && !IsEmpty(callWhenFinished))
        eventReceiver->SendMessage(callWhenFinished, reinterpret_cast<System::Object*>(this),
                                   OrrinEngine::SendMessageOptions::DontRequireReceiver);
    current = nullptr;
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::SpringPosition::OnFinished, System::MulticastDelegate, "",
                          "SpringPosition/OnFinished", UiToolkit::GetScriptImage,
                          ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::SpringPosition::OnFinished>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::SpringPosition, OrrinEngine::ScriptBehaviour, "", "SpringPosition",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::SpringPosition;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(strength);
    SCRIPT_FIELD(worldSpace);
    SCRIPT_FIELD(ignoreTimeScale);
    SCRIPT_FIELD(updateScrollView);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(eventReceiver);
    SCRIPT_FIELD(callWhenFinished);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mThreshold, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mSv, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Begin);
    SCRIPT_METHOD(Start, kMethodPrivate);
    SCRIPT_METHOD(Update, kMethodPrivate);
    SCRIPT_METHOD(NotifyListeners);
}
