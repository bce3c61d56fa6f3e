#include "Game/Developer/EndlessTrackDebugHost.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Game/RunFlow/GameFlow.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackDebugWin.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
EndlessTrackController* DebugHostController()
{
    GameFlow* game = GameFlow::Live();
    if (!game || !OrrinEngine::Object::op_Implicit(game->get_Behaviour()))
        return nullptr;
    EndlessTrackController* controller = game->GetCurrentTrackController();
    return OrrinEngine::Object::op_Implicit(controller) ? controller : nullptr;
}
}

void EndlessTrackDebugHost::Start()
{
    EndlessTrackDebugWin* props = EndlessTrackController::get_debugProps();
    if (props->window.get_width() == 0)
        props->window = OrrinEngine::Rect(10, 10, 300, 1);
    Vorrel::AddFunction(VorrelHelper::FuncId_EndlessOverview, Literal<"Endless Overview">(),
                        CustomFunctionCallback::FromMember<&EndlessTrackDebugHost::ToggleWindow, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
}

void EndlessTrackDebugHost::OnDestroy()
{
    Vorrel::RemoveFunction(VorrelHelper::FuncId_EndlessOverview);
}

void EndlessTrackDebugHost::ToggleWindow()
{
    EndlessTrackController::ToggleDebugWindow();
}

void EndlessTrackDebugHost::OnGUI()
{
    EndlessTrackDebugWin* props = EndlessTrackController::get_debugProps();
    if (!props->show || !DebugHostController())
        return;
    props->window = OrrinEngine::GUILayout::Window(
        kWindowID, props->window,
        OrrinEngine::WindowFunction::FromMember<&EndlessTrackDebugHost::DrawWindow, OrrinEngine::WindowFunction>(
            reinterpret_cast<System::Object*>(this)),
        Literal<"Endless Track">());
}

void EndlessTrackDebugHost::DrawWindow(int32_t windowID)
{
    // The controller can go between the layout and the repaint of a frame (a level change).
    if (EndlessTrackController* controller = DebugHostController())
        controller->DrawWindow(windowID);
}

}

SCRIPT_DEFINE_CLASS(Game::EndlessTrackDebugHost, OrrinEngine::ScriptBehaviour, "", "EndlessTrackDebugHost",
                    Game::GetScriptImage)
{
    builder.Attribute<OrrinEngine::DeveloperOnly>();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(ToggleWindow);
    SCRIPT_METHOD(DrawWindow);
}
