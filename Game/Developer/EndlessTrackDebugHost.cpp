/*
 * Connects the endless track's debug window and its alternative theme setting to the developer
 * overlay. Awake writes the authored theme values into the matching style of the level's
 * controller, and Start registers the overlay entries. From then on the overlay drives it: one
 * entry flips the window's visibility, which OnGUI reads on each pass, and the toggle passes its
 * state to SetAltThemeRuns. The window's place and visibility live in properties shared through
 * EndlessTrackController, not in this object.
 */
#include "Game/Developer/EndlessTrackDebugHost.h"

#include "Game/DebugOverlay/Vorrel.h"
#include "Game/DebugOverlay/VorrelHelper.h"
#include "Game/GameImage.h"
#include "ScriptApi/Behaviours/DeveloperOnly.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Game/RunFlow/GameController.h"
#include "Game/Shared/GameLog.h"
#include "Game/Shared/ObjectAlive.h"
#include "Game/Track/Endless/EndlessTrackController.h"
#include "Game/Track/Endless/EndlessTrackData.h"
#include "Game/Track/Endless/EndlessTrackDebugWin.h"
#include "Game/Track/Pools/Context.h"
#include "Game/Track/TrackLog.h"
#include "Platform/ScriptRuntime/Corlib/List.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"

#include <initializer_list>
#include <string>

namespace Game
{

using ScriptRuntime::Literal;

namespace
{
// Finds the controller in use through the game controller, and returns null if either one is
// absent or no longer alive. This can differ from endlessTrack, which is the level's own.
EndlessTrackController* DebugHostController()
{
    GameController* game = GameController::get_Instance();
    if (!game || !OrrinEngine::Object::op_Implicit(game))
        return nullptr;
    EndlessTrackController* controller = game->GetCurrentTrackController();
    return OrrinEngine::Object::op_Implicit(controller) ? controller : nullptr;
}

// The overlay's last toggle slot, past the ones the game and the layer previews number.
constexpr int32_t kToggleIdAltThemeRuns = 15;
}

void EndlessTrackDebugHost::Awake()
{
    // Before the game controller starts: the contexts it loads are read from the level's controller then, so the
    // alternative context's layer matrices and pools are made with the others.
    if (ThemeStyle* style = FindAltThemeStyle(endlessTrack))
    {
        style->altThemeContext = altThemeContext;
        style->altThemeContextIntervalDistance = altThemeContextIntervalDistance;
        style->altThemeContextLength = altThemeContextLength;
        style->enableAltTheme = altThemeRuns;
    }
}

void EndlessTrackDebugHost::Start()
{
    EndlessTrackDebugWin* props = EndlessTrackController::get_debugProps();
    // A width of 0 marks a window that was never placed; otherwise the stored rectangle is kept.
    // The height of 1 is only a start, as a layout window grows to fit its content.
    if (props->window.get_width() == 0)
        props->window = OrrinEngine::Rect(10, 10, 300, 1);
    Vorrel::AddFunction(VorrelHelper::FuncId_EndlessOverview, Literal<"Endless Overview">(),
                        CustomFunctionCallback::FromMember<&EndlessTrackDebugHost::ToggleWindow, CustomFunctionCallback>(
                            reinterpret_cast<System::Object*>(this)));
    // The toggle is offered only if the level has a style it can act on; the overview entry above
    // does not depend on that.
    if (FindAltThemeStyle(endlessTrack) == nullptr)
        return;
    EndlessTrackDebugHost* self = this;
    // The lambda holds a plain pointer to this object, so the toggle must not outlive it;
    // OnDestroy removes it.
    Vorrel::AddToggle(kToggleIdAltThemeRuns, Literal<"Alt Theme Runs">(), altThemeRuns,
                      CustomToggleCallback::FromLambda<CustomToggleCallback>([self](bool on) { self->SetAltThemeRuns(on); }));
}

void EndlessTrackDebugHost::OnDestroy()
{
    Vorrel::RemoveFunction(VorrelHelper::FuncId_EndlessOverview);
    Vorrel::RemoveToggle(kToggleIdAltThemeRuns);
}

// Returns the first style whose context equals altThemeStyle, or null. Null also covers a dead
// controller, unset contexts and an alternative context with no entries, so callers need only test
// the result.
ThemeStyle* EndlessTrackDebugHost::FindAltThemeStyle(EndlessTrackController* controller)
{
    if (!ObjectAlive(controller) || controller->themeStyles == nullptr || altThemeStyle == nullptr ||
        altThemeContext == nullptr || altThemeContext->get_count() == 0)
        return nullptr;
    for (ThemeStyle* style : *controller->themeStyles)
        if (style != nullptr && style->themeContext != nullptr && style->themeContext->Equals(altThemeStyle))
            return style;
    return nullptr;
}

void EndlessTrackDebugHost::SetAltThemeRuns(bool on)
{
    altThemeRuns = on;
    // The live copy has styles of its own; the level's keep the setting for a copy made later.
    for (EndlessTrackController* controller : {endlessTrack, DebugHostController()})
        if (ThemeStyle* style = FindAltThemeStyle(controller))
            style->enableAltTheme = on;
    // Both contexts are read without a test, so they must be set when turning on; Start ensures
    // this for the overlay by adding the toggle only after a style was found. The distances are
    // cut to whole metres for the log, so 120.7 shows as 120.
    if (on)
        GameLog("[Endless] Alternative theme runs on: " + TrackText(altThemeContext->ContextText()) + " in " +
                TrackText(altThemeStyle->ContextText()) + ", " + std::to_string(int(altThemeContextLength)) +
                " m every " + std::to_string(int(altThemeContextIntervalDistance)) + " m, from the next zone");
    else
        GameLog("[Endless] Alternative theme runs off");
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
    // The returned rectangle is stored back, so a moved or resized window keeps its new shape on
    // the next pass.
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
    // The fields hold the authored setup that Awake copies into the style; altThemeRuns also gives
    // the toggle its first state.
    SCRIPT_FIELD(endlessTrack);
    SCRIPT_FIELD(altThemeStyle);
    SCRIPT_FIELD(altThemeContext);
    SCRIPT_FIELD(altThemeContextIntervalDistance);
    SCRIPT_FIELD(altThemeContextLength);
    SCRIPT_FIELD(altThemeRuns);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(OnGUI);
    SCRIPT_METHOD(ToggleWindow);
    SCRIPT_METHOD(DrawWindow);
    SCRIPT_METHOD(SetAltThemeRuns);
}
