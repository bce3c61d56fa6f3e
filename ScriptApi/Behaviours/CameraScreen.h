#pragma once

#include "ScriptApi/Core/Behaviour.h"

// A lab behaviour on a screen: plays the camera texture that its renderer's first material shows, as a level's
// script that shows the device's camera would.

namespace OrrinEngine
{

class CameraScreen : public ScriptBehaviour
{
    SCRIPT_CLASS(CameraScreen)
public:
    void Start();
};

} // namespace OrrinEngine
