/*
 * Ties the immediate-mode GUI to the engine through one static record of bindings, start-up,
 * clean-up and per-frame functions. The frame functions pass work to the GUI manager and the
 * script hooks, and the last entry empties the event queue. Start-up initializes the manager
 * before installing the hooks, and clean-up takes the hooks away before the manager goes.
 */
#include "Runtime/IMGUI/IMGUIModule.h"

#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/PlayerLoopHooks.h"
#include "Runtime/IMGUI/GUIClip.h"
#include "Runtime/IMGUI/GUIDefaultSkin.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIStyleSerialization.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/IMGUI/UserAuthorizationDialogObject.h"
#include "Runtime/IMGUI/IMGUIScriptHooks.h"

namespace
{
void ProcessGUIInputEvents()
{
    GetGUIManager().ProcessInputEvents();
}

void RepaintGUI()
{
    GetGUIManager().Repaint();
}

void ClearGUIEventQueue()
{
    // The queue may not exist, in which case there is nothing to clear.
    if (GUIEventQueue* queue = GetGUIEventQueuePtr())
        queue->Clear();
}

void InitializeIMGUI()
{
    InitializeGUIManager();
    InstallIMGUIScriptHooks();
    InstallGUIStyleSerialization();
}

// The default GUI font becomes the built-in one once graphics exist.
void InitializeIMGUIGraphics()
{
    GUIStyle::SetDefaultFont(nullptr);
}

void CleanupIMGUI()
{
    // The hooks go first, so that script behaviours are no longer led to GUI state while it is
    // being torn down.
    UninstallIMGUIScriptHooks();
    DestroyUserAuthorizationDialog();
    CleanupGUIManager();
    // The objects stay with the other hidden objects; only the references made on first use go.
    ResetDefaultGUISkin();
    ResetGUIStyleResources();
    ReleaseGUIClipTexture();
}

constexpr EngineFrameStep kIMGUIFrameSteps[] = {
    {.service = kServiceImmediateGUIEvents, .function = &ProcessGUIInputEvents},
    {.service = kServiceScriptMouseEvents, .function = &SendScriptMouseEvents},
    {.service = kServiceGUIRepaint, .function = &RepaintGUI},
    {.service = kServiceGUIEndFrame, .function = &ClearGUIEventQueue},
};
} // namespace

const EngineModule& GetIMGUIModule()
{
    static const EngineModule module = {
        "IMGUI",       nullptr,         &RegisterIMGUIBindings, &InitializeIMGUI, &InitializeIMGUIGraphics,
        &CleanupIMGUI, kIMGUIFrameSteps};
    return module;
}
