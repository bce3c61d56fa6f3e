/*
 * Switches tweens, numbers widget depths and sets layers across an object's hierarchy, keeping no
 * state between calls. The tween calls loop over the array from a single component search, and
 * PlayTweenGroup passes a matching tween's own object and runtime type to the private helper,
 * which disables its rivals. The depth and layer calls instead recurse through transform children,
 * with no test of whether a child is active.
 */
#include "Game/Shared/UIUtil.h"

#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Corlib/Array.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/Transform/Transform.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UIWidget.h"

namespace Game
{

namespace
{
using UiToolkit::UITweener;

ScriptRuntime::ArrayOf<UITweener*>* ActiveTweensUnder(OrrinEngine::GameObject* obj)
{
    return reinterpret_cast<ScriptRuntime::ArrayOf<UITweener*>*>(
        ScriptRuntime::Ref<OrrinEngine::GameObject>(obj)->GetComponentsInChildren(
            ScriptRuntime::TypeObjectOf<UITweener>(), false));
}
}

void UIUtil::DisableAllTweens(OrrinEngine::GameObject* obj)
{
    for (UITweener* tween : *ActiveTweensUnder(obj))
        tween->set_enabled(false);
}

void UIUtil::PlayTweenGroup(OrrinEngine::GameObject* obj, int32_t group)
{
    for (UITweener* tween : *ActiveTweensUnder(obj))
    {
        if (tween->tweenGroup != group)
            continue;
        tween->ResetToBeginning();
        tween->PlayForward();
        // Looks at the tween's own object, not its children. When group 1 plays, a group 2 tween
        // of the same type beside this one is disabled, while one of another type keeps its state.
        DisableAllTweensNotInGroupOfType(tween->get_gameObject().Get(),
                                         tween->GetType(), group);
    }
}

void UIUtil::DisableAllTweensNotInGroupOfType(OrrinEngine::GameObject* obj, System::Type* t, int32_t group)
{
    auto* tweens = reinterpret_cast<ScriptRuntime::ArrayOf<UITweener*>*>(
        ScriptRuntime::Ref<OrrinEngine::GameObject>(obj)->GetComponents(t));
    for (UITweener* tween : *tweens)
        // GetComponents also finds subclasses; only the exact type is meant.
        if (tween->GetType() == t && tween->tweenGroup != group)
            tween->set_enabled(false);
}

void UIUtil::SetDepthFromParent(UiToolkit::UIWidget* lastWidgetParent, OrrinEngine::Transform* immediateParent,
                                int32_t depthOffset)
{
    // With a parent depth of 10 and an offset of 0, the first widget child gets 11 and the second
    // 12. The recursive calls pass 0, so the offset counts at the outermost level only.
    int32_t depth = ScriptRuntime::Ref<UiToolkit::UIWidget>(lastWidgetParent)->get_depth() + depthOffset + 1;
    ScriptRuntime::Ref<OrrinEngine::Transform> parent(immediateParent);
    for (int32_t i = 0; i < parent->get_childCount(); ++i)
    {
        ScriptRuntime::Ref<OrrinEngine::Transform> child = parent->GetChild(i);
        ScriptRuntime::Ref<UiToolkit::UIWidget> widget = child->GetComponent<UiToolkit::UIWidget>();
        // A child without a widget uses up no number; its own children are numbered from the
        // nearest widget above it.
        if (OrrinEngine::Object::op_Implicit(widget.Get()))
        {
            widget->set_depth(depth++);
            // Must follow set_depth, because the nested call reads this widget's depth as its
            // base.
            SetDepthFromParent(widget.Get(), child.Get(), 0);
        }
        else
            SetDepthFromParent(lastWidgetParent, child.Get(), 0);
    }
}

void UIUtil::SetLayerRecursive(OrrinEngine::GameObject* gameObject, int32_t layer)
{
    ScriptRuntime::Ref<OrrinEngine::GameObject> object(gameObject);
    object->set_layer(layer);
    ScriptRuntime::Ref<OrrinEngine::Transform> transform = object->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
        SetLayerRecursive(transform->GetChild(i)->get_gameObject().Get(), layer);
}

}

SCRIPT_DEFINE_CLASS(Game::UIUtil, System::Object, "", "UIUtil", Game::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_METHOD(DisableAllTweens);
    SCRIPT_METHOD(PlayTweenGroup);
    SCRIPT_METHOD(DisableAllTweensNotInGroupOfType, kMethodPrivate);
    SCRIPT_METHOD(SetDepthFromParent);
    SCRIPT_METHOD(SetLayerRecursive);
}
