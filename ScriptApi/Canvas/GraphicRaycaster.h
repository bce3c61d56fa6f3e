#pragma once

#include "Platform/ScriptRuntime/EnumTable.h"
#include "ScriptApi/EventSystems/BaseRaycaster.h"
#include "ScriptApi/Maths/Vector2.h"
#include "ScriptApi/Services/LayerMask.h"

// OrrinEngine.UI.GraphicRaycaster: the raycaster on a canvas. It tests every graphic of its canvas against the
// pointer, front-most first, drops graphics that face away, and lets physics geometry in front of the canvas
// block the hits.

namespace OrrinEngine
{
class Canvas;
struct Ray;
}

namespace OrrinEngine::UI
{
class Graphic;
using GraphicList = System::Collections::Generic::List<Graphic*>;

#define ORRIN_ENUM_BlockingObjects(ENTRY) ENTRY(None, 0) ENTRY(TwoD, 1) ENTRY(ThreeD, 2) ENTRY(All, 3)
enum class BlockingObjects : int32_t
{
    ORRIN_ENUM_BlockingObjects(SCRIPT_ENUM_VALUE)
};
SCRIPT_ENUM(BlockingObjects);

class GraphicRaycaster : public EventSystems::BaseRaycaster
{
    SCRIPT_CLASS(GraphicRaycaster)
public:
    static constexpr int32_t kNoEventMaskSet = -1;

    GraphicRaycaster();

    Canvas* get_canvas();
    bool get_ignoreReversedGraphics() { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects get_blockingObjects() { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }

    void Raycast(EventSystems::PointerEventData* eventData, EventSystems::RaycastResultList* resultAppendList);
    Camera* get_eventCamera();
    int32_t get_sortOrderPriority();
    int32_t get_renderOrderPriority();
    // The canvas's graphics under the point that accept the hit, front-most first, appended to results.
    static void Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results);

    bool m_IgnoreReversedGraphics = true;
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
    LayerMask m_BlockingMask = LayerMask(kNoEventMaskSet);
    Canvas* m_Canvas = nullptr;
    GraphicList* m_RaycastResults = nullptr;
    static GraphicList* s_SortedGraphics;

private:
    // The distance along the ray to the first blocking collider; the largest float when nothing blocks.
    float BlockingDistance(Camera* eventCamera, const Ray& ray);
};
} // namespace OrrinEngine::UI
