/*
 * Keeps the active cameras as instance IDs in two depth-sorted lists and renders them list by
 * list. While a pass runs, m_IsRendering makes AddCamera and RemoveCamera queue their request, so
 * the list being walked doesn't change under the loop. After the pass the flag is cleared and
 * ApplyPendingChanges replays the queues through the same two methods. IDs are resolved to cameras
 * at the moment of use. The registry itself is one global object that exists between
 * CreateCameraRegistry and DestroyCameraRegistry.
 */
#include "Runtime/Camera/CameraRegistry.h"

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"

namespace
{
CameraRegistry* s_Registry = nullptr;

Camera* ResolveCamera(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->GetClassID() == Camera::kClassID ? static_cast<Camera*>(object) : nullptr;
}

void EraseAll(std::vector<int>& list, int id)
{
    // An ID that is absent leaves the list as it was, so callers erase without looking first.
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}
} // namespace

void CreateCameraRegistry()
{
    if (s_Registry == nullptr)
        s_Registry = new CameraRegistry();
}

void DestroyCameraRegistry()
{
    delete s_Registry;
    s_Registry = nullptr;
}

CameraRegistry& GetCameraRegistry()
{
    // Dereferences without a check, so call it only while the registry exists.
    // GetCameraRegistryPtr is for callers that may run outside that time.
    return *s_Registry;
}

CameraRegistry* GetCameraRegistryPtr()
{
    return s_Registry;
}

CameraRegistry::CameraRegistry() = default;
CameraRegistry::~CameraRegistry() = default;

void CameraRegistry::AddCamera(Camera& camera)
{
    const int id = camera.GetInstanceID();
    if (m_IsRendering)
    {
        // The latest request wins: joining cancels a queued leave, and RemoveCamera cancels a
        // queued join, so an ID is never in both queues.
        EraseAll(m_PendingRemovals, id);
        m_PendingAdditions.push_back(id);
        return;
    }
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    // Erasing from both lists first makes a repeated call a re-sort. It also moves a camera to the
    // other list after its target texture was set or cleared.
    EraseAll(m_OnScreen, id);
    EraseAll(m_OffScreen, id);
    std::vector<int>& list = camera.GetTargetTexture() != nullptr ? m_OffScreen : m_OnScreen;
    // After every camera of equal depth, so equal depths render in the order they joined.
    auto at = std::find_if(list.begin(), list.end(), [&](int other) {
        const Camera* c = ResolveCamera(other);
        return c != nullptr && c->GetDepth() > camera.GetDepth();
    });
    // Joining with depth 1 a list of depths 0, 1, 1, 2 inserts before the 2. IDs that no longer
    // resolve are passed over by the search, and with no deeper camera the new one goes to the
    // end.
    list.insert(at, id);
}

void CameraRegistry::RemoveCamera(Camera& camera)
{
    const int id = camera.GetInstanceID();
    EraseAll(m_PendingAdditions, id);
    EraseAll(m_PendingRemovals, id);
    if (m_IsRendering)
        m_PendingRemovals.push_back(id);
    else
    {
        EraseAll(m_OnScreen, id);
        EraseAll(m_OffScreen, id);
    }
    // The current camera must not stay on one that has left, so the first on-screen camera takes
    // over, or 0 for none. This happens at once, even when the removal itself is queued.
    if (m_CurrentCamera == id)
        m_CurrentCamera = m_OnScreen.empty() ? 0 : m_OnScreen.front();
}

bool CameraRegistry::Contains(const Camera& camera) const
{
    const int id = camera.GetInstanceID();
    auto holds = [id](const std::vector<int>& list) { return std::find(list.begin(), list.end(), id) != list.end(); };
    // A camera whose removal is queued still sits in its list but already counts as gone.
    return (holds(m_OnScreen) || holds(m_OffScreen) || holds(m_PendingAdditions)) && !holds(m_PendingRemovals);
}

void CameraRegistry::RenderCameraOfList(int cameraID, bool onScreen)
{
    Camera* camera = ResolveCamera(cameraID);
    // The scene's begin and its pending removals bracket the render even when the camera no longer
    // resolves, so the two calls stay paired.
    if (onScreen)
        GetRendererScene().BeginCameraRender();
    m_CurrentCamera = camera != nullptr ? cameraID : 0;
    if (camera != nullptr)
        CullAndRender(*camera);
    if (onScreen)
        GetRendererScene().ApplyPendingRemovals();
}

void CameraRegistry::CullAndRender(Camera& camera)
{
    // Lives for this one render; its destructor frees what culling gathered.
    CullResults results;
    if (camera.GetEnabled())
    {
        camera.Cull(results);
        // An "OnPreCull" handler may have switched the camera off.
        if (camera.GetEnabled())
            camera.Render(results, kRenderFlagSetRenderTarget);
    }
}

void CameraRegistry::RenderCameras()
{
    m_IsRendering = true;
    for (size_t i = 0; i < m_OnScreen.size(); ++i)
        RenderCameraOfList(m_OnScreen[i], true);
    // Must be cleared before the queues are applied, or AddCamera and RemoveCamera would queue the
    // same requests again.
    m_IsRendering = false;
    ApplyPendingChanges();
}

void CameraRegistry::RenderOffscreenCameras()
{
    m_IsRendering = true;
    int viewport[4];
    // Rendering into textures may change the current viewport, so it is saved here and put back
    // after the loop.
    std::copy(std::begin(m_CurrentViewport), std::end(m_CurrentViewport), viewport);
    for (size_t i = 0; i < m_OffScreen.size(); ++i)
        RenderCameraOfList(m_OffScreen[i], false);
    SetCurrentViewport(viewport);
    m_IsRendering = false;
    ApplyPendingChanges();
}

void CameraRegistry::ApplyPendingChanges()
{
    std::vector<int> removals;
    // Swapping empties the member first, so the calls below, which edit the member queues, don't
    // disturb the vector being walked.
    removals.swap(m_PendingRemovals);
    for (int id : removals)
        if (Camera* camera = ResolveCamera(id))
            RemoveCamera(*camera);
        else
        {
            // RemoveCamera needs a live object; a destroyed camera is erased by its bare ID.
            EraseAll(m_OnScreen, id);
            EraseAll(m_OffScreen, id);
        }
    std::vector<int> additions;
    additions.swap(m_PendingAdditions);
    for (int id : additions)
        if (Camera* camera = ResolveCamera(id))
            AddCamera(*camera);
}

void CameraRegistry::SetWindowRect(const Rectf& rect)
{
    SetCameraWindowRect(rect);
    for (int id : m_OnScreen)
        if (Camera* camera = ResolveCamera(id); camera != nullptr && camera->IsAspectImplicit())
            camera->ResetAspect();
}

Rectf CameraRegistry::GetWindowRect() const
{
    return GetCameraWindowRect();
}

Camera* CameraRegistry::GetCurrentCamera() const
{
    return ResolveCamera(m_CurrentCamera);
}

void CameraRegistry::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
}

void CameraRegistry::SetCurrentViewport(const int viewport[4])
{
    std::copy(viewport, viewport + 4, m_CurrentViewport);
}

void CameraRegistry::AddRenderQueueCallback(RenderQueueCallback* callback, int queue)
{
    // A multimap inserts equal keys after the existing ones, which keeps their insertion order.
    m_RenderQueueCallbacks.emplace(queue, callback);
}

void CameraRegistry::RemoveRenderQueueCallback(RenderQueueCallback* callback)
{
    for (auto it = m_RenderQueueCallbacks.begin(); it != m_RenderQueueCallbacks.end();)
        it = it->second == callback ? m_RenderQueueCallbacks.erase(it) : std::next(it);
}

void CameraRegistry::RunRenderObjectCallbacks()
{
    RenderObjectsOfList();
}
