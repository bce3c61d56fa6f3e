#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Core/Component.h"
#include "Runtime/Core/PooledString.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

class Transform;
class LoadedObjectQueues;

namespace Orrin
{
// One entry of a game object's component list: the component's class and a lazily resolved reference.
struct ComponentPair
{
    int32_t classID = 0;
    PPtr<Component> component;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(classID, "first");
        transfer.Transfer(component, "second");
    }
};

// Node of the active game-object lists; a sentinel head has no owner.
struct GameObjectListNode
{
    GameObjectListNode* prev = nullptr;
    GameObjectListNode* next = nullptr;
    GameObject* owner = nullptr;

    bool IsLinked() const { return prev != nullptr; }
    void Unlink();
    void InsertBefore(GameObjectListNode& position);
};

// The scene node: a named, layered, tagged container of components that can be switched on and off.
class GameObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1)

    using ComponentList = std::vector<ComponentPair, StlAllocator<ComponentPair, kMemBaseObject>>;

    GameObject(MemLabelId label, ObjectCreationMode mode);
    ~GameObject() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // The load-time repair of the component list.
    void CheckConsistency() override;
    void Reset() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    DECLARE_TRANSFER_FUNCTIONS()

    // Component list queries.
    int GetComponentCount() const { return int(m_Component.size()); }
    Component* GetComponentAtIndex(int index) const;
    // -1 for an index outside the list.
    int GetComponentClassIDAtIndex(int index) const
    {
        return uint32_t(index) < m_Component.size() ? m_Component[index].classID : -1;
    }
    int IndexOfComponent(const Component* component) const;
    Component* FindComponentOfExactClass(int classID) const;
    Component* FindComponentDerivedFrom(int classID) const;
    Transform* GetTransformComponent() const;
    int CountComponentsDerivedFrom(int classID) const;
    Component* FindConflictingComponent(int classID) const;
    template <class T>
    T* QueryComponent() const
    {
        return static_cast<T*>(FindComponentDerivedFrom(T::kClassID));
    }
    const ComponentList& GetComponentList() const { return m_Component; }

    // Component list changes.
    void AttachComponent(Component* component);
    void AppendComponentUnchecked(Component* component);
    void RemoveComponentAtIndex(int index);
    // Exchanges two entries as they are, with no notification (the load-time repairs order the list).
    void SwapComponents(int a, int b);

    // Activity.
    void SetActive(bool value);
    void Activate();
    void Deactivate(DeactivateOperation operation);
    bool IsActive() const { return m_IsActive; }
    bool IsActiveInHierarchy() const
    {
        if (m_ActiveInHierarchyCache != kActiveNotComputed)
            return m_ActiveInHierarchyCache != 0;
        return ComputeActiveInHierarchy();
    }
    void UpdateActivationAfterParentChange();
    void RunActivation(DeactivateOperation operation);
    bool IsActivating() const { return m_ActivationInProgress; }
    bool IsDestroying() const { return m_IsDestroying; }

    // Properties.
    void SetLayer(uint32_t layer);
    uint32_t GetLayer() const { return m_Layer; }
    // Tags above 65535 do not fit the stored 16 bits and are refused.
    void SetTag(uint32_t tag);
    uint16_t GetTag() const { return m_Tag; }
    // Accepted and ignored: nothing is stored.
    void SetIsStatic(bool) {}

    // Notifications.
    void WillDestroyGameObject();
    void RecomputeMessageMask();
    uint32_t GetMessageMask() const { return m_MessageMask; }
    void RelinkActiveList();
    bool IsInActiveList() const { return m_ActiveListNode.IsLinked(); }

    // Messages.
    void SendEngineMessage(const EngineMessage& message, MessagePayload& payload);
    bool WillHandleMessage(const EngineMessage& message);

    // A "/"-separated path among the active game objects; a leading "/" only matches roots.
    static Transform* FindByPath(const char* path);

    static void CreateActiveGameObjectLists();
    static void CleanupClass();

private:
    static constexpr uint8_t kActiveNotComputed = 255;

    bool ComputeActiveInHierarchy() const;
    void ActivateRecursively(DeactivateOperation operation, LoadedObjectQueues& queue);

    ComponentList m_Component;
    uint32_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    mutable uint8_t m_ActiveInHierarchyCache;
    bool m_IsDestroying;
    bool m_ActivationInProgress;
    uint32_t m_MessageMask;
    PooledString m_Name;
    GameObjectListNode m_ActiveListNode;
};

struct ActiveGameObjectLists
{
    GameObjectListNode* tagged;
    GameObjectListNode* untagged;
};
// The two list heads (tagged first); both null before the game object class is initialised.
ActiveGameObjectLists GetActiveGameObjectLists();
} // namespace Orrin

// True for the whole run: components always take their playing branch.
bool IsPlaying();

// The class IDs that may not share a game object with a class (filled by the asset subsystem).
void SetConflictingComponentClasses(int classID, const std::vector<int>& conflicts);
