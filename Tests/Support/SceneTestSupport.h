#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Core/Behaviour.h"
#include "Runtime/Core/BehaviourManager.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/NamedObject.h"
#include "Runtime/Core/Transform.h"
#include "Tests/Support/ObjectTestSupport.h"

// What the scene tests' components saw, in order, as "name:event" lines.
std::vector<std::string>& SceneEvents();
void RecordSceneEvent(const std::string& line);
// The events that start with the prefix.
std::vector<std::string> SceneEventsWith(const std::string& prefix);
// The events that hold the text anywhere.
std::vector<std::string> SceneEventsHolding(const std::string& text);

// The test classes take class IDs that no engine class of these tests and no other suite uses.

// A component that records its notifications and the messages it answers.
class MessageRecorder : public Orrin::Component
{
    DECLARE_OBJECT_CLASS(MessageRecorder, Orrin::Component, 216)

    MessageRecorder(MemLabelId label, ObjectCreationMode mode) : Orrin::Component(label, mode) {}

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void WillDestroyComponent() override;
    uint32_t ComputeMessageMask() override { return contributedMask; }
    void StoreMessageMask(uint32_t mask) override;

    void OnTransformChanged(MessagePayload& payload);
    void OnLayersChanged();
    void OnDidAddComponent(MessagePayload& payload);
    void OnTransformParentChanged();
    void OnTransformChildrenChanged();
    void OnBeforeTransformParentChanged();
    void OnApplicationPause(MessagePayload& payload);

    std::string Label() const;
    void Record(const std::string& event) const { RecordSceneEvent(Label() + ":" + event); }

    uint32_t contributedMask = 0;
    // Hooks for tests that act from inside a notification.
    std::function<void(MessageRecorder&)> onAwake;
    std::function<void(MessageRecorder&)> onDeactivate;
    std::function<void(MessageRecorder&)> onWillDestroy;
    std::function<void(MessageRecorder&)> onLayersChanged;
    std::function<void(MessageRecorder&)> onApplicationPause;
};

// Inherits every handler of MessageRecorder and registers none of its own.
class DerivedRecorder : public MessageRecorder
{
    DECLARE_OBJECT_CLASS(DerivedRecorder, MessageRecorder, 217)

    DerivedRecorder(MemLabelId label, ObjectCreationMode mode) : MessageRecorder(label, mode) {}
};

// A behaviour with a node for each of the three frame managers.
class TestBehaviour : public Behaviour
{
    DECLARE_OBJECT_CLASS(TestBehaviour, Behaviour, 227)

    TestBehaviour(MemLabelId label, ObjectCreationMode mode)
        : Behaviour(label, mode), updateNode(this), fixedNode(this), lateNode(this)
    {
    }

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    int executionOrder = 0;
    bool joinsUpdate = true;
    bool joinsFixed = false;
    bool joinsLate = false;
    std::string name = "b";
    std::function<void(TestBehaviour&)> onUpdate;
    BehaviourListNode updateNode;
    BehaviourListNode fixedNode;
    BehaviourListNode lateNode;
};

// The smallest concrete named asset.
class TestNamedAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(TestNamedAsset, NamedObject, 228)

    TestNamedAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}
};

// The scene classes registered, the active lists, the behaviour managers and the message table built
// with the recorders' handlers; everything made through it is destroyed afterwards.
class SceneTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform, under the parent when given (local values kept).
    Orrin::GameObject* Make(const char* name, Orrin::GameObject* parent = nullptr, bool active = true);
    MessageRecorder* AddRecorder(Orrin::GameObject* gameObject);
    template <class T>
    T* Add(Orrin::GameObject* gameObject)
    {
        return static_cast<T*>(AddComponentToGameObject(gameObject, T::kClassID));
    }
    static Transform& T(Orrin::GameObject* gameObject) { return *gameObject->GetTransformComponent(); }
    // Every game object still alive, destroyed as hierarchies (called by TearDown).
    static void DestroyAllGameObjects();
};

// Destroys every game object still alive, a whole hierarchy at a time.
void DestroyGameObjectHierarchies();

// Counts the members of an active list.
int CountListMembers(const Orrin::GameObjectListNode* head);
bool ListContains(const Orrin::GameObjectListNode* head, const Orrin::GameObject* gameObject);
