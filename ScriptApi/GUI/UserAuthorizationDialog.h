#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/Ref.h"
#include "ScriptApi/Core/Behaviour.h"
#include "ScriptApi/Maths/Rect.h"

namespace OrrinEngine
{
class Texture;

// Asks the user whether the content may use the web camera, the microphone or both, in a window of its own look
// centred on the screen, and hands the answer to the engine. The GUI sends it every event while a request waits.
class UserAuthorizationDialog : public ScriptBehaviour
{
    SCRIPT_CLASS(UserAuthorizationDialog)
public:
    UserAuthorizationDialog() {}

    // A screen too small for the window denies at once; the window is still placed.
    void Start();
    void OnGUI();
    void DoUserAuthorizationDialog(int32_t windowID);

    static constexpr int32_t width = 385;
    static constexpr int32_t height = 155;

    Rect windowRect;
    ScriptRuntime::Ref<Texture> warningIcon = nullptr;
};

} // namespace OrrinEngine
