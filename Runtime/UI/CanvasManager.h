#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

class Camera;

namespace UI
{
class Canvas;
class CanvasRenderer;

// The canvases that draw on their own (roots, and nested canvases that override sorting) in drawing order, and
// per canvas the renderers with pending changes. Driven by the player loop's canvas hooks. Main thread only.
class CanvasManager
{
public:
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void SortCanvases();
    // The canvas's position in the drawing order; the list's size when it is not listed.
    int GetCanvasIndex(const Canvas* canvas) const;
    const std::vector<Canvas*>& GetCanvases() const { return m_Canvases; }

    void AddDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void RemoveDirtyRenderer(Canvas* canvas, CanvasRenderer* renderer);
    void FlushDirtyRenderers(Canvas* canvas);
    size_t GetDirtyRendererCount(Canvas* canvas) const;

    // The hooks.
    static void RenderWorldCanvases();
    static void RenderCameraCanvases();
    static void RenderOverlays();
    static void UpdateCanvasRectTransforms();
    static void PlaceCameraCanvases();
    static void SendWillRenderCanvases();
    // A script's on-demand camera render: world canvases and the camera canvases of that camera.
    static void RenderForCamera(Camera* camera);

private:
    std::vector<Canvas*> m_Canvases;
    std::map<Canvas*, std::set<CanvasRenderer*>> m_DirtyRenderers;
};

void CreateCanvasManager();
void DestroyCanvasManager();
// Null before creation and after destruction.
CanvasManager* GetCanvasManager();

// The value of the shader float "orrin_GUIZTestMode": 4 while cameras draw canvases, 8 for overlays.
void SetGUIZTestMode(float mode);
} // namespace UI
