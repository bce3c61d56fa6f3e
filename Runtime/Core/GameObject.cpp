/*
 * Keeps a scene node's component list, activity, tag, layer and name, and routes engine messages
 * to its components. Activity is cached per object: a change goes through RunActivation, which
 * walks the subtree, deactivates components on the way and collects those to awaken in one queue
 * that runs after the walk. Active objects are linked into one of two circular lists, chosen by
 * whether the tag is zero, once CreateActiveGameObjectLists has run. Component entries store a
 * class ID beside each reference, and class lookups and message dispatch choose by that ID.
 */
#include "Runtime/Core/GameObject.h"

#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/HierarchyVersion.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kGameObjectLayerCount = 32;

Orrin::GameObjectListNode* s_TaggedList = nullptr;
Orrin::GameObjectListNode* s_UntaggedList = nullptr;

std::map<int, std::vector<int>>& ConflictLists()
{
    static std::map<int, std::vector<int>> lists;
    return lists;
}

// The name's character array carries meta flag 1 in the type tree although the field itself has none.
template <class TransferFunction>
void TransferName(TransferFunction& transfer, std::string& name)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeBuilder>)
    {
        transfer.BeginField("m_Name", "string", &name, 0);
        int32_t count = 0;
        transfer.BeginArray("Array", "Array", &count, 1);
        char element = 0;
        transfer.Transfer(element, "data");
        transfer.EndArray();
        transfer.Align();
        transfer.EndField();
    }
    else
        transfer.Transfer(name, "m_Name");
}

// Capacity equal to size: a loaded scene holds many game objects whose lists never grow again.
void ResizeComponentListExactly(Orrin::GameObject::ComponentList& list, size_t count)
{
    Orrin::GameObject::ComponentList exact;
    exact.reserve(count);
    exact.resize(count);
    list.swap(exact);
}

// The count, then per entry the class ID and the reference.
void WriteComponentList(Orrin::GameObject::ComponentList& list, BinaryWriteTransfer& transfer)
{
    int32_t count = int32_t(list.size());
    transfer.TransferBasicData(count);
    for (Orrin::ComponentPair& entry : list)
    {
        transfer.TransferBasicData(entry.classID);
        transfer.TransferPPtr(entry.component);
    }
}

void ReadComponentList(Orrin::GameObject::ComponentList& list, BinaryReadTransfer& transfer)
{
    // A count the object's bytes cannot hold reads as an empty list (reported by the transfer).
    const int32_t count = transfer.ReadElementCount(uint32_t(sizeof(int32_t) * 3));
    ResizeComponentListExactly(list, size_t(count));
    for (Orrin::ComponentPair& entry : list)
    {
        transfer.TransferBasicData(entry.classID);
        transfer.TransferPPtr(entry.component);
    }
}

void RemapComponentList(Orrin::GameObject::ComponentList& list, PPtrRemapTransfer& transfer)
{
    // The entries are visited without the enclosing m_Component field, so its flags are pushed by
    // hand. The pop must match, or fields after the list would carry the flags too.
    transfer.PushMetaFlag(kHierarchyReferenceMetaFlags);
    for (Orrin::ComponentPair& entry : list)
        transfer.Transfer(entry.component, "second");
    transfer.PopMetaFlag();
}

template <class TransferFunction>
void TransferComponentList(Orrin::GameObject::ComponentList& list, TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
        WriteComponentList(list, transfer);
    else if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        ReadComponentList(list, transfer);
    else if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
        RemapComponentList(list, transfer);
    else
    {
        // Type trees and text name the fields the binary form leaves implicit.
        transfer.Transfer(list, "m_Component", kHierarchyReferenceMetaFlags);
        if (transfer.IsReading())
            list.shrink_to_fit();
    }
}

} // namespace

bool IsPlaying()
{
    return true;
}

// Replaces what was set for this class before. An entry counts in one direction: with 5 listing 9,
// FindConflictingComponent(5) looks for 9, while asking for 9 finds nothing unless 9 has an entry
// of its own.
void SetConflictingComponentClasses(int classID, const std::vector<int>& conflicts)
{
    ConflictLists()[classID] = conflicts;
}

namespace Orrin
{
// A null prev marks a node as unlinked, so a repeated call does nothing. The list is circular, so
// a linked node has both neighbours and no end needs a special case.
void GameObjectListNode::Unlink()
{
    if (prev == nullptr)
        return;
    prev->next = next;
    next->prev = prev;
    prev = nullptr;
    next = nullptr;
}

// Inserting before a head appends at the tail: a list of A and B becomes A, B, C. The position
// must be linked and must not be this node, because its prev is followed after this node was
// unlinked.
void GameObjectListNode::InsertBefore(GameObjectListNode& position)
{
    // Has to come before position.prev is read, since this node may be that neighbour.
    Unlink();
    prev = position.prev;
    next = &position;
    position.prev->next = this;
    position.prev = this;
}

ActiveGameObjectLists GetActiveGameObjectLists()
{
    return ActiveGameObjectLists{s_TaggedList, s_UntaggedList};
}

IMPLEMENT_OBJECT_CLASS(GameObject)

GameObject::GameObject(MemLabelId label, ObjectCreationMode mode)
    : EditorExtension(label, mode),
      m_Layer(0),
      m_Tag(0),
      m_IsActive(false),
      m_ActiveInHierarchyCache(kActiveNotComputed),
      m_IsDestroying(false),
      m_ActivationInProgress(false),
      m_MessageMask(0)
{
    m_ActiveListNode.owner = this;
}

GameObject::~GameObject()
{
    // A destroyed object must leave its list, or the neighbours would keep pointers into freed
    // memory.
    m_ActiveListNode.Unlink();
}

void GameObject::CreateActiveGameObjectLists()
{
    if (s_TaggedList != nullptr)
        return;
    s_TaggedList = new GameObjectListNode();
    s_UntaggedList = new GameObjectListNode();
    for (GameObjectListNode* head : {s_TaggedList, s_UntaggedList})
        head->prev = head->next = head;
}

// Each Unlink moves head->next on, so the loop ends when the head points at itself. Clearing the
// heads afterwards makes RelinkActiveList skip linking and lets the lists be created again.
void GameObject::CleanupClass()
{
    for (GameObjectListNode* head : {s_TaggedList, s_UntaggedList})
    {
        if (head == nullptr)
            continue;
        // Members outliving the lists must not point into freed heads.
        while (head->next != head)
            head->next->Unlink();
        delete head;
    }
    s_TaggedList = nullptr;
    s_UntaggedList = nullptr;
    DestroyMessageDispatchTable();
}

template <class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!transfer.IsCloning())
        TransferComponentList(m_Component, transfer);
    transfer.Transfer(m_Layer, "m_Layer");
    // A remap transfer in read mode never fills the text, so it must not assign it back over the name.
    if (!transfer.IsRemapPPtrTransfer())
    {
        std::string name;
        // A text source that leaves the name out keeps it.
        if (!std::is_same_v<TransferFunction, BinaryReadTransfer>)
            name = m_Name.c_str();
        TransferName(transfer, name);
        if (transfer.IsReading())
            m_Name.Assign(name.c_str(), GetMemoryLabel());
    }
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}

IMPLEMENT_TRANSFER_FUNCTIONS(GameObject)

Component* GameObject::GetComponentAtIndex(int index) const
{
    // The cast turns a negative index into a large value, so one comparison covers both ends: -1
    // becomes 4294967295.
    if (uint32_t(index) >= m_Component.size())
        return nullptr;
    return m_Component[index].component.Get();
}

int GameObject::IndexOfComponent(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (m_Component[i].component.Get() == component)
            return int(i);
    return -1;
}

Component* GameObject::FindComponentOfExactClass(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (entry.classID == classID)
            return entry.component.Get();
    return nullptr;
}

Component* GameObject::FindComponentDerivedFrom(int classID) const
{
    for (const ComponentPair& entry : m_Component)
        if (ClassRegistry::IsDerivedFrom(entry.classID, classID))
            return entry.component.Get();
    return nullptr;
}

// The cast rests on the stored class ID alone, which is why the load-time check rebuilds entries
// whose ID differs from their component's class.
Transform* GameObject::GetTransformComponent() const
{
    for (const ComponentPair& entry : m_Component)
        if (IsTransformClass(entry.classID))
            return static_cast<Transform*>(entry.component.Get());
    return nullptr;
}

int GameObject::CountComponentsDerivedFrom(int classID) const
{
    int count = 0;
    for (const ComponentPair& entry : m_Component)
        if (ClassRegistry::IsDerivedFrom(entry.classID, classID))
            ++count;
    return count;
}

// Looks up exactly this class ID, so conflicts set for a base class do not apply, but a component
// derived from a conflicting class does match.
Component* GameObject::FindConflictingComponent(int classID) const
{
    auto found = ConflictLists().find(classID);
    if (found == ConflictLists().end())
        return nullptr;
    for (int conflict : found->second)
        if (Component* component = FindComponentDerivedFrom(conflict))
            return component;
    return nullptr;
}

// The component gets its entry, hide flags and owner before it awakens, so its awake code can
// already find the game object. The message goes out after that, and since the newcomer is already
// listed, it can receive it too.
void GameObject::AttachComponent(Component* component)
{
    if (component == nullptr)
        return;
    if (m_IsDestroying)
    {
        LogMessage("Can't add a component to a game object that is being destroyed.", 0, "", 0, kLogError,
                   GetInstanceID());
        return;
    }
    // Two entries naming one component would leave a dangling entry when either is dropped. A component
    // that names this game object but is missing from its list (a load-time repair) is welcome.
    GameObject* owner = component->GetGameObjectPtr();
    if ((owner != nullptr && owner != this) || IndexOfComponent(component) >= 0)
    {
        LogMessage("Can't add a component that is already attached to a game object.", 0, "", 0, kLogError,
                   GetInstanceID());
        return;
    }
    ComponentPair entry;
    entry.classID = component->GetClassIDOfInstance();
    entry.component = component;
    m_Component.push_back(entry);
    BumpHierarchyVersion();
    component->SetHideFlags(GetHideFlags());
    component->SetGameObjectInternal(this);
    component->AwakeFromLoad(IsActiveInHierarchy() ? kActivateAwakeFromLoad : kDefaultAwakeFromLoad);
    MessagePayload payload = MessagePayload::ObjectOf(Component::kClassID, component);
    SendEngineMessage(kOnDidAddComponent, payload);
    RecomputeMessageMask();
}

// Adds the entry and sets the owner without the checks, hide flags, awakening, message or mask
// update of AttachComponent. The repairs use it to rebuild a list they have just emptied, so the
// caller must make sure no component is listed twice.
void GameObject::AppendComponentUnchecked(Component* component)
{
    ComponentPair entry;
    entry.classID = component->GetClassIDOfInstance();
    entry.component = component;
    m_Component.push_back(entry);
    BumpHierarchyVersion();
    component->SetGameObjectInternal(this);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (uint32_t(index) >= m_Component.size())
    {
        LogMessage("Component index out of range.", 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    Component* component = m_Component[index].component.Get();
    m_Component.erase(m_Component.begin() + index);
    BumpHierarchyVersion();
    // The owner is cleared whichever game object it names, so a caller that must keep another
    // owner has to restore it. The component itself is not destroyed.
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    RecomputeMessageMask();
}

void GameObject::SwapComponents(int a, int b)
{
    if (uint32_t(a) >= m_Component.size() || uint32_t(b) >= m_Component.size())
    {
        LogMessage("Component index out of range.", 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    std::swap(m_Component[a], m_Component[b]);
    BumpHierarchyVersion();
}

void GameObject::SetActive(bool value)
{
    if (value)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

// Under an inactive parent the walk still finds this object inactive. The flag stays set, and the
// object turns active when the parent's walk reaches it.
void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    m_IsActive = true;
    RunActivation(kNormalDeactivate);
}

// When the object is already inactive through a parent, its components hear nothing; clearing the
// flag keeps it off when the parent is activated later. Otherwise the flag is cleared before the
// walk, because the walk computes the new state from it.
void GameObject::Deactivate(DeactivateOperation operation)
{
    if (IsActiveInHierarchy())
    {
        m_IsActive = false;
        RunActivation(operation);
    }
    else
        m_IsActive = false;
}

// Climbs through the parents until one has a cached answer, is switched off itself or is a root,
// and fills the caches on the way. Example: this object's own flag gives 1, but its parent answers
// false, so the cache becomes 0. Persistent objects count as inactive.
bool GameObject::ComputeActiveInHierarchy() const
{
    m_ActiveInHierarchyCache = (m_IsActive && !IsPersistent()) ? 1 : 0;
    if (m_ActiveInHierarchyCache == 1)
    {
        Transform* transform = GetTransformComponent();
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        GameObject* parentObject = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
        if (parentObject != nullptr)
            m_ActiveInHierarchyCache = parentObject->IsActiveInHierarchy() ? 1 : 0;
    }
    return m_ActiveInHierarchyCache != 0;
}

void GameObject::UpdateActivationAfterParentChange()
{
    // Without a computed state there is none to correct; the next query works it out with the new
    // parent.
    if (m_ActiveInHierarchyCache == kActiveNotComputed)
        return;
    RunActivation(kNormalDeactivate);
}

// The queue runs after the whole subtree has its new state, so code run by an awakening component
// finds parents and children up to date.
void GameObject::RunActivation(DeactivateOperation operation)
{
    LoadedObjectQueues queue;
    ActivateRecursively(operation, queue);
    queue.AwakeAllInScriptOrder(kActivateAwakeFromLoad);
}

// Handles the children before its own components, so on deactivation the deepest components are
// told first. The cache is recomputed before the descent because each child asks its parent for
// its state.
void GameObject::ActivateRecursively(DeactivateOperation operation, LoadedObjectQueues& queue)
{
    // Catches a component that switches this object again while its Deactivate call is still
    // running in the walk.
    if (m_ActivationInProgress)
    {
        LogMessage("GameObject is already being activated or deactivated.", 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    m_ActivationInProgress = true;

    uint8_t oldCache = m_ActiveInHierarchyCache;
    m_ActiveInHierarchyCache = kActiveNotComputed;
    bool active = ComputeActiveInHierarchy();
    // A state not computed before counts as a change, so the first activation awakens the
    // components. An old 1 with an inactive result is a change, an old 0 with the same result is
    // not.
    bool changed = oldCache == kActiveNotComputed || (oldCache != 0) != active;
    if (changed)
        BumpHierarchyVersion();

    // Children are visited even when this object did not change, and each decides for itself
    // whether its components need telling.
    if (Transform* transform = GetTransformComponent())
    {
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            if (childObject != nullptr)
                childObject->ActivateRecursively(operation, queue);
        }
    }

    if (changed)
    {
        for (size_t i = 0; i < m_Component.size(); ++i)
        {
            Component* component = m_Component[i].component.Get();
            if (component == nullptr)
                continue;
            if (active)
            {
                component->SetGameObjectInternal(this);
                queue.Add(component);
            }
            else
                component->Deactivate(operation);
        }
        if (active)
            RelinkActiveList();
        else
            m_ActiveListNode.Unlink();
    }
    m_ActivationInProgress = false;
}

void GameObject::SetLayer(uint32_t layer)
{
    if (layer >= kGameObjectLayerCount)
    {
        LogMessage("A game object can only be in one layer. The layer needs to be in the range [0...31]", 0, "", 0,
                   kLogError);
        return;
    }
    m_Layer = layer;
    MessagePayload payload;
    SendEngineMessage(kOnLayersChanged, payload);
}

void GameObject::SetTag(uint32_t tag)
{
    if (tag > 0xFFFFu)
    {
        LogMessage("A game object's tag needs to be in the range [0...65535]", 0, "", 0, kLogError, GetInstanceID());
        return;
    }
    m_Tag = uint16_t(tag);
    // Zero and nonzero tags belong to different lists. Going from 5 to 7 stays in the tagged list
    // but moves the object to its tail.
    RelinkActiveList();
    MessagePayload payload;
    SendEngineMessage(kOnLayersChanged, payload);
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(int flags)
{
    Super::SetHideFlags(flags);
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get())
            component->SetHideFlags(flags);
}

void GameObject::Reset()
{
    Super::Reset();
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();
    CheckGameObjectConsistency(*this);
}

// The mask and the list link are not serialized, so they are rebuilt from the loaded components,
// tag and activity.
void GameObject::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    RecomputeMessageMask();
    RelinkActiveList();
}

void GameObject::WillDestroyGameObject()
{
    // Set first, so that components told below can no longer get new siblings attached, and a mask
    // computed from now on is zero.
    m_IsDestroying = true;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get())
            component->WillDestroyComponent();
}

void GameObject::RecomputeMessageMask()
{
    uint32_t oldMask = m_MessageMask;
    m_MessageMask = 0;
    if (m_IsDestroying)
        return;
    uint32_t mask = 0;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get())
            mask |= component->ComputeMessageMask();
    m_MessageMask = mask;
    if (mask == oldMask)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
        if (Component* component = m_Component[i].component.Get())
            component->StoreMessageMask(mask);
}

// Unlinking first means an object that is inactive, or has no list to go to, ends up in none.
void GameObject::RelinkActiveList()
{
    m_ActiveListNode.Unlink();
    if (s_TaggedList == nullptr || !IsActiveInHierarchy())
        return;
    m_ActiveListNode.InsertBefore(m_Tag != 0 ? *s_TaggedList : *s_UntaggedList);
}

// The table is asked by stored class ID first, so references of classes without a handler are not
// resolved. The payload is passed on by reference, so changes made by one handler reach the next.
void GameObject::SendEngineMessage(const EngineMessage& message, MessagePayload& payload)
{
    MessageDispatchTable* table = GetMessageDispatchTablePtr();
    if (table == nullptr)
        return;
    // The length is re-read after every handler: handlers may add or remove components.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        int classID = m_Component[i].classID;
        if (!table->HasBit(message.index, classID))
            continue;
        Component* component = m_Component[i].component.Get();
        if (component != nullptr)
            table->GetEntry(classID).Dispatch(component, message.index, payload);
    }
}

// Dispatches nothing: a class with a handler is asked through WillHandle for the actual component,
// and the first yes ends the search.
bool GameObject::WillHandleMessage(const EngineMessage& message)
{
    MessageDispatchTable* table = GetMessageDispatchTablePtr();
    if (table == nullptr)
        return false;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        int classID = m_Component[i].classID;
        if (!table->HasBit(message.index, classID))
            continue;
        Component* component = m_Component[i].component.Get();
        if (component != nullptr && table->GetEntry(classID).WillHandle(component, message))
            return true;
    }
    return false;
}
} // namespace Orrin
