/*
 * Queues one ClassRegistry entry for each scene class, giving its class ID, its RegisterClass
 * function and the hooks it needs. Only the game object and the behaviour bring hooks; the other
 * entries pass null for them.
 */
#include "Runtime/Core/SceneClassRegistration.h"

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"

void RegisterSceneClasses()
{
    // The active game object lists are created by the first hook and CleanupClass is the matching
    // last one; the argument between them is null for every class here.
    ClassRegistry::AddClassRegistration(Orrin::GameObject::kClassID, &Orrin::GameObject::RegisterClass,
                                        &Orrin::GameObject::CreateActiveGameObjectLists, nullptr,
                                        &Orrin::GameObject::CleanupClass);
    ClassRegistry::AddClassRegistration(Orrin::Component::kClassID, &Orrin::Component::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    // The behaviour managers are made and destroyed by this pair of hooks, so a change to one
    // needs the other to follow.
    ClassRegistry::AddClassRegistration(Behaviour::kClassID, &Behaviour::RegisterClass, &CreateBehaviourManagers,
                                        nullptr, &DestroyBehaviourManagers);
    ClassRegistry::AddClassRegistration(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
    ClassRegistry::AddClassRegistration(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClass, nullptr,
                                        nullptr, nullptr);
    ClassRegistry::AddClassRegistration(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr,
                                        nullptr);
}
