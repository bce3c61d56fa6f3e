/*
 * Sends one message to the active game objects in two passes, first collecting instance IDs and
 * then looking each one up again just before its turn.
 */
#include "Runtime/Core/GameObjectBroadcast.h"

#include <set>
#include <vector>

#include "Runtime/Core/GameObject.h"

void SendMessageToAllGameObjects(const EngineMessage& message, MessagePayload data)
{
    std::vector<Object*> objects;
    Object::CollectObjectsOfClass(Orrin::GameObject::kClassID, &objects, false);
    // A pointer would dangle once a handler destroys its object, an ID does not. The set also
    // sorts: 12, 7, 9 are served as 7, 9, 12.
    std::set<int> instanceIDs;
    for (Object* object : objects)
        if (static_cast<Orrin::GameObject*>(object)->IsActiveInHierarchy())
            instanceIDs.insert(object->GetInstanceID());
    objects.clear();

    for (int instanceID : instanceIDs)
    {
        auto* gameObject = static_cast<Orrin::GameObject*>(FindLoadedObject(instanceID));
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        {
            // Every receiver gets the argument as it was given, whatever a handler did to its copy.
            MessagePayload payload = data;
            gameObject->SendEngineMessage(message, payload);
        }
    }
}
