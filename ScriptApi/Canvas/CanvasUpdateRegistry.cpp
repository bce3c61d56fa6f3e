/*
 * Keeps two queues of UI elements awaiting a rebuild and empties them in PerformUpdate. Elements
 * enter through the static register methods, which create the single registry on first use; its
 * constructor hooks PerformUpdate to the canvas event. An update discards dead elements, sorts the
 * layout queue and runs its three stages, then runs the two graphic stages, so graphics are built
 * from finished layout. Two flags mark which queue is being walked, and the static methods consult
 * them to refuse changes that would upset the walk. Elements are called through the script
 * interface at the end.
 */
#include "ScriptApi/Canvas/CanvasUpdateRegistry.h"

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Services/Debug.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
namespace
{
// ICanvasElement has no C++ base in common with System::Object, so the pointer is reinterpreted;
// this relies on an interface reference being the object's own address.
System::Object* AsObject(ICanvasElement* element)
{
    return reinterpret_cast<System::Object*>(element);
}

// A component is valid only while its engine object exists; other elements while they are not null.
bool ObjectValidForUpdate(System::Object* element)
{
    if (!element)
        return false;
    // The class is checked first because only engine objects can be destroyed while still
    // referenced; their equality operator reports that as equal to null.
    if (ScriptRuntime::IsAssignableFrom(ScriptRuntime::ClassOf<Object>(), element->GetClass()))
        return !Object::op_Equality(static_cast<Object*>(element), nullptr);
    return true;
}

// The filter used before the stages start. It asks the element itself, while ObjectValidForUpdate
// repeats a check during the walk.
bool IsNullOrDestroyed(ICanvasElement* element)
{
    return !element || element->IsDestroyed();
}

// Counts ancestors, leaving out the transform itself: a root gives 0, its child 1, its grandchild
// 2. A null transform also gives 0.
int32_t ParentCount(Transform* transform)
{
    if (!transform)
        return 0;
    int32_t count = 0;
    for (Transform* parent = transform->get_parent(); parent; parent = parent->get_parent())
        ++count;
    return count;
}


void LogRefused(const char* format, ICanvasElement* element)
{
    Debug::LogError(System::String::Format(System::String::New(format), AsObject(element)));
}
} // namespace

CanvasUpdateRegistry* CanvasUpdateRegistry::s_Instance = nullptr;
System::Comparison<ICanvasElement*>* CanvasUpdateRegistry::s_SortLayoutFunction = nullptr;

CanvasUpdateRegistry::CanvasUpdateRegistry()
    : m_LayoutRebuildQueue(ScriptRuntime::New<IndexedSet<ICanvasElement*>>()),
      m_GraphicRebuildQueue(ScriptRuntime::New<IndexedSet<ICanvasElement*>>())
{
    // The comparison is static and built once. It has to exist before the subscription below can
    // bring about an update that sorts with it.
    if (!s_SortLayoutFunction)
        s_SortLayoutFunction = System::Comparison<ICanvasElement*>::FromFunction<&CanvasUpdateRegistry::SortLayoutList>();
    Canvas::add_willRenderCanvases(
        ScriptRuntime::DelegateOf<void()>::FromMember<&CanvasUpdateRegistry::PerformUpdate, WillRenderCanvases>(this));
}

// Any static call here creates the registry and subscribes it, including a mere query such as
// IsRebuildingLayout.
CanvasUpdateRegistry* CanvasUpdateRegistry::get_instance()
{
    if (!s_Instance)
        s_Instance = ScriptRuntime::New<CanvasUpdateRegistry>();
    return s_Instance;
}

// There is no flag test: an element queued while layout stages run joins the running walk,
// unsorted. One queued during the graphic stages waits for the next update, because the layout
// queue has already been emptied.
void CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(ICanvasElement* element)
{
    get_instance()->m_LayoutRebuildQueue->Add(element);
}

// An element queued during the layout stages is still rebuilt in the same update, since the
// graphic stages come afterwards.
void CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(ICanvasElement* element)
{
    CanvasUpdateRegistry* registry = get_instance();
    if (registry->m_PerformingGraphicUpdate)
    {
        LogRefused("Trying to add {0} for graphic rebuild while we are already inside a graphic rebuild loop. This is "
                   "not supported.",
                   element);
        return;
    }
    registry->m_GraphicRebuildQueue->Add(element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element)
{
    static const char* const kRefused =
        "Trying to remove {0} from rebuild list while we are already inside a rebuild loop. This is not supported.";
    CanvasUpdateRegistry* registry = get_instance();
    // The two queues are judged separately: during layout stages the layout removal is refused
    // while the graphic removal still goes through. Removing from a queue being walked by index
    // could shift elements past the walk.
    if (registry->m_PerformingLayoutUpdate)
        LogRefused(kRefused, element);
    else
        registry->m_LayoutRebuildQueue->Remove(element);
    if (registry->m_PerformingGraphicUpdate)
        LogRefused(kRefused, element);
    else
        registry->m_GraphicRebuildQueue->Remove(element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout()
{
    return get_instance()->m_PerformingLayoutUpdate;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics()
{
    return get_instance()->m_PerformingGraphicUpdate;
}

// The count is read again on every step: elements queued during a stage join it and the stages after it.
int32_t CanvasUpdateRegistry::SortLayoutList(ICanvasElement* x, ICanvasElement* y)
{
    // Neither element is tested for null here; PerformUpdate removes null entries before it sorts.
    const int32_t first = ParentCount(x->get_transform());
    const int32_t second = ParentCount(y->get_transform());
    return first < second ? -1 : (first > second ? 1 : 0);
}

// Takes the whole queue through one stage before starting the next, so each element has finished
// Prelayout before any begins Layout.
void CanvasUpdateRegistry::RunStages(IndexedSet<ICanvasElement*>* queue, CanvasUpdate first, CanvasUpdate last)
{
    for (int32_t stage = int32_t(first); stage <= int32_t(last); ++stage)
    {
        // An element added by a Rebuild during Layout gets Layout and PostLayout but has missed
        // Prelayout.
        for (int32_t i = 0; i < queue->get_Count(); ++i)
        {
            ICanvasElement* element = queue->get_Item(i);
            // Checked at each step because an earlier Rebuild in this same walk may have destroyed
            // the element. It is skipped, not removed, so the positions stay put.
            if (!ObjectValidForUpdate(AsObject(element)))
                continue;
            // A script exception from one element is logged and the walk goes on. If it escaped,
            // PerformUpdate would leave its flag set and the queue uncleared, and later changes to
            // that queue would be refused.
            try
            {
                element->Rebuild(CanvasUpdate(stage));
            }
            catch (const ScriptRuntime::ScriptException& thrown)
            {
                Debug::LogException(thrown.GetException(), element->get_transform());
            }
        }
    }
}

void CanvasUpdateRegistry::PerformUpdate()
{
    auto* nullOrDestroyed = System::Predicate<ICanvasElement*>::FromLambda(&IsNullOrDestroyed);
    // Dead entries must go before the sort, which calls get_transform on the elements.
    m_LayoutRebuildQueue->RemoveAll(nullOrDestroyed);
    m_GraphicRebuildQueue->RemoveAll(nullOrDestroyed);

    m_PerformingLayoutUpdate = true;
    m_LayoutRebuildQueue->Sort(s_SortLayoutFunction);
    RunStages(m_LayoutRebuildQueue, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
    // The queue is cleared while its flag is still set, so the flag covers the whole time from
    // sorting to emptying.
    m_LayoutRebuildQueue->Clear();
    m_PerformingLayoutUpdate = false;

    // Graphic stages start after the layout flag has dropped and need no sorting; the queue is
    // walked as it stands.
    m_PerformingGraphicUpdate = true;
    RunStages(m_GraphicRebuildQueue, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
    m_GraphicRebuildQueue->Clear();
    m_PerformingGraphicUpdate = false;
}

// These three methods dispatch by name and argument count to the implementing script class, so the
// strings must match those registered with AbstractMethod below.
void ICanvasElement::Rebuild(CanvasUpdate executing)
{
    SCRIPT_INTERFACE_CALL(void, "Rebuild", 1, executing);
}
Transform* ICanvasElement::get_transform()
{
    SCRIPT_INTERFACE_CALL(Transform*, "get_transform", 0);
}
bool ICanvasElement::IsDestroyed()
{
    SCRIPT_INTERFACE_CALL(bool, "IsDestroyed", 0);
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, CanvasUpdate, "OrrinEngine.UI", "CanvasUpdate", OrrinEngine::GetScriptImage,
                         ORRIN_ENUM_CanvasUpdate)

SCRIPT_DEFINE_INTERFACE(OrrinEngine::UI::ICanvasElement, "OrrinEngine.UI", "ICanvasElement",
                        OrrinEngine::GetScriptImage)
{
    builder.AbstractMethod<void(OrrinEngine::UI::CanvasUpdate)>("Rebuild");
    builder.AbstractMethod<OrrinEngine::Transform*()>("get_transform");
    builder.AbstractMethod<bool()>("IsDestroyed");
}

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::CanvasUpdateRegistry, System::Object, "OrrinEngine.UI", "CanvasUpdateRegistry",
                    OrrinEngine::GetScriptImage)
{
    using OrrinEngine::UI::CanvasUpdateRegistry;
    builder.StaticField<&CanvasUpdateRegistry::s_Instance>("s_Instance", ScriptRuntime::kFieldPrivate);
    builder.StaticField<&CanvasUpdateRegistry::s_SortLayoutFunction>("s_SortLayoutFunction",
                                                                     ScriptRuntime::kFieldPrivate);
    builder.Field<&CanvasUpdateRegistry::m_PerformingLayoutUpdate>("m_PerformingLayoutUpdate",
                                                                   ScriptRuntime::kFieldPrivate);
    builder.Field<&CanvasUpdateRegistry::m_PerformingGraphicUpdate>("m_PerformingGraphicUpdate",
                                                                    ScriptRuntime::kFieldPrivate);
    builder.Field<&CanvasUpdateRegistry::m_LayoutRebuildQueue>("m_LayoutRebuildQueue", ScriptRuntime::kFieldPrivate);
    builder.Field<&CanvasUpdateRegistry::m_GraphicRebuildQueue>("m_GraphicRebuildQueue",
                                                                ScriptRuntime::kFieldPrivate);
    builder.Method<&CanvasUpdateRegistry::get_instance>("get_instance");
    builder.Method<&CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild>(
        "RegisterCanvasElementForLayoutRebuild");
    builder.Method<&CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild>(
        "RegisterCanvasElementForGraphicRebuild");
    builder.Method<&CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild>("UnRegisterCanvasElementForRebuild");
    builder.Method<&CanvasUpdateRegistry::IsRebuildingLayout>("IsRebuildingLayout");
    builder.Method<&CanvasUpdateRegistry::IsRebuildingGraphics>("IsRebuildingGraphics");
    // Private to scripts; the delegate made in the constructor is what brings the event here.
    builder.Method<&CanvasUpdateRegistry::PerformUpdate>("PerformUpdate", ScriptRuntime::kMethodPrivate);
    builder.Method<&CanvasUpdateRegistry::SortLayoutList>("SortLayoutList", ScriptRuntime::kMethodPrivate);
}
