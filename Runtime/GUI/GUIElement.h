#pragma once

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Math/Rect.h"

// A screen-space GUI element: its transform's x and y place it in viewport space (0 to 1 across the camera) and
// its local z is its depth. While active and enabled it takes part in the GUI layer passes of every camera.
class GUIElement : public Behaviour
{
    DECLARE_OBJECT_CLASS(GUIElement, Behaviour, 133)

    GUIElement(MemLabelId label, ObjectCreationMode mode);
    ~GUIElement() override;

    void AddToManager() override;
    void RemoveFromManager() override;

    // Draws the element for the camera being rendered; only the pixel rect's width and height are used.
    virtual void Draw(const Rectf& cameraPixelRect) = 0;
    // The element's rectangle in the camera's pixel space (origin at its lower left corner, y up).
    virtual Rectf GetScreenRect(const Rectf& cameraPixelRect) = 0;

    // The local z of the transform; smaller is drawn first, larger is hit first.
    float GetDepth() const;
};
