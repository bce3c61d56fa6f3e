/*
 * Finds which graphics of one canvas lie under a pointer and appends a hit for each to the event
 * system's result list. The member Raycast picks a camera, rejects pointers outside the view and
 * measures how far the ray gets before a scene collider stops it. It then has the static Raycast
 * collect the graphics under the point, highest depth first, and filters them by facing and
 * distance. The sorting scratch is static and shared by all raycasters, so one static Raycast must
 * finish before another starts. The tail of the file registers the class with the script runtime.
 */
#include "ScriptApi/Canvas/GraphicRaycaster.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <vector>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Core/Object.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptApi/Canvas/Canvas.h"
#include "ScriptApi/Canvas/Graphic.h"
#include "ScriptApi/Canvas/IndexedSet.h"
#include "ScriptApi/Canvas/RectTransform.h"
#include "ScriptApi/Core/GameObject.h"
#include "ScriptApi/EventSystems/PointerEventData.h"
#include "ScriptApi/Maths/Ray.h"
#include "ScriptApi/OrrinEngineImage.h"
#include "ScriptApi/Physics/Physics.h"
#include "ScriptApi/Physics/Physics2D.h"
#include "ScriptApi/Rendering/Camera.h"
#include "ScriptApi/ScriptAttributes.h"
#include "ScriptApi/Services/Screen.h"
#include "ScriptApi/Transform/Transform.h"

namespace OrrinEngine::UI
{
GraphicList* GraphicRaycaster::s_SortedGraphics = nullptr;

GraphicRaycaster::GraphicRaycaster() : m_RaycastResults(ScriptRuntime::New<GraphicList>()) {}

Canvas* GraphicRaycaster::get_canvas()
{
    // Looked up on first use and again whenever the cached canvas tests false. The result can
    // still be null, which the member Raycast checks before going on.
    if (!OrrinEngine::Object::op_Implicit(m_Canvas))
        m_Canvas = GetComponent<Canvas>().Get();
    return m_Canvas;
}

Camera* GraphicRaycaster::get_eventCamera()
{
    Canvas* canvas = get_canvas();
    // Null tells the callers to work in plain screen coordinates. Overlay canvases always get
    // null, and so does a ScreenSpaceCamera canvas with no camera assigned; any other mode without
    // a camera falls back to the main one.
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    Camera* world = canvas->get_worldCamera();
    if (canvas->get_renderMode() == RenderMode::ScreenSpaceCamera && !OrrinEngine::Object::op_Implicit(world))
        return nullptr;
    return OrrinEngine::Object::op_Implicit(world) ? world : Camera::get_main();
}

int32_t GraphicRaycaster::get_sortOrderPriority()
{
    Canvas* canvas = get_canvas();
    // INT_MIN is the lowest int, so by this number no canvas of another mode ranks above an
    // overlay one, even one with a negative sorting order.
    return canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay ? canvas->get_sortingOrder() : INT_MIN;
}

int32_t GraphicRaycaster::get_renderOrderPriority()
{
    Canvas* canvas = get_canvas();
    return canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay ? canvas->get_renderOrder() : INT_MIN;
}

// Appends to results without clearing it, so the caller must pass an emptied list if it wants only
// this call's hits.
void GraphicRaycaster::Raycast(Canvas* canvas, Camera* eventCamera, Vector2 pointerPosition, GraphicList* results)
{
    if (!s_SortedGraphics)
        s_SortedGraphics = ScriptRuntime::New<GraphicList>();
    IndexedSet<Graphic*>* graphics = GraphicRegistry::GetGraphicsForCanvas(canvas);
    s_SortedGraphics->Clear();
    for (int32_t i = 0; i < graphics->get_Count(); ++i)
    {
        Graphic* graphic = graphics->get_Item(i);
        if (graphic->get_depth() == -1)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(graphic->get_rectTransform(), pointerPosition,
                                                                eventCamera))
            continue;
        // Asked last because Graphic::Raycast expects a point already inside the rect. The virtual
        // call lets a script subclass's override decide.
        if (ScriptRuntime::CallVirtual<&Graphic::Raycast>(graphic, pointerPosition, eventCamera))
            s_SortedGraphics->Add(graphic);
    }
    // Depths are read once per graphic rather than once per comparison; equal depths keep no defined order. The
    // scratch only mirrors the sorted list, which keeps the graphics alive.
    struct DepthEntry
    {
        int32_t depth;
        Graphic* graphic;
    };
    // Static so that its capacity survives between calls; clear() drops the entries but keeps the
    // storage. Entries left over from the last call are bare pointers and must not be read before
    // the refill.
    static std::vector<DepthEntry> s_ByDepth;
    s_ByDepth.clear();
    for (int32_t i = 0; i < s_SortedGraphics->get_Count(); ++i)
        s_ByDepth.push_back(DepthEntry{s_SortedGraphics->get_Item(i)->get_depth(), s_SortedGraphics->get_Item(i)});
    // Descending, so depths 2, 7, 4 come out as 7, 4, 2. The comparison must stay strict: with >=
    // equal depths would break the ordering std::sort requires.
    std::sort(s_ByDepth.begin(), s_ByDepth.end(), [](const DepthEntry& a, const DepthEntry& b) { return a.depth > b.depth; });
    for (const DepthEntry& entry : s_ByDepth)
        results->Add(entry.graphic);
}

// Returns the distance at which a collider stops the ray; graphics at or beyond it are dropped by
// the caller. FLT_MAX means nothing blocks.
float GraphicRaycaster::BlockingDistance(Camera* eventCamera, const Ray& ray)
{
    float hitDistance = FLT_MAX;
    if (get_canvas()->get_renderMode() == RenderMode::ScreenSpaceOverlay || m_BlockingObjects == BlockingObjects::None)
        return hitDistance;
    // Without an event camera there are no clip planes to measure the ray by, and nothing to block.
    if (!OrrinEngine::Object::op_Implicit(eventCamera))
        return hitDistance;
    // The cast is only as long as the camera's clip range: planes at 0.5 and 100.5 give a length
    // of 100.
    const float dist = eventCamera->get_farClipPlane() - eventCamera->get_nearClipPlane();
    if (m_BlockingObjects == BlockingObjects::ThreeD || m_BlockingObjects == BlockingObjects::All)
    {
        RaycastHit hit;
        if (Physics::Raycast(ray, hit, dist, m_BlockingMask.m_Mask))
            hitDistance = hit.m_Distance;
    }
    if (m_BlockingObjects == BlockingObjects::TwoD || m_BlockingObjects == BlockingObjects::All)
    {
        // The 2D cast uses only x and y of the ray's origin and direction. Its hit comes back as a
        // fraction of the cast length, so 0.25 of a length of 100 becomes a distance of 25.
        const RaycastHit2D hit = Physics2D::Raycast(Vector2(ray.m_Origin.x, ray.m_Origin.y),
                                                    Vector2(ray.m_Direction.x, ray.m_Direction.y), dist,
                                                    m_BlockingMask.m_Mask);
        if (hit.get_collider())
            hitDistance = hit.get_fraction() * dist;
    }
    return hitDistance;
}

void GraphicRaycaster::Raycast(EventSystems::PointerEventData* eventData,
                               EventSystems::RaycastResultList* resultAppendList)
{
    Canvas* canvas = get_canvas();
    if (!OrrinEngine::Object::op_Implicit(canvas))
        return;
    // Called virtually so that a subclass with its own event camera is respected.
    Camera* eventCamera = ScriptRuntime::CallVirtual<&EventSystems::BaseRaycaster::get_eventCamera>(this);
    const bool hasCamera = OrrinEngine::Object::op_Implicit(eventCamera);
    Vector2 pos;
    // Both branches bring the pointer to a 0 to 1 range for the bounds test below. On a 1920 by
    // 1080 screen, (960, 270) becomes (0.5, 0.25).
    if (!hasCamera)
        pos = Vector2(eventData->position.x / float(Screen::get_width()), eventData->position.y / float(Screen::get_height()));
    else
    {
        const Vector3 viewport = eventCamera->ScreenToViewportPoint(Vector3(eventData->position.x, eventData->position.y, 0));
        pos = Vector2(viewport.x, viewport.y);
    }
    if (pos.x < 0 || pos.x > 1 || pos.y < 0 || pos.y > 1)
        return;
    Ray ray;
    // Without a camera the ray keeps its default value, which is harmless: BlockingDistance
    // returns before using it and the distance below stays 0.
    if (hasCamera)
        ray = eventCamera->ScreenPointToRay(Vector3(eventData->position.x, eventData->position.y, 0));
    const float hitDistance = BlockingDistance(eventCamera, ray);

    m_RaycastResults->Clear();
    Raycast(canvas, eventCamera, eventData->position, m_RaycastResults);
    const bool overlay = canvas->get_renderMode() == RenderMode::ScreenSpaceOverlay;
    const Vector3 forward(0, 0, 1);
    for (int32_t index = 0; index < m_RaycastResults->get_Count(); ++index)
    {
        Graphic* graphic = m_RaycastResults->get_Item(index);
        GameObject* go = graphic->get_gameObject().Get();
        Transform* t = go->get_transform().Get();
        if (m_IgnoreReversedGraphics)
        {
            const Vector3 facing = t->get_rotation() * forward;
            // Compares the graphic's rotated +z axis with the camera's, or with plain +z when
            // there is no camera. A graphic turned 180 degrees away gives -1 and is skipped; one
            // seen exactly edge-on gives 0 and is skipped too.
            const Vector3 viewer = hasCamera ? eventCamera->get_transform()->get_rotation() * forward : forward;
            if (!(Vector3::Dot(viewer, facing) > 0))
                continue;
        }
        float distance = 0;
        if (hasCamera && !overlay)
        {
            const Vector3 graphicForward = t->get_forward();
            // Distance along the ray to the graphic's plane. With the plane at z 10 facing +z and
            // a ray from the origin along +z, this is 10 / 1 = 10. A negative value means the
            // plane lies behind the ray's origin.
            distance = Vector3::Dot(graphicForward, t->get_position() - ray.m_Origin) /
                       Vector3::Dot(graphicForward, ray.m_Direction);
            if (distance < 0)
                continue;
        }
        // Negated so that NaN is rejected as well, which a ray lying within the graphic's plane
        // yields as 0 / 0. Overlay graphics arrive with 0 against FLT_MAX and pass.
        if (!(distance < hitDistance))
            continue;
        EventSystems::RaycastResult result;
        result.m_GameObject = go;
        result.module = this;
        result.distance = distance;
        // Taken before the Add, so it is the result's own position in the list. Entries already
        // there count: with three present, the first hit here gets 3.
        result.index = float(resultAppendList->get_Count());
        result.depth = graphic->get_depth();
        result.sortingLayer = canvas->get_cachedSortingLayerValue();
        result.sortingOrder = canvas->get_sortingOrder();
        resultAppendList->Add(result);
    }
}
} // namespace OrrinEngine::UI

SCRIPT_DEFINE_ENUM_TABLE(OrrinEngine::UI, BlockingObjects, "OrrinEngine.UI", "GraphicRaycaster/BlockingObjects",
                         OrrinEngine::GetScriptImage, ORRIN_ENUM_BlockingObjects)

SCRIPT_DEFINE_CLASS(OrrinEngine::UI::GraphicRaycaster, OrrinEngine::EventSystems::BaseRaycaster, "OrrinEngine.UI",
                    "GraphicRaycaster", OrrinEngine::GetScriptImage)
{
    using namespace ScriptRuntime;
    using OrrinEngine::SerializeField;
    using OrrinEngine::UI::GraphicRaycaster;
    builder.Constant("kNoEventMaskSet", GraphicRaycaster::kNoEventMaskSet);
    builder.Field<&GraphicRaycaster::m_IgnoreReversedGraphics>("m_IgnoreReversedGraphics", kFieldFamily)
        .Attribute<SerializeField>();
    builder.Field<&GraphicRaycaster::m_BlockingObjects>("m_BlockingObjects", kFieldFamily).Attribute<SerializeField>();
    builder.Field<&GraphicRaycaster::m_BlockingMask>("m_BlockingMask", kFieldFamily).Attribute<SerializeField>();
    // Neither field needs saving: the canvas is looked up again on demand and the constructor
    // creates the results list.
    builder.Field<&GraphicRaycaster::m_Canvas>("m_Canvas", kFieldPrivate | kFieldNotSerialized);
    builder.Field<&GraphicRaycaster::m_RaycastResults>("m_RaycastResults", kFieldPrivate | kFieldNotSerialized);
    builder.StaticField<&GraphicRaycaster::s_SortedGraphics>("s_SortedGraphics", kFieldPrivate);
    SCRIPT_METHOD(get_canvas, kMethodPrivate);
    SCRIPT_METHOD(get_ignoreReversedGraphics);
    SCRIPT_METHOD(set_ignoreReversedGraphics);
    SCRIPT_METHOD(get_blockingObjects);
    SCRIPT_METHOD(set_blockingObjects);
    // The cast picks one of the two Raycast overloads. This one overrides the base class's method,
    // while the static one is registered below as a private method under the same name.
    builder.Override<static_cast<void (GraphicRaycaster::*)(OrrinEngine::EventSystems::PointerEventData*,
                                                            OrrinEngine::EventSystems::RaycastResultList*)>(
        &GraphicRaycaster::Raycast)>("Raycast");
    builder.Override<&GraphicRaycaster::get_eventCamera>("get_eventCamera");
    builder.Override<&GraphicRaycaster::get_sortOrderPriority>("get_sortOrderPriority");
    builder.Override<&GraphicRaycaster::get_renderOrderPriority>("get_renderOrderPriority");
    builder.Method<static_cast<void (*)(OrrinEngine::Canvas*, OrrinEngine::Camera*, OrrinEngine::Vector2,
                                        OrrinEngine::UI::GraphicList*)>(&GraphicRaycaster::Raycast)>("Raycast",
                                                                                                   kMethodPrivate);
}
