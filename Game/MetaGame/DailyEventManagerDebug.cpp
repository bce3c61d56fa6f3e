/*
 * Draws an immediate-mode window whose state lives in one DailyEventDebugWindow object, made on
 * first access and kept in the manager's debugWin. Each DrawDebugWindow call lays out the controls
 * from top to bottom and acts on a press in the same pass: ending the running event, asking
 * BulletinManager for a named bulletin, or handing an authored bulletin's JSON to
 * TriggerDebugBulletin. The two bulletin sections share one selection index, one expiry and one
 * weekday, and opening either closes the other.
 */
#include "Game/MetaGame/DailyEventManager.h"

#include "Game/GameImage.h"
#include "Game/MetaGame/BulletinManager.h"
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/Corlib/Primitives.h"
#include "Platform/ScriptRuntime/Corlib/String.h"
#include "ScriptApi/GUI/GUI.h"
#include "ScriptApi/GUI/GUILayout.h"
#include "ScriptApi/GUI/GUISkin.h"

#include <algorithm>

// The daily-event manager's developer window: the running event, the backend's debug bulletins to download and
// the authored ones to try out on the device.

namespace Game
{

using OrrinEngine::GUILayout;
using ScriptRuntime::Literal;

namespace
{
// Builds a new script array on each call, so on every pass while the server section is open,
// because the selection grid takes script strings and the names are a native constant array.
ScriptRuntime::ArrayOf<System::String*>* DailyEventServerDebugNames()
{
    const auto& names = DailyEventManager::kServerDebugBulletinNames;
    auto* array = ScriptRuntime::ArrayOf<System::String*>::New(int32_t(std::size(names)));
    for (int32_t i = 0; i < array->get_Length(); ++i)
        (*array)[i] = System::String::New(names[i]);
    return array;
}

// Keeps grid cells and bulletin indexes equal: an entry that is null or has no name still gets a
// cell, with an empty label. With entries A, null, C, choosing the third cell gives 2, which is C.
// A null array gives an empty grid.
ScriptRuntime::ArrayOf<System::String*>* DailyEventClientDebugNames(ScriptRuntime::ArrayOf<DebugBulletin*>* bulletins)
{
    const int32_t count = bulletins ? bulletins->get_Length() : 0;
    auto* names = ScriptRuntime::ArrayOf<System::String*>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        DebugBulletin* entry = (*bulletins)[i];
        (*names)[i] = entry && entry->debugName ? entry->debugName : System::String::GetEmpty();
    }
    return names;
}

// A "+" button before the section's title; true when pressed.
bool DailyEventSectionHeader(const char* title)
{
    GUILayout::BeginHorizontal();
    const bool pressed = GUILayout::Button(Literal<"+">());
    GUILayout::Label(System::String::New(title));
    GUILayout::EndHorizontal();
    return pressed;
}
} // namespace

// Toggling, layout and drawing all come through here, so any of them may be first. The id and the
// starting rectangle are set only when the object is made; later calls return the same object with
// its choices intact.
DailyEventDebugWindow* DailyEventManager::get_debugWin()
{
    if (!debugWin)
    {
        debugWin = ScriptRuntime::New<DailyEventDebugWindow>();
        debugWin->id = kDebugWindowId;
        debugWin->window = OrrinEngine::Rect(10, 10, 320, 1);
    }
    return debugWin;
}

void DailyEventManager::ToggleDebugWindow()
{
    get_debugWin()->show = !get_debugWin()->show;
}

// Each field is written out from the stored number and read back in the same pass. Text that
// TryParseNumber rejects leaves the stored number alone, so the next pass shows the old one again.
void DailyEventManager::DebugLayoutCommonDetails()
{
    DailyEventDebugWindow* win = get_debugWin();
    GUILayout::BeginHorizontal();
    GUILayout::Label(Literal<"Expiry in minutes">());
    float minutes = 0;
    if (ScriptRuntime::TryParseNumber(GUILayout::TextField(ScriptRuntime::NumberToString(win->expiryTimeMinutes)),
                                      minutes))
        win->expiryTimeMinutes = minutes;
    GUILayout::EndHorizontal();
    GUILayout::BeginHorizontal();
    int32_t day = 0;
    // The day is capped at 6: typing 9 stores 6, and the field shows 6 on the next pass.
    if (ScriptRuntime::TryParseNumber(GUILayout::TextField(ScriptRuntime::NumberToString(win->dayOfWeek)), day))
        win->dayOfWeek = std::min(day, 6);
    GUILayout::EndHorizontal();
}

void DailyEventManager::DrawDebugWindow(int32_t pWindowId)
{
    DailyEventDebugWindow* win = get_debugWin();
    // A call for another window's id draws nothing.
    if (pWindowId != win->id)
        return;
    GUILayout::BeginHorizontal();
    GUILayout::Label(Literal<"Daily Event Manager">());
    // Closing only clears the flag. The rest of this pass is still laid out, which keeps every
    // Begin call matched by its End.
    if (GUILayout::Button(Literal<"Close">()))
        win->show = false;
    GUILayout::EndHorizontal();

    GUILayout::Space(2);
    if (DailyEvent* running = get_currentEvent())
    {
        GUILayout::Label(System::String::Concat(Literal<"CurrentEvent: ">(), DailyEventTypeName(running->type)));
        const System::DateTime expiry = running->get_expiryTime();
        // The hour, minute and second are boxed because Format takes objects. No padding is asked
        // for, so an expiry at 09:05:03 reads 9:5:3.
        GUILayout::Label(
            System::String::Format(Literal<"Expires: {0}:{1}:{2}">(), ScriptRuntime::Box(expiry.get_Hour()),
                                   ScriptRuntime::Box(expiry.get_Minute()), ScriptRuntime::Box(expiry.get_Second())));
        if (GUILayout::Button(Literal<"End Current event">()))
            EndEvent();
    }
    else
        GUILayout::Label(Literal<"No active event">());
    GUILayout::Space(2);

    OrrinEngine::GUIStyle* box = OrrinEngine::GUI::get_skin()->get_box();
    // Pressing "+" on a section that is already open leaves it open; it closes when the other
    // section is opened.
    if (DailyEventSectionHeader("Server debug bulletins"))
    {
        win->expandServerBulletins = true;
        win->expandClientBulletins = false;
    }
    if (win->expandServerBulletins)
    {
        GUILayout::BeginVertical(box, nullptr);
        ScriptRuntime::ArrayOf<System::String*>* names = DailyEventServerDebugNames();
        win->selectedBulletin = GUILayout::SelectionGrid(win->selectedBulletin, names, 2);
        DebugLayoutCommonDetails();
        if (GUILayout::Button(Literal<"Download Bulletin From server">()))
        {
            BulletinManager* bulletins = BulletinManager::get_Instance();
            const int32_t selected = win->selectedBulletin;
            // The index is shared with the client section and may lie past the end of this list,
            // and the bulletin manager may be missing. In either case the press requests nothing.
            if (OrrinEngine::Object::op_Implicit(bulletins) && selected >= 0 && selected < names->get_Length())
                bulletins->RequestBulletinsDebug((*names)[selected]);
        }
        GUILayout::EndVertical();
    }

    if (DailyEventSectionHeader("Client debug bulletins"))
    {
        win->expandClientBulletins = true;
        win->expandServerBulletins = false;
    }
    if (win->expandClientBulletins)
    {
        GUILayout::BeginVertical(box, nullptr);
        win->selectedBulletin =
            GUILayout::SelectionGrid(win->selectedBulletin, DailyEventClientDebugNames(debugBulletins), 2);
        DebugLayoutCommonDetails();
        if (GUILayout::Button(Literal<"Test Debug Bulletin">()))
        {
            // The index may still point into the longer server list.
            const int32_t selected = win->selectedBulletin;
            DebugBulletin* entry = debugBulletins && selected >= 0 && selected < debugBulletins->get_Length()
                                       ? (*debugBulletins)[selected]
                                       : nullptr;
            // An index out of range, an empty slot or an entry without JSON makes the press do
            // nothing. Otherwise the expiry and weekday typed above go along with the bulletin.
            if (entry && entry->json)
                TriggerDebugBulletin(entry->json, win->expiryTimeMinutes, win->dayOfWeek);
        }
        GUILayout::EndVertical();
    }
    // Controls are handled in call order, so the drag comes last and leaves presses on the buttons
    // and fields to them.
    OrrinEngine::GUI::DragWindow();
}

} // namespace Game

// The runtime knows the class by a name nested in DailyEventManager, although in C++ it stands
// directly in the namespace.
SCRIPT_DEFINE_CLASS(Game::DailyEventDebugWindow, System::Object, "", "DailyEventManager/DebugWindow",
                    Game::GetScriptImage)
{
    builder.Constructor<>();
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(window);
    SCRIPT_FIELD(show);
    SCRIPT_FIELD(selectedBulletin);
    SCRIPT_FIELD(expiryTimeMinutes);
    SCRIPT_FIELD(dayOfWeek);
    SCRIPT_FIELD(expandClientBulletins);
    SCRIPT_FIELD(expandServerBulletins);
}
