/*
 * Keeps one dialog object in step with the authorization request. GetUserAuthorizationDialog makes
 * the object when a request waits and none is held, returns the same one on later calls, and
 * destroys it once the request mode is 0. The calls are linked only by s_Dialog.
 */
#include "Runtime/IMGUI/UserAuthorizationDialogObject.h"

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptComponentAdding.h"
#include "Runtime/Scripting/ScriptingBackend.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/UserAuthorization.h"

namespace
{
PPtr<ScriptBehaviour> s_Dialog;

ScriptBehaviour* MakeDialog()
{
    ScriptingClassPtr klass = FindScriptingClass("OrrinEngine.dll", "OrrinEngine", "UserAuthorizationDialog");
    if (klass == nullptr)
        return nullptr;
    Orrin::GameObject* object = CreateGameObjectWithTransform("UserAuthorizationDialog");
    object->SetHideFlags(kHideAndDontSave);
    std::string error;
    auto* dialog = static_cast<ScriptBehaviour*>(
        AddComponentByScriptType(*object, ScriptingClassGetSystemType(klass), &error));
    if (dialog == nullptr)
    {
        // Without its component the object is of no use, and a hidden one would stay behind after
        // each failed attempt.
        DestroyGameObjectHierarchy(*object);
        return nullptr;
    }
    dialog->SetHideFlags(kHideAndDontSave);
    // The window is placed in Start, which must come before the first event the dialog draws.
    dialog->CallStartIfNeeded();
    return dialog;
}
} // namespace

ScriptBehaviour* GetUserAuthorizationDialog(const UserAuthorizationState& state)
{
    if (GetUserAuthorizationRequestMode(state) == 0)
    {
        DestroyUserAuthorizationDialog();
        return nullptr;
    }
    if (ScriptBehaviour* dialog = s_Dialog)
        return dialog;
    ScriptBehaviour* dialog = MakeDialog();
    // A failed MakeDialog stores null, so the next call tries again.
    s_Dialog = dialog;
    return dialog;
}

void DestroyUserAuthorizationDialog()
{
    ScriptBehaviour* dialog = s_Dialog;
    // Cleared before the destruction, so that nothing run by it finds the dying dialog here.
    s_Dialog = PPtr<ScriptBehaviour>();
    if (dialog == nullptr)
        return;
    if (Orrin::GameObject* object = dialog->GetGameObjectPtr())
        DestroyGameObjectHierarchy(*object);
}
