#pragma once

#include "Runtime/Core/Behaviour.h"

class Camera;
class GUIElement;

// Placed beside a camera: after the camera renders, every active GUI element whose layer the camera renders is
// drawn in depth order; and it answers which element lies under a screen position.
class GUILayer : public Behaviour
{
    DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92)

    GUILayer(MemLabelId label, ObjectCreationMode mode);
    ~GUILayer() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}

    // The class's start-up and shutdown: the element registry lives between them.
    static void InitializeClass();
    static void CleanupClass();

    void Render();
    // The element under the screen position (pixels), or null: the one of largest depth, of equal depths the
    // one of smallest instance ID. Sees the elements of the last render of any layer; elements on layer 2 are
    // never hit.
    GUIElement* HitTest(float x, float y);

private:
    Camera* GetCamera() const;
};

// The camera module's call after a camera rendered: the enabled GUI layer on its game object renders.
void RenderCameraGUILayer(Camera& camera);
