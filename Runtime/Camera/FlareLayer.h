#pragma once

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// Marks a camera that draws the lens flares after its scene. It registers nowhere: camera rendering looks for
// an enabled one on the camera's game object.
class FlareLayer : public Behaviour
{
    DECLARE_OBJECT_CLASS(FlareLayer, Behaviour, 124)

    FlareLayer(MemLabelId label, ObjectCreationMode mode);
    ~FlareLayer() override;

    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class Camera;
// The camera's game object holds an enabled flare layer.
bool HasEnabledFlareLayer(Camera& camera);
