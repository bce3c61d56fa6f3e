/*
 * Connects the developer overlay and the immediate-mode GUI to the daily-event manager's window.
 * Start registers the overlay entry that leads to ToggleWindow, and OnGUI lays the window out
 * while it is shown, with DrawWindow as the callback for its body. The host keeps no state of its
 * own: position and visibility live in the manager's static window record, and the manager is
 * looked up again on every call.
 */
#include "Game/MetaGame/DailyEventDebugHost.h"

#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "Game/MetaGame/DailyEventManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// Applies the engine object's own truth test and turns a manager that fails it into nullptr, so
// callers need no more than a plain null check.
DailyEventManager* DailyEventDebugManager()
{
    DailyEventManager* manager = DailyEventManager::get_Instance();
    return OrrinEngine::Object::op_Implicit(manager) ? manager : nullptr;
}
}

void DailyEventDebugHost::Start()
{
    Vorrel::AddFunction(VorrelHelper::FuncId_DailyEventDebugWindow, Literal<"Daily Events">(),
                        CustomFunctionCallback::FromMember<&DailyEventDebugHost::ToggleWindow, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
}

void DailyEventDebugHost::OnDestroy()
{
    // The registered callback is bound to this host, so the entry has to go when the host does.
    Vorrel::RemoveFunction(VorrelHelper::FuncId_DailyEventDebugWindow);
}

void DailyEventDebugHost::ToggleWindow()
{
    if (DailyEventManager* manager = DailyEventDebugManager())
        manager->ToggleDebugWindow();
}

void DailyEventDebugHost::OnGUI()
{
    DailyEventDebugWindow* win = DailyEventManager::get_debugWin();
    if (!win->show || !DailyEventDebugManager())
        return;
    // The returned rectangle is stored back, so the next call starts from where the window now
    // stands.
    win->window = OrrinEngine::GUILayout::Window(
        win->id, win->window,
        OrrinEngine::WindowFunction::FromMember<&DailyEventDebugHost::DrawWindow, OrrinEngine::WindowFunction>(
            reinterpret_cast<System::Object*>(this)),
        Literal<"Daily Events">());
}

void DailyEventDebugHost::DrawWindow(int32_t windowID)
{
    // The manager can go between the layout and the repaint of a frame (a level change).
    if (DailyEventManager* manager = DailyEventDebugManager())
        manager->DrawDebugWindow(windowID);
}

}

SCRIPT_DEFINE_CLASS(Game::DailyEventDebugHost, OrrinEngine::ScriptBehaviour, "", "DailyEventDebugHost",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(ToggleWindow);
    SCRIPT_METHOD(DrawWindow);
}
