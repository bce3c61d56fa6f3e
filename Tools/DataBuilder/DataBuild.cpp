#include "Tools/DataBuilder/DataBuild.h"

#include "Game/DebugOverlay/VorrelImage.h"
#include "Game/GameImage.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/IMGUI/GUIStyleSerialization.h"
#include "Runtime/IMGUI/IMGUIBindings.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/ScriptBindings/BindingRegistration.h"
#include "Runtime/ScriptBindings/ScriptApiBindings.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/ScriptingWrapper.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "UiToolkit/UiToolkitImage.h"
#include "ScriptApi/OrrinEngineImage.h"

namespace
{
// Queues a class the central registrations do not list (yet); a class they list is left to them.
template <class T>
void EnsureClassRegistration(ClassCallback init = nullptr, ClassCallback cleanup = nullptr)
{
    if (!ClassRegistry::IsRegistered(T::kClassID))
        ClassRegistry::AddClassRegistration(T::kClassID, &T::RegisterClass, init, nullptr, cleanup);
}
} // namespace

void InitializeDataBuildEngine()
{
    static const bool done = [] {
        Object::StaticInitialize();
        RegisterAllEngineClasses();
        ClassRegistry::RunClassRegistrations();
        EnsureClassRegistration<InputManager>(&InputManager::InitializeClass, &InputManager::CleanupClass);
        EnsureClassRegistration<TimeManager>();
        EnsureClassRegistration<TagManager>();
        EnsureClassRegistration<DelayedCallManager>();
        ClassRegistry::RunClassRegistrations();
        ClassRegistry::RunClassInitializations();
        OrrinEngine::GetScriptImage();
        UiToolkit::GetScriptImage();
        Game::GetVorrelImage();
        Game::GetScriptImage();
        StartScriptingRuntime();
        // Loading a behaviour makes the curves its serialized fields hold.
        RegisterAnimationCurveBindings();
        // The layers' views place their records with the engine's own calls (transforms, components, meshes),
        // and bending a dynamic piece's board turns the slab with its rotations.
        RegisterAllInternalCalls();
        InstallScriptingWrapperHooks();
        // And the script data objects a level lists beside its game objects.
        RegisterScriptableObjectBindings();
        InstallScriptBehaviourFieldSerialization();
        // A skin's styles, and the canvas layout groups' paddings and input fields' key events: their script
        // objects make their native records through the GUI's bindings.
        RegisterIMGUIBindings();
        InstallGUIStyleSerialization();
        return true;
    }();
    (void)done;
}
