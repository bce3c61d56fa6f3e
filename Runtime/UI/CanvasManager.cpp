/*
 * Keeps the list of canvases and provides the steps that update, place and draw them by render
 * mode. World and camera canvases are queued as intermediate mesh renderers, numbered by a running
 * counter, while overlays are drawn on the device at once in list order. Both paths call
 * SyncBatches first and then recurse into nested canvases at the batches that mark their place.
 * The list and the per-canvas sets of dirty renderers hold plain pointers that the manager does
 * not own, so canvases and renderers have to be taken out before they are destroyed.
 */
#include "Runtime/UI/CanvasManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderUtilities.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Renderer/RendererProperties.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Runtime/UI/CanvasRenderer.h"

namespace UI
{
namespace
{
CanvasManager* s_CanvasManager = nullptr;

Transform* CanvasTransform(const Canvas& canvas)
{
    Orrin::GameObject* go = canvas.GetGameObjectPtr();
    return go != nullptr ? go->GetTransformComponent() : nullptr;
}

int CanvasLayer(const Canvas& canvas)
{
    Orrin::GameObject* go = canvas.GetGameObjectPtr();
    return go != nullptr ? int(go->GetLayer()) : 0;
}

// Sorting comes from the nearest canvas, starting with this one, that overrides sorting, or from
// the root when none does. The order fills the high 16 bits and the layer index the low 16: order
// 2 on layer index 3 gives 0x00020003. The shift is done unsigned so that a negative order keeps
// its bit pattern: order -1 on layer index 0 gives 0xFFFF0000, which is -65536.
int32_t CanvasSortingKey(Canvas& canvas)
{
    Canvas* c = &canvas;
    while (c->GetParentCanvas() != nullptr && !c->GetOverrideSorting())
        c = c->GetParentCanvas();
    const TagManager* tags = GetTagManagerPtr();
    const int layer = tags != nullptr ? tags->SortingLayerIndexForID(c->GetSortingLayerID()) : 0;
    return int32_t((uint32_t(int32_t(c->GetSortingOrder())) << 16) | (uint32_t(layer) & 0xFFFFu));
}

void SubmitBatch(Canvas& canvas, const BatchGroup& group, int batch, const Matrix4x4f& matrix, int layer,
                 Camera* camera, int counter)
{
    // Every batch is queued with the root canvas's bounds, not with bounds of its own.
    const AABB bounds = canvas.GetRootCanvas()->GetBounds();
    MeshIntermediateRenderer* renderer =
        QueueMeshDrawWithSortingOrder(matrix, group.mesh, counter, bounds, group.materials[size_t(batch)], layer,
                                      false, false, batch, camera);
    if (renderer == nullptr)
        return;
    // Batches without a property block keep the renderer as it was queued. For the others the hash
    // is computed from the same words that were just set, so the two have to change together.
    if (const PropertyValueList* block = group.propertyBlocks[size_t(batch)])
    {
        renderer->SetPropertyBlock(&block->GetEntry(0), block->GetEntryCount(), int(sizeof(PropertyValueList::Entry)),
                                   block->GetWords(), block->GetWordCount());
        renderer->ComputeCustomPropertiesHash(block->GetWords(), block->GetWordCount());
    }
    renderer->SetSortingData(CanvasSortingKey(canvas));
}

// Queues one canvas and its nested canvases in drawing order. The counter is shared by reference
// through the recursion, so numbers follow the interleaved order: with batches A, marker, B and a
// nested canvas holding one batch N, A gets 1, N gets 2 and B gets 3.
void SubmitCanvas(Canvas& canvas, Camera* camera, uint16_t& counter)
{
    const bool hasBatches = canvas.SyncBatches();
    const std::vector<Canvas*>& nested = canvas.GetNestedCanvases();
    if (!hasBatches && nested.empty())
        return;
    // Without batches there are no markers to place the nested canvases, so they are drawn in list
    // order.
    if (!hasBatches)
    {
        for (Canvas* child : nested)
            SubmitCanvas(*child, camera, counter);
        return;
    }
    Transform* transform = CanvasTransform(canvas);
    const Matrix4x4f matrix = transform != nullptr ? transform->GetLocalToWorldMatrix() : Matrix4x4f::identity;
    const int layer = CanvasLayer(canvas);
    size_t nextNested = 0;
    for (const auto& [key, group] : canvas.GetBatches())
        for (int b = 0; b < group.GetBatchCount(); ++b)
        {
            // A marker batch stands for the next nested canvas and is not drawn itself. When no
            // nested canvas is left, it is treated as an ordinary batch.
            if (group.nestedMarkers[size_t(b)] != 0 && nextNested < nested.size())
            {
                SubmitCanvas(*nested[nextNested++], camera, counter);
                continue;
            }
            ++counter;
            SubmitBatch(canvas, group, b, matrix, layer, camera, counter);
        }
}

void DrawBatch(Canvas& canvas, const BatchGroup& group, int batch)
{
    GfxDevice& device = GetGfxDevice();
    device.SetProjectionMatrix(canvas.GetOverlayProjection());
    // World and view are identity, so the overlay projection is the only transform set for the
    // mesh.
    device.SetWorldMatrix(Matrix4x4f::identity);
    device.SetViewMatrix(Matrix4x4f::identity);
    // The batch holds an instance ID, so the material is looked up at draw time, and a batch whose
    // material no longer resolves is skipped.
    Orrin::Material* material = PPtr<Orrin::Material>::FromInstanceID(group.materials[size_t(batch)]).Get();
    if (material == nullptr || group.mesh == nullptr)
        return;
    const PropertyValueList* block = group.propertyBlocks[size_t(batch)];
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        // A pass without a channel map is skipped while the remaining passes are still tried. The
        // property block is applied again for each pass drawn.
        const VertexChannelMap* channels = material->SetPass(pass);
        if (channels == nullptr)
            continue;
        if (block != nullptr)
            ApplyRendererProperties(*block);
        DrawMeshSubset(*channels, *group.mesh, batch);
    }
}

// The immediate counterpart of SubmitCanvas, with the same marker rule. There is no counter here:
// what is drawn later lands later, so the order of the loop is the drawing order.
void DrawOverlayCanvas(Canvas& canvas)
{
    const bool hasBatches = canvas.SyncBatches();
    const std::vector<Canvas*>& nested = canvas.GetNestedCanvases();
    if (!hasBatches && nested.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(IsLinearColorSpace());
    if (!hasBatches)
        for (Canvas* child : nested)
            DrawOverlayCanvas(*child);
    else
    {
        size_t nextNested = 0;
        for (const auto& [key, group] : canvas.GetBatches())
            for (int b = 0; b < group.GetBatchCount(); ++b)
            {
                if (group.nestedMarkers[size_t(b)] != 0 && nextNested < nested.size())
                    DrawOverlayCanvas(*nested[nextNested++]);
                else
                    DrawBatch(canvas, group, b);
            }
    }
    device.SetSRGBWrite(false);
}

// Camera canvases go from far to near, so plane distance 100 comes before 50; overlays go from low
// to high sorting order. Other pairs count as equal, which leaves their order alone.
bool SameModeBefore(const Canvas* a, const Canvas* b)
{
    const int mode = a->GetRenderMode();
    if (mode != b->GetRenderMode())
        return false;
    if (mode == kScreenSpaceCamera)
        return a->GetPlaneDistance() > b->GetPlaneDistance();
    if (mode == kScreenSpaceOverlay)
        return a->GetSortingOrder() < b->GetSortingOrder();
    return false;
}
} // namespace

void SetGUIZTestMode(float mode)
{
    static const FastPropertyName name("orrin_GUIZTestMode");
    if (Tintora::PropertySheet* globals = Tintora::GetGlobalProperties())
        globals->SetFloat(name.index, mode);
}

void CreateCanvasManager()
{
    if (s_CanvasManager == nullptr)
        s_CanvasManager = new CanvasManager();
}

void DestroyCanvasManager()
{
    delete s_CanvasManager;
    s_CanvasManager = nullptr;
}

CanvasManager* GetCanvasManager()
{
    return s_CanvasManager;
}

// An overlay goes in front of the first listed canvas with a greater sorting order, so equals keep
// the order in which they were added: adding order 2 to orders 0, 2, 5 puts it at index 2. Other
// modes are appended. Nothing checks for a canvas that is already listed, so each must be added
// once.
void CanvasManager::AddCanvas(Canvas* canvas)
{
    if (canvas->GetRenderMode() == kScreenSpaceOverlay)
    {
        auto at = std::find_if(m_Canvases.begin(), m_Canvases.end(), [&](const Canvas* listed) {
            return listed->GetSortingOrder() > canvas->GetSortingOrder();
        });
        m_Canvases.insert(at, canvas);
    }
    else
        m_Canvases.push_back(canvas);
}

void CanvasManager::RemoveCanvas(Canvas* canvas)
{
    if (auto at = std::find(m_Canvases.begin(), m_Canvases.end(), canvas); at != m_Canvases.end())
        m_Canvases.erase(at);
    // Done even when the canvas was not listed, since renderers can be queued for nested canvases
    // that draw through their parent.
    m_DirtyRenderers.erase(canvas);
}

void CanvasManager::SortCanvases()
{
    // Canvases of different modes are unordered, which no sort may be given as a comparator: each mode is
    // sorted among the places its canvases hold, and the places stay as they are.
    for (int mode : {int(kScreenSpaceOverlay), int(kScreenSpaceCamera)})
    {
        std::vector<size_t> places;
        std::vector<Canvas*> members;
        for (size_t i = 0; i < m_Canvases.size(); ++i)
            if (m_Canvases[i]->GetRenderMode() == mode)
            {
                places.push_back(i);
                members.push_back(m_Canvases[i]);
            }
        // With overlay order 5, a camera canvas and overlay order 1 in the list, the overlays hold
        // places 0 and 2; sorting swaps those two and the camera canvas stays at place 1.
        std::stable_sort(members.begin(), members.end(), &SameModeBefore);
        for (size_t k = 0; k < places.size(); ++k)
            m_Canvases[places[k]] = members[k];
    }
}

int CanvasManager::GetCanvasIndex(const Canvas* canvas) const
{
    auto at = std::find(m_Canvases.begin(), m_Canvases.end(), canvas);
    return int(at - m_Canvases.begin());
}

// The set makes repeated changes of one renderer cost a single sync. A renderer without a canvas
// is not queued, but its change flags stay with it.
void CanvasManager::AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].insert(renderer);
}

void CanvasManager::RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer)
{
    if (canvas != nullptr)
        m_DirtyRenderers[canvas].erase(renderer);
}

void CanvasManager::FlushDirtyRenderers(Canvas* canvas)
{
    if (canvas == nullptr)
        return;
    auto at = m_DirtyRenderers.find(canvas);
    if (at == m_DirtyRenderers.end())
        return;
    // Synchronising can queue nothing new here, but a copy keeps the walk safe whatever a renderer does.
    const std::set<CanvasRenderer*> pending = std::move(at->second);
    // A moved-from set is valid but its contents are unspecified, so it is emptied explicitly. A
    // renderer that SyncToCanvas turns away keeps its flags but is no longer queued; its next
    // AddChanges queues it again.
    at->second.clear();
    for (CanvasRenderer* renderer : pending)
        renderer->SyncToCanvas();
}

size_t CanvasManager::GetDirtyRendererCount(Canvas* canvas) const
{
    auto at = m_DirtyRenderers.find(canvas);
    return at != m_DirtyRenderers.end() ? at->second.size() : 0;
}

void CanvasManager::UpdateCanvasRectTransforms()
{
    if (s_CanvasManager == nullptr)
        return;
    // Walks a copy of the list, so the loop's iterators stay valid if an update adds or removes
    // canvases.
    const std::vector<Canvas*> canvases = s_CanvasManager->m_Canvases;
    for (Canvas* canvas : canvases)
        canvas->UpdateCanvasRectTransform(false);
}

void CanvasManager::PlaceCameraCanvases()
{
    if (s_CanvasManager == nullptr)
        return;
    for (Canvas* canvas : s_CanvasManager->m_Canvases)
    {
        if (canvas->GetRenderMode() != kScreenSpaceCamera)
            continue;
        // UpdateCameraPlacement reports through this mask what it changed, and the transform is
        // notified only when something did.
        int changes = 0;
        canvas->UpdateCameraPlacement(changes);
        if (changes != 0)
            if (Transform* transform = CanvasTransform(*canvas))
                transform->NotifyTransformChanged(uint32_t(changes));
    }
}

void CanvasManager::SendWillRenderCanvases()
{
    if (GetScriptingManagerPtr() == nullptr)
        return;
    ScriptingInvocation invocation("OrrinEngine.dll", "OrrinEngine", "Canvas", "SendWillRenderCanvases");
    // Without a scripting manager or the script method the step is silently left out.
    if (invocation.method != nullptr)
        invocation.Invoke();
}

void CanvasManager::RenderWorldCanvases()
{
    if (s_CanvasManager == nullptr)
        return;
    SetGUIZTestMode(4.0f);
    // The counter restarts with each call, so its numbers order batches only within that call.
    uint16_t counter = 0;
    for (Canvas* canvas : s_CanvasManager->m_Canvases)
        if (canvas->GetRenderMode() == kWorldSpace)
            SubmitCanvas(*canvas, nullptr, counter);
}

void CanvasManager::RenderCameraCanvases()
{
    if (s_CanvasManager == nullptr)
        return;
    SetGUIZTestMode(4.0f);
    uint16_t counter = 0;
    for (Canvas* canvas : s_CanvasManager->m_Canvases)
        if (canvas->GetRenderMode() == kScreenSpaceCamera)
            SubmitCanvas(*canvas, canvas->GetRootCanvas()->GetCamera(), counter);
}

// Unlike RenderWorldCanvases, this passes the given camera for world canvases too, so their
// batches are queued for that camera instead of for none.
void CanvasManager::RenderForCamera(Camera* camera)
{
    if (s_CanvasManager == nullptr)
        return;
    SetGUIZTestMode(4.0f);
    uint16_t counter = 0;
    for (Canvas* canvas : s_CanvasManager->m_Canvases)
    {
        const int mode = canvas->GetRenderMode();
        if (mode == kWorldSpace ||
            (mode == kScreenSpaceCamera && canvas->GetRootCanvas()->GetCamera() == camera))
            SubmitCanvas(*canvas, camera, counter);
    }
}

void CanvasManager::RenderOverlays()
{
    if (s_CanvasManager == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    const Rectf window = GetCameraWindowRect();
    RectInt viewport;
    // The edges are rounded and the size is taken from their difference, so rectangles that share
    // an edge also share a pixel boundary. With x 0.4 and width 100.3 the edges round to 0 and
    // 101, giving width 101, where rounding the width alone would give 100.
    viewport.x = int(std::round(window.x));
    viewport.y = int(std::round(window.y));
    viewport.width = int(std::round(window.x + window.width)) - viewport.x;
    viewport.height = int(std::round(window.y + window.height)) - viewport.y;
    FlipRectToDeviceOrigin(device, viewport);
    device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    SetGUIZTestMode(8.0f);
    for (Canvas* canvas : s_CanvasManager->m_Canvases)
        if (canvas->GetRenderMode() == kScreenSpaceOverlay)
            DrawOverlayCanvas(*canvas);
}
} // namespace UI
