/*
 * Connects script behaviours to the GUI state through a table of plain functions, so a GUI pass
 * can be opened and closed without naming the GUI types. The clip and state functions act on the
 * one state from GetGUIState. The mouse events go the other way, as a direct call of a script
 * method.
 */
#include "Runtime/IMGUI/IMGUIScriptHooks.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptBehaviourHostLists.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace
{
void* CreateBehaviourIDList()
{
    // Handed out as an untyped pointer that must come back to DestroyBehaviourIDList, which casts
    // to this type and frees with the same memory label.
    return OrrinNew<GUIControlIDList>(kMemDefault);
}

void DestroyBehaviourIDList(void* list)
{
    OrrinDelete(static_cast<GUIControlIDList*>(list), kMemDefault);
}

void BeginBehaviourClip()
{
    GUIState& state = GetGUIState();
    state.GetClipState().BeginOnGUI(state.GetCurrentEvent());
}

void BeginBehaviourState(void* list)
{
    GetGUIState().BeginOnGUI(static_cast<GUIControlIDList*>(list));
}

void EndBehaviourState()
{
    GetGUIState().EndOnGUI();
}

void EndBehaviourClip()
{
    GUIState& state = GetGUIState();
    state.GetClipState().EndOnGUI(state.GetCurrentEvent());
}

void EndBehaviourThroughException()
{
    // Everything on the clip state is dropped instead of one level being closed, as an exception
    // may have left clips open.
    GetGUIState().GetClipState().Clear();
}

int CurrentGUIEventType()
{
    return GetGUIState().GetCurrentEvent().type;
}

const ScriptGUIHooks kIMGUIScriptHooks = {&CreateBehaviourIDList,        &DestroyBehaviourIDList, &BeginBehaviourClip,
                                          &BeginBehaviourState,          &EndBehaviourState,      &EndBehaviourClip,
                                          &EndBehaviourThroughException, &CurrentGUIEventType};
} // namespace

void InstallIMGUIScriptHooks()
{
    SetScriptGUIHooks(&kIMGUIScriptHooks);
}

void UninstallIMGUIScriptHooks()
{
    // A different table installed in the meantime stays in place.
    if (GetScriptGUIHooks() == &kIMGUIScriptHooks)
        SetScriptGUIHooks(nullptr);
}

void SendScriptMouseEvents()
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();
    if (!common.doSendMouseEvents)
        return;
    const GUIManager* manager = GetGUIManagerPtr();
    ScriptingInvocation invocation(common.doSendMouseEvents);
    // With no manager the flag is passed as 0, mouse not used.
    invocation.arguments.AddInt(manager != nullptr && manager->GetMouseUsed() ? 1 : 0);
    invocation.arguments.AddInt(1);
    invocation.Invoke();
}
