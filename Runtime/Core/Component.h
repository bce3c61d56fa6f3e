#pragma once

#include <cstdint>

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/PPtr.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

struct EngineMessage;
struct MessagePayload;

// Deactivation kinds passed to Component::Deactivate.
enum DeactivateOperation
{
    kNormalDeactivate = 0,
    // The game object is deactivated because it is being destroyed.
    kWillDestroyGameObjectDeactivate = 3,
};

// Awake mode of components woken by an activation walk or attached to an active game object.
constexpr AwakeFromLoadMode kActivateAwakeFromLoad = AwakeFromLoadMode(8);

namespace Orrin
{
class GameObject;

// Base of every component; attached to at most one game object.
class Component : public EditorExtension
{
    DECLARE_OBJECT_CLASS(Component, EditorExtension, 2)

    Component(MemLabelId label, ObjectCreationMode mode);
    ~Component() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The load-time repair of this component's link with its game object.
    void CheckConsistency() override;
    void Reset() override {}
    const char* GetName() const override;
    void SetName(const char* name) override;

    DECLARE_TRANSFER_FUNCTIONS()

    // The bits this component contributes to its game object's message mask.
    virtual uint32_t ComputeMessageMask() { return 0; }
    // The game object's mask changed to this value.
    virtual void StoreMessageMask(uint32_t mask) { (void)mask; }
    // The game object is about to be destroyed.
    virtual void WillDestroyComponent() {}
    // The component leaves an active hierarchy.
    virtual void Deactivate(DeactivateOperation operation) { (void)operation; }

    GameObject* GetGameObjectPtr() const;
    GameObject& GetGameObject() const { return *GetGameObjectPtr(); }
    void SetGameObjectInternal(GameObject* gameObject);
    bool IsActiveInHierarchy() const;

    // To this component's game object; nothing while detached.
    void SendEngineMessage(const EngineMessage& message, MessagePayload& payload);

    // The reference as stored (for checks and transfer tests).
    const PPtr<GameObject>& GetGameObjectReference() const { return m_GameObject; }

private:
    PPtr<GameObject> m_GameObject;
};
} // namespace Orrin

