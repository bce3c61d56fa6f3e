#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Corlib/Object.h"
#include "Platform/ScriptRuntime/EnumTable.h"

namespace OrrinEngine
{
class Transform;
}

// The once-a-frame rebuild queues of the script UI: layout first (outer elements before inner ones), then
// graphics, run from the canvas's will-render event.

namespace System
{
template <class T>
class Comparison;
}

namespace OrrinEngine::UI
{
template <class T>
class IndexedSet;

#define ORRIN_ENUM_CanvasUpdate(ENTRY) \
    ENTRY(Prelayout, 0) ENTRY(Layout, 1) ENTRY(PostLayout, 2) ENTRY(PreRender, 3) ENTRY(LatePreRender, 4) \
        ENTRY(MaxUpdateValue, 5)
enum class CanvasUpdate : int32_t
{
    ORRIN_ENUM_CanvasUpdate(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(CanvasUpdate);

// Anything that can be queued for rebuild.
struct ICanvasElement
{
    SCRIPT_INTERFACE(ICanvasElement)
    void Rebuild(CanvasUpdate executing);
    Transform* get_transform();
    bool IsDestroyed();
};

class CanvasUpdateRegistry : public System::Object
{
    SCRIPT_CLASS(CanvasUpdateRegistry)
public:
    // Subscribes the update to the will-render event; nothing unsubscribes it.
    CanvasUpdateRegistry();

    static CanvasUpdateRegistry* get_instance();
    static void RegisterCanvasElementForLayoutRebuild(ICanvasElement* element);
    // Refused with an error while the graphic stages run.
    static void RegisterCanvasElementForGraphicRebuild(ICanvasElement* element);
    // Each queue refuses the removal with an error while its own stages run.
    static void UnRegisterCanvasElementForRebuild(ICanvasElement* element);
    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    void PerformUpdate();

    static CanvasUpdateRegistry* s_Instance;
    bool m_PerformingLayoutUpdate = false;
    bool m_PerformingGraphicUpdate = false;
    IndexedSet<ICanvasElement*>* m_LayoutRebuildQueue = nullptr;
    IndexedSet<ICanvasElement*>* m_GraphicRebuildQueue = nullptr;
    static System::Comparison<ICanvasElement*>* s_SortLayoutFunction;

private:
    // Outer elements first: ascending by the number of ancestors; equal counts have no defined order.
    static int32_t SortLayoutList(ICanvasElement* x, ICanvasElement* y);
    void RunStages(IndexedSet<ICanvasElement*>* queue, CanvasUpdate first, CanvasUpdate last);
};
} // namespace OrrinEngine::UI
