/*
 * Queues one registration per engine class, giving the class registry the class ID, the
 * RegisterClass function and up to three optional callbacks. Scene, camera and scripting classes
 * are queued through their own functions. The rest are listed here directly, and those without
 * callbacks pass null for all three.
 */
#include "Runtime/Core/EngineClassRegistration.h"

#include "Runtime/Camera/CameraClassRegistration.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/SceneClassRegistration.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scripting/ScriptBehaviour.h"
#include "Runtime/Scripting/ScriptingClassRegistration.h"

// One line per engine class; Object and GlobalGameManager are registered as bases of others.
// Each class that gets built adds its line here.
#define REGISTER_ENGINE_CLASS(ClassName) \
    ClassRegistry::AddClassRegistration(ClassName::kClassID, &ClassName::RegisterClass, nullptr, nullptr, nullptr)
// Each callback may be null; the classes listed here give an init and a cleanup but no postInit.
#define REGISTER_ENGINE_CLASS_WITH_CALLBACKS(ClassName, init, postInit, cleanup) \
    ClassRegistry::AddClassRegistration(ClassName::kClassID, &ClassName::RegisterClass, init, postInit, cleanup)

void RegisterAllEngineClasses()
{
    REGISTER_ENGINE_CLASS(EditorExtension);
    // LevelGameManager (class ID 3) can stand before its base GameManager (class ID 9), because
    // the registry orders the run by class ID and not by the order of these lines.
    REGISTER_ENGINE_CLASS(LevelGameManager);
    REGISTER_ENGINE_CLASS(GameManager);
    RegisterSceneClasses();
    REGISTER_ENGINE_CLASS(TimeManager);
    REGISTER_ENGINE_CLASS_WITH_CALLBACKS(InputManager, &InputManager::InitializeClass, nullptr,
                                         &InputManager::CleanupClass);
    REGISTER_ENGINE_CLASS(GraphicsSettings);
    REGISTER_ENGINE_CLASS(QualitySettings);
    REGISTER_ENGINE_CLASS_WITH_CALLBACKS(PlayerSettings, &PlayerSettings::InitializeClass, nullptr,
                                         &PlayerSettings::CleanupClass);
    REGISTER_ENGINE_CLASS(BuildSettings);
    RegisterCameraClasses();
    REGISTER_ENGINE_CLASS(ResourceManager);
    REGISTER_ENGINE_CLASS(AssetBundle);
    RegisterScriptingBridgeClasses();
    REGISTER_ENGINE_CLASS_WITH_CALLBACKS(ScriptBehaviour, &ScriptBehaviour::InitializeClass, nullptr,
                                         &ScriptBehaviour::CleanupClass);
}
