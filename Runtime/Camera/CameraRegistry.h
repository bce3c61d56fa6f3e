#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Math/Rect.h"

class Camera;
struct CullResults;

// Something drawn by the render loops at a render-queue position (halos, projectors).
class RenderQueueCallback
{
public:
    virtual ~RenderQueueCallback() {}
    virtual void RenderAtQueue(CullResults& results) = 0;
};

// The one list of active and enabled cameras, in render order (ascending depth, equal depths in the order
// they joined), split into the cameras that draw to the screen and those with a target texture. Cameras are
// held by instance ID, so a destroyed one resolves to null and is skipped. Joins and leaves asked for while a
// list is being rendered wait until the pass ends. Main thread only.
class CameraRegistry
{
public:
    CameraRegistry();
    ~CameraRegistry();
    CameraRegistry(const CameraRegistry&) = delete;
    CameraRegistry& operator=(const CameraRegistry&) = delete;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // In either list, or waiting to join one.
    bool Contains(const Camera& camera) const;
    // Culls and renders every on-screen camera, front to back.
    void RenderCameras();
    void RenderOffscreenCameras();
    // The queued removals, then the queued additions.
    void ApplyPendingChanges();

    // Stores the window and re-derives the aspect of every on-screen camera whose aspect is automatic.
    void SetWindowRect(const Rectf& rect);
    Rectf GetWindowRect() const;

    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);
    int GetCurrentCameraID() const { return m_CurrentCamera; }
    // The pixel viewport of the camera being set up (x, y, width, height).
    const int* GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const int viewport[4]);

    const std::vector<int>& GetOnScreenCameras() const { return m_OnScreen; }
    const std::vector<int>& GetOffScreenCameras() const { return m_OffScreen; }
    int GetCameraCount() const { return int(m_OnScreen.size() + m_OffScreen.size()); }
    bool IsRendering() const { return m_IsRendering; }

    // Entries with equal queues keep their insertion order; removal erases every entry of the object.
    void AddRenderQueueCallback(RenderQueueCallback* callback, int queue);
    void RemoveRenderQueueCallback(RenderQueueCallback* callback);
    const std::multimap<int, RenderQueueCallback*>& GetRenderQueueCallbacks() const { return m_RenderQueueCallbacks; }
    // "OnRenderObject" of every behaviour that defines it, once each, in the order they joined.
    void RunRenderObjectCallbacks();

private:
    void RenderCameraOfList(int cameraID, bool onScreen);
    void CullAndRender(Camera& camera);

    int m_CurrentCamera = 0;
    std::vector<int> m_OnScreen;
    std::vector<int> m_OffScreen;
    std::vector<int> m_PendingAdditions;
    std::vector<int> m_PendingRemovals;
    bool m_IsRendering = false;
    int m_CurrentViewport[4] = {0, 0, 128, 128};
    std::multimap<int, RenderQueueCallback*> m_RenderQueueCallbacks;
};

// Made by the graphics settings' class initialisation and destroyed by its clean-up; null outside them.
void CreateCameraRegistry();
void DestroyCameraRegistry();
CameraRegistry& GetCameraRegistry();
CameraRegistry* GetCameraRegistryPtr();
