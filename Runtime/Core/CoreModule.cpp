/*
 * Describes the core module to the engine as a name and a function that registers its classes.
 * That function gives the class registry the ID and registration function of each core class, with
 * extra functions where a class has shared state to set up and take down. The rule table for
 * components looks up class names in the same registry, so the registration has to run before its
 * first query.
 */
#include "Runtime/Core/CoreModule.h"

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/EngineModule.h"
#include "Runtime/Core/GameManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Core/Transform.h"

namespace
{
// Only function addresses are passed on, so when they run is up to the registry. A null stands for
// a step that the class does not have.
void RegisterCoreClasses()
{
    ClassRegistry::AddClassRegistration(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(LevelGameManager::kClassID, &LevelGameManager::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(GameManager::kClassID, &GameManager::RegisterClass, nullptr, nullptr, nullptr);
    // GameObject brings a function for its active lists, which CollectActiveGameObjectsWithTag
    // walks, and a matching cleanup.
    ClassRegistry::AddClassRegistration(Orrin::GameObject::kClassID, &Orrin::GameObject::RegisterClass,
                                        &Orrin::GameObject::CreateActiveGameObjectLists, nullptr,
                                        &Orrin::GameObject::CleanupClass);
    ClassRegistry::AddClassRegistration(Orrin::Component::kClassID, &Orrin::Component::RegisterClass, nullptr, nullptr,
                                        nullptr);
    ClassRegistry::AddClassRegistration(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    // The behaviour managers are tied to the Behaviour class in the same way, with one function
    // creating them and one destroying them.
    ClassRegistry::AddClassRegistration(Behaviour::kClassID, &Behaviour::RegisterClass, &CreateBehaviourManagers,
                                        nullptr, &DestroyBehaviourManagers);
    ClassRegistry::AddClassRegistration(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(TimeManager::kClassID, &TimeManager::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(InputManager::kClassID, &InputManager::RegisterClass,
                                        &InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
}
} // namespace

const EngineModule& GetCoreModule()
{
    // A function-local static is built on the first call, so the returned reference stays valid
    // and is the same for each caller.
    static const EngineModule module = {"Core", &RegisterCoreClasses, nullptr, nullptr, nullptr, nullptr};
    return module;
}
