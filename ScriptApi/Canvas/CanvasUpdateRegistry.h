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

namespace OrrinEngine::UI
{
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
    IndexedSet* m_LayoutRebuildQueue = nullptr;
    IndexedSet* m_GraphicRebuildQueue = nullptr;

private:
    void RunStages(IndexedSet* queue, CanvasUpdate first, CanvasUpdate last);
};
} // namespace OrrinEngine::UI
