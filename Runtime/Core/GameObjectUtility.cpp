/*
 * Wraps component adding and game object creation for engine code, and turns a failure text into a
 * logged error tied to the object.
 */
#include "Runtime/Core/GameObjectUtility.h"

#include "Runtime/Core/ComponentAdding.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Utilities/Logging.h"

using Orrin::Component;
using Orrin::GameObject;

Component* AddComponentToGameObject(GameObject* gameObject, int classID, std::string* error)
{
    std::string message;
    Component* component = AddComponentAndDependencies(gameObject, classID, nullptr, &message);
    // Success leaves the message empty, so nothing is logged; a null game object is reported under
    // instance ID 0.
    if (!message.empty())
        LogMessage(message, 0, "", 0, kLogError, gameObject != nullptr ? gameObject->GetInstanceID() : 0);
    if (error != nullptr)
        *error = message;
    return component;
}

GameObject* CreateGameObjectWithTransform(const char* name, bool active)
{
    return NewGameObjectWithFlagsAndComponents(name, active, 0, {"Transform"});
}
