/*
 * Turns a change on one rect into a queued layout pass over the subtree that depends on it.
 * Marking climbs from the changed rect through its layout-group parents, boxes a rebuilder for the
 * root it reaches and hands it to CanvasUpdateRegistry. Rebuild later walks that subtree four
 * times: calculate and place horizontally, then calculate and place vertically. The walks borrow
 * component lists from ComponentListPool and give them back before returning. Requests to reapply
 * driven properties enter through the same marking path.
 */
#include "ScriptApi/CanvasLayout/LayoutRebuilder.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/Corlib/Type.h"
#include "Platform/ScriptRuntime/Heap.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/ListPools.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Canvas/UIBehaviour.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
RectTransform* LayoutRebuilderRect(Transform* transform)
{
    // Callers test the result before using it, so a transform that is not a RectTransform ends a
    // climb or a descent at that point.
    return ScriptRuntime::As<RectTransform>(reinterpret_cast<System::Object*>(transform));
}

// The components of the rect's object that implement I, enabled behaviours only, in a pooled list.
template <class I>
ComponentList* LayoutRebuilderComponents(RectTransform* rect)
{
    // The list is borrowed: whoever calls this must hand it back with ComponentListPool::Release
    // when done.
    ComponentList* components = ComponentListPool::Get();
    GetComponentsInto(rect, ScriptRuntime::TypeObjectOf<I>(), components);
    return components;
}
} // namespace

// Made at the type's first use and never removed: a request to reapply driven properties becomes a layout mark.
void LayoutRebuilder::SubscribeOnce()
{
    static bool s_Subscribed = false;
    if (s_Subscribed)
        return;
    // Set before the setup below, so a nested call made while the class is being readied returns
    // at once instead of adding a second handler.
    s_Subscribed = true;
    ScriptRuntime::ClassOf<LayoutRebuilder>()->EnsureReady(); // registers the handler's method record
    RectTransform::add_reapplyDrivenProperties(
        OrrinEngine::ReapplyDrivenProperties::FromFunction<&LayoutRebuilder::ReapplyDrivenProperties,
                                                           OrrinEngine::ReapplyDrivenProperties>());
}

LayoutRebuilder::LayoutRebuilder(RectTransform* controller)
{
    SubscribeOnce();
    // A plain pointer test, because the hash call below needs an object to run on.
    if (!controller)
        ScriptRuntime::RaiseNullReferenceException();
    m_ToRebuild = controller;
    // Taken once and kept: GetHashCode returns this field without touching the root, so a queued
    // entry keeps its hash even if the root is destroyed while it waits.
    m_CachedHashFromTransform = reinterpret_cast<System::Object*>(controller)->GetHashCode();
}

void LayoutRebuilder::StripDisabledBehavioursFromList(ComponentList* components)
{
    // Runs backwards because RemoveAt shifts later items down. Removing index 1 of three moves the
    // item at index 2 to index 1, and that one has already been checked.
    for (int32_t i = components->get_Count() - 1; i >= 0; --i)
    {
        // A component that is not a Behaviour has no enabled state to test, so it stays in the
        // list.
        auto* behaviour = ScriptRuntime::As<Behaviour>(reinterpret_cast<System::Object*>(components->get_Item(i)));
        if (behaviour && (!behaviour->get_enabled() || !behaviour->get_isActiveAndEnabled()))
            components->RemoveAt(i);
    }
}

bool LayoutRebuilder::ValidLayoutGroup(RectTransform* parent)
{
    // The climb in MarkLayoutForRebuild passes the parent in untested, so the top of the hierarchy
    // is turned away here and that ends its loop.
    if (!OrrinEngine::Object::op_Implicit(parent))
        return false;
    ComponentList* components = LayoutRebuilderComponents<ILayoutGroup>(parent);
    StripDisabledBehavioursFromList(components);
    const bool valid = components->get_Count() > 0;
    ComponentListPool::Release(components);
    return valid;
}

// Asked only when the climb found no group above the rect, to tell whether the rect itself has an
// enabled controller worth running.
bool LayoutRebuilder::ValidController(RectTransform* layoutRoot)
{
    if (!OrrinEngine::Object::op_Implicit(layoutRoot))
        return false;
    ComponentList* components = LayoutRebuilderComponents<ILayoutController>(layoutRoot);
    StripDisabledBehavioursFromList(components);
    const bool valid = components->get_Count() > 0;
    ComponentListPool::Release(components);
    return valid;
}

// Example: C sits in B, B in A, with enabled groups on A and B and none on A's parent. The climb
// goes from C to B, then to A, and queues A. If B had no group, the climb would stop at C even
// though A has one, and C would be queued only if it has a controller of its own.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect)
{
    // This static entry can run before a rebuilder has been constructed, so it subscribes as well
    // as the constructor.
    SubscribeOnce();
    if (!OrrinEngine::Object::op_Implicit(rect))
        return;
    RectTransform* layoutRoot = rect;
    while (true)
    {
        RectTransform* parent = LayoutRebuilderRect(layoutRoot->get_parent());
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    // A root reached by climbing has already passed ValidLayoutGroup, so only an unmoved rect
    // needs the controller test.
    if (layoutRoot == rect && !ValidController(layoutRoot))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(RectTransform* controller)
{
    // Returns quietly before the constructor, which raises an error on null.
    if (!OrrinEngine::Object::op_Implicit(controller))
        return;
    // The queue keeps a boxed copy; an equal copy already queued makes this one garbage.
    System::Object* boxed = ScriptRuntime::Box(LayoutRebuilder(controller));
    // The cast relies on the struct being registered below as implementing ICanvasElement.
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(reinterpret_cast<ICanvasElement*>(boxed));
}

void LayoutRebuilder::ReapplyDrivenProperties(RectTransform* driven)
{
    MarkLayoutForRebuild(driven);
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    // Calls for the other canvas stages do nothing.
    if (executing != CanvasUpdate::Layout)
        return;
    // The order of the four walks matters: widths are calculated and placed over the whole subtree
    // before heights are calculated, so an element's height may depend on its final width. The
    // lambdas capture nothing, which lets them convert to the plain function pointer the walks
    // take.
    PerformLayoutCalculation(m_ToRebuild, [](Component* e) {
        reinterpret_cast<ILayoutElement*>(e)->CalculateLayoutInputHorizontal();
    });
    PerformLayoutControl(m_ToRebuild, [](Component* e) { reinterpret_cast<ILayoutController*>(e)->SetLayoutHorizontal(); });
    PerformLayoutCalculation(m_ToRebuild, [](Component* e) {
        reinterpret_cast<ILayoutElement*>(e)->CalculateLayoutInputVertical();
    });
    PerformLayoutControl(m_ToRebuild, [](Component* e) { reinterpret_cast<ILayoutController*>(e)->SetLayoutVertical(); });
}

// Children before parents, so a parent's sizes can sum its children's.
void LayoutRebuilder::PerformLayoutCalculation(RectTransform* rect, void (*action)(Component* component))
{
    // Covers a root destroyed between marking and rebuilding, as well as a child without a
    // RectTransform.
    if (!OrrinEngine::Object::op_Implicit(rect))
        return;
    ComponentList* components = LayoutRebuilderComponents<ILayoutElement>(rect);
    StripDisabledBehavioursFromList(components);
    // A rect without an enabled layout element cuts off the walk: its children are not visited,
    // even if they hold elements themselves.
    if (components->get_Count() > 0)
    {
        // The recursion runs while this level's list is still in use, so each level borrows its
        // own.
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            PerformLayoutCalculation(LayoutRebuilderRect(rect->GetChild(i)), action);
        for (int32_t i = 0; i < components->get_Count(); ++i)
            action(components->get_Item(i));
    }
    ComponentListPool::Release(components);
}

// Parents before children; on one object the self controllers size the rect before the groups fill it.
void LayoutRebuilder::PerformLayoutControl(RectTransform* rect, void (*action)(Component* component))
{
    if (!OrrinEngine::Object::op_Implicit(rect))
        return;
    ComponentList* components = LayoutRebuilderComponents<ILayoutController>(rect);
    StripDisabledBehavioursFromList(components);
    // Pruned by controllers here, not elements: a rect with no enabled controller stops the
    // descent to its children.
    if (components->get_Count() > 0)
    {
        ScriptRuntime::Class* selfController = ScriptRuntime::ClassOf<ILayoutSelfController>();
        // Two passes over one list give the order without sorting. With a group at index 0 and a
        // self controller at index 1, the first pass calls index 1 and the second calls index 0.
        for (int32_t i = 0; i < components->get_Count(); ++i)
            if (ScriptRuntime::IsInstanceOf(reinterpret_cast<System::Object*>(components->get_Item(i)), selfController))
                action(components->get_Item(i));
        for (int32_t i = 0; i < components->get_Count(); ++i)
            if (!ScriptRuntime::IsInstanceOf(reinterpret_cast<System::Object*>(components->get_Item(i)), selfController))
                action(components->get_Item(i));
        // Children come last, since the controllers above may just have changed the rects they
        // work within.
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            PerformLayoutControl(LayoutRebuilderRect(rect->GetChild(i)), action);
    }
    ComponentListPool::Release(components);
}

Transform* LayoutRebuilder::get_transform()
{
    return m_ToRebuild;
}

bool LayoutRebuilder::IsDestroyed()
{
    return !OrrinEngine::Object::op_Implicit(m_ToRebuild);
}

bool LayoutRebuilder::Equals(LayoutRebuilder other)
{
    // Compares the roots alone, by the engine's object equality; the cached hash plays no part in
    // this typed overload.
    return OrrinEngine::Object::op_Equality(m_ToRebuild, other.m_ToRebuild);
}

System::String* LayoutRebuilder::ToString()
{
    return System::String::Concat(ScriptRuntime::Str("(Layout Rebuilder for) "),
                                  System::String::Concat(reinterpret_cast<System::Object*>(m_ToRebuild)));
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_STRUCT(OrrinEngine::UI, LayoutRebuilder, "OrrinEngine.UI", "LayoutRebuilder", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::UI::LayoutRebuilder;
    builder.Implements<OrrinEngine::UI::ICanvasElement>();
    builder.Field<&LayoutRebuilder::m_ToRebuild>("m_ToRebuild", kFieldPrivate);
    builder.Field<&LayoutRebuilder::m_CachedHashFromTransform>("m_CachedHashFromTransform", kFieldPrivate);
    builder.Constructor<OrrinEngine::RectTransform*>();
    // Equals(object) stays the value type's: field by field, which for this layout is the root and its hash.
    builder.Override<&LayoutRebuilder::GetHashCode>("GetHashCode");
    builder.Override<&LayoutRebuilder::ToString>("ToString");
    SCRIPT_METHOD(MarkLayoutForRebuild);
    builder.Method<&LayoutRebuilder::MarkLayoutRootForRebuild>("MarkLayoutRootForRebuild", kMethodPrivate);
    // SubscribeOnce readies the class so that this record exists before it builds the handler from
    // the same function.
    builder.Method<&LayoutRebuilder::ReapplyDrivenProperties>("ReapplyDrivenProperties", kMethodPrivate);
    SCRIPT_METHOD(Rebuild);
    SCRIPT_METHOD(get_transform);
    SCRIPT_METHOD(IsDestroyed);
    SCRIPT_METHOD(Equals);
}
