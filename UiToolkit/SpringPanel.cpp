/*
 * Moves a panel by one spring step per `Update`. `Begin` sets the goal and enables the component,
 * `Start` fetches the panel, scroll view and transform, and `AdvanceTowardsPosition` dispatches to
 * the step itself. The step writes the new position, takes the same distance off the clip offset
 * and refreshes the scroll bars. On arrival it disables the component and calls `onFinished` last.
 */
#include "UiToolkit/SpringPanel.h"

#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Services/Time.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/DORUMath.h"
#include "UiToolkit/UIPanel.h"
#include "UiToolkit/UIScrollView.h"
#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

SpringPanel* SpringPanel::Begin(OrrinEngine::GameObject* go, OrrinEngine::Vector3 pos, float strength)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> obj(go);
    ScriptRuntime::Ref<SpringPanel> sp = obj->GetComponent<SpringPanel>();
    if (!OrrinEngine::Object::op_Implicit(sp.Get()))
        sp = obj->AddComponent<SpringPanel>();
    sp->target = pos;
    sp->strength = strength;
    // Callers who want a callback must set it after `Begin` returns, since a reused component
    // loses its old one here.
    sp->onFinished = nullptr;
    sp->set_enabled(true);
    return sp.Get();
}

void SpringPanel::Start()
{
    mPanel = get_gameObject()->GetComponent<UIPanel>().Get();
    mDrag = get_gameObject()->GetComponent<UIScrollView>().Get();
    mTrans = get_transform();
}

void SpringPanel::AdvanceTowardsPosition()
{
    // Goes through the script runtime's virtual slot, so an override in a derived class runs
    // instead of the base step.
    ScriptRuntime::CallVirtual<&SpringPanel::BaseAdvanceTowardsPosition>(reinterpret_cast<System::Object*>(this));
}

void SpringPanel::BaseAdvanceTowardsPosition()
{
    const float dt = OrrinEngine::Time::get_unscaledDeltaTime();
    const OrrinEngine::Vector3 before = mTrans->get_localPosition();
    OrrinEngine::Vector3 after = OrrinEngine::Vector3::Lerp(before, target, DORUMath::SpringLerp(strength, dt));
    bool arrived = false;
    // Compares squared lengths: 0.01 means closer than 0.1 units. Without the snap the spring
    // would only creep nearer.
    if ((after - target).get_sqrMagnitude() < 0.01f)
    {
        after = target;
        set_enabled(false);
        arrived = true;
    }
    mTrans->set_localPosition(after);
    // Measured after the snap, so the last jump reaches the clip offset too. Moving x from 0 to 30
    // lowers the offset's x by 30.
    const OrrinEngine::Vector3 moved = after - before;
    if (OrrinEngine::Object::op_Implicit(mPanel))
    {
        const OrrinEngine::Vector2 co = mPanel->get_clipOffset();
        mPanel->set_clipOffset(OrrinEngine::Vector2(co.x - moved.x, co.y - moved.y));
    }
    if (OrrinEngine::Object::op_Implicit(mDrag))
        mDrag->UpdateScrollbars(false);
    // Runs after the position and offset are written and the component is disabled, so a callback
    // may call `Begin` again and the new motion stays enabled.
    if (arrived && onFinished)
    {
        current = this;
        onFinished->Invoke();
        current = nullptr;
    }
}

}

SCRIPT_DEFINE_CLASS_FLAGS(UiToolkit::SpringPanel::OnFinished, System::MulticastDelegate, "", "SpringPanelOnFinished",
                          UiToolkit::GetScriptImage, ScriptRuntime::kTypePublic | ScriptRuntime::kTypeSealed)
{
    ScriptRuntime::DelegateOf<void()>::DefineInvoke<UiToolkit::SpringPanel::OnFinished>(builder.GetClass());
}

SCRIPT_DEFINE_CLASS(UiToolkit::SpringPanel, OrrinEngine::ScriptBehaviour, "", "SpringPanel",
                    UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    using Self = UiToolkit::SpringPanel;
    builder.StaticField<&Self::current>("current");
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(strength);
    SCRIPT_FIELD(onFinished);
    SCRIPT_FIELD(mPanel, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mTrans, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_FIELD(mDrag, kFieldPrivate | kFieldNotSerialized);
    SCRIPT_METHOD(Begin);
    builder.Virtual<&Self::BaseAdvanceTowardsPosition>("AdvanceTowardsPosition", kMethodFamily);
}
