#pragma once

#include "ScriptApi/Core/Behaviour.h"

// The overlay's layer previews for developer builds: "Layer Previews" puts real layers on the workbench of the
// layer development helper, gives their records their layer views, refreshes them as the authoring tools do and
// draws what those views preview (their meshes, and their gizmos as lines); "Next Layer Preview" shows the next,
// "Next Layer Configuration" the shown layer's next configuration, "Layer Pipe Bend" the half-pipe's cross-section.
// The player has no scene view, so the gizmos are captured (GizmoCapture.h) each frame and drawn from there.

namespace ScriptRuntime
{
template <class T>
class ArrayOf;
}

namespace System
{
class String;
}

namespace OrrinEngine
{
class Material;
}

namespace Game
{

class LayerDevelopmentHelper;
class TrackLayer;

class LayerPreviewHost : public OrrinEngine::ScriptBehaviour
{
    SCRIPT_CLASS(LayerPreviewHost)
public:
    LayerPreviewHost() {}

    void Start();
    void OnDestroy();
    void Update();
    void OnRenderObject();

    void SetShowing(bool on);
    void ShowNext();
    // The shown layer's preview moves to its next configuration, which the log names.
    void ShowNextConfiguration();
    // The shown layer draws the half-pipe's cross-section with its gizmos.
    void SetPipeBend(bool on);
    // The workbench's layer on show, its views refreshed; null while nothing is shown.
    TrackLayer* RefreshShown();
    // Captures the shown layer's gizmos and those of its views, as a selected object's; the lines they drew.
    int32_t CaptureGizmos();

    LayerDevelopmentHelper* workbench = nullptr;
    // Resource paths of the layers put on the workbench.
    ScriptRuntime::ArrayOf<System::String*>* layerPaths = nullptr;
    bool showing = false;
    bool pipeBend = false;
    // Set once the layers are on the workbench.
    bool filled = false;
    OrrinEngine::Material* lineMaterial = nullptr;

private:
    void FillWorkbench();
    // Stands a copy of the layer's reference piece under the layer, which then refers to it, and picks every
    // configuration for the preview when the layer was saved with none.
    void SetUpShownLayer(TrackLayer* layer);
    OrrinEngine::Material* LineMaterial();
};

}
