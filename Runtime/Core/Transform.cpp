/*
 * Keeps a tree of transforms linked in both directions, holds their local position, rotation and
 * scale, and reports changes through engine messages. Loaded data enters through Transfer;
 * CheckConsistency then repairs values and links, and AwakeFromLoad cuts parent loops and clears
 * caches below. At run time SetParent rewrites both sides of a link, then NotifyTransformChanged
 * walks down the children, because a child's world values depend on its ancestors. Edits to the
 * links bump the hierarchy version. Path searches go down from one transform, or start from the
 * active game objects when the path begins with "/".
 */
#include "Runtime/Core/Transform.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/HierarchyVersion.h"
#include "Runtime/Core/MessageHandler.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTraitsMath.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr uint32_t kLocalValueMetaFlags = 0x800;
constexpr uint32_t kFatherMetaFlags = 0x10001;
// Bounds the recursion of path searches, and with it the stack depth. A search that hits the limit
// returns null, just as if nothing had been found.
constexpr int kMaxPathSearchNesting = 2000;
// One counter shared by all path searches, raised and lowered by the guard in
// Transform::FindByPath.
int s_PathSearchNesting = 0;

// Only NaN and infinity have every exponent bit set.
float ZeroIfNotFinite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

void SendToGameObject(Transform& transform, const EngineMessage& message)
{
    MessagePayload payload;
    transform.SendEngineMessage(message, payload);
}

// Length of the path component at the start: up to the first "/" or the end.
size_t ComponentLength(const char* path)
{
    const char* slash = std::strchr(path, '/');
    return slash != nullptr ? size_t(slash - path) : std::strlen(path);
}

// Compares a whole name with one path component that need not be null-terminated. For "Arm/Hand"
// the length is 3: "Armor" passes the strncmp but fails on name[3], which is 'o'. A shorter name
// such as "Ar" already differs at its terminator, so name[length] is not read past the end.
bool NameMatches(const char* name, const char* component, size_t length)
{
    return std::strncmp(name, component, length) == 0 && name[length] == '\0';
}
} // namespace

IMPLEMENT_OBJECT_CLASS(Transform)

Transform::Transform(MemLabelId label, ObjectCreationMode mode)
    : Orrin::Component(label, mode),
      m_LocalRotation(Quaternionf::identity()),
      m_LocalPosition(Vector3f::zero),
      m_LocalScale(Vector3f::zero),
      m_CachedLocalToWorld(Matrix4x4f::identity),
      m_CachedTransformType(0),
      m_CacheValid(0),
      m_HasChanged(0),
      m_PendingChangeMask(kPositionChanged | kRotationChanged | kScaleChanged),
      m_ScaleKind(0),
      m_ListensForChanges(0),
      m_ParentChainChecked(0)
{
}

Transform::~Transform() = default;

// Cloning carries over the local values only; the links to parent and children are left alone.
// When reading, the steps around the links depend on their order, since both the old children and
// the old father are needed before the new ones overwrite them.
template <class TransferFunction>
void Transform::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kLocalValueMetaFlags);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kLocalValueMetaFlags);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kLocalValueMetaFlags);
    // The scale kind is derived from the local scale and is not stored, so it must be worked out
    // again after each read.
    if (transfer.IsReading())
        RecalculateScaleKind();
    if (!transfer.IsCloning())
    {
        // The old father's ID has to be captured before m_Father is read. It stays 0 when writing
        // or when only remapping references, which turns off the removal from the old parent
        // further down.
        const bool relinks = transfer.IsReading() && !transfer.IsRemapPPtrTransfer();
        const int oldFatherID = relinks ? m_Father.GetInstanceID() : 0;
        if (transfer.IsReading())
        {
            // Chains checked below this one ran through its old links, which a reload replaces.
            ForgetCheckedChainsBelow();
            // The father link about to be read has not been checked for loops, so this transform's
            // own mark goes as well.
            m_ParentChainChecked = 0;
        }
        transfer.Transfer(m_Children, "m_Children", kHierarchyReferenceMetaFlags);
        transfer.Transfer(m_Father, "m_Father", kFatherMetaFlags);
        // A reload that moves the transform takes it out of its old parent's children, which nothing rechecks.
        if (oldFatherID != 0 && m_Father.GetInstanceID() != oldFatherID)
        {
            // Looks the old father up among the loaded objects, and checks its class before the
            // cast, because an ID alone does not prove that it names a transform.
            Object* oldFather = FindLoadedObject(oldFatherID);
            if (oldFather != nullptr && oldFather->IsDerivedFrom(kClassID))
                static_cast<Transform*>(oldFather)->RemoveChild(this);
        }
    }
}

// Clears the loop-check marks of the descendants so that CutParentLoop examines their chains
// again. It follows the current child links and therefore has to run before those are replaced.
// This transform's own mark is left to the caller.
void Transform::ForgetCheckedChainsBelow()
{
    if (m_Children.empty())
        return;
    // Each transform is pushed once, when its mark is cleared, so the walk ends even on damaged links; a child
    // not loaded yet has no mark to clear and is not loaded for it.
    std::vector<Transform*> pending{this};
    while (!pending.empty())
    {
        Transform* current = pending.back();
        pending.pop_back();
        for (const PPtr<Transform>& link : current->m_Children)
        {
            Object* object = FindLoadedObject(link.GetInstanceID());
            if (object == nullptr || !object->IsDerivedFrom(kClassID))
                continue;
            auto* child = static_cast<Transform*>(object);
            // The descent stops at a child without a mark, relying on CutParentLoop marking a
            // chain whole up to its top. A child that names another parent is skipped, as its
            // chain does not run through this transform.
            if (child->m_ParentChainChecked && child->GetParent() == current)
            {
                child->m_ParentChainChecked = 0;
                pending.push_back(child);
            }
        }
    }
}

IMPLEMENT_TRANSFER_FUNCTIONS(Transform)

void Transform::Reset()
{
    Super::Reset();
    m_LocalRotation = Quaternionf::identity();
    m_LocalPosition = Vector3f::zero;
    m_LocalScale = Vector3f::one;
    RecalculateScaleKind();
    m_CacheValid = 0;
    // Set even without a game object, in which case the notification below, which would also set
    // it, does not run.
    m_HasChanged = 1;
    if (GetGameObjectPtr() != nullptr)
        NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged);
}

namespace
{
// Clears caches below a transform being loaded; a child already cleared was reached by an earlier awake of
// the same load, and so was everything below it, so each transform of a load is visited about once.
void InvalidateCachesOfLoad(Transform& transform, std::vector<Transform*>& pending)
{
    pending.clear();
    pending.push_back(&transform);
    while (!pending.empty())
    {
        Transform* current = pending.back();
        pending.pop_back();
        current->InvalidateCacheOnly();
        for (int i = 0; i < current->GetChildrenCount(); ++i)
            if (Transform* child = current->GetChild(i);
                child != nullptr && child->GetParent() == current && !child->IsCacheClearedAndChanged())
                pending.push_back(child);
    }
}
} // namespace

// Makes sure that walking up from this transform ends. A mark means that the chain above has been
// found to end, so a walk can stop at the first marked ancestor, and loading a large tree does not
// climb to the root again for each transform.
void Transform::CutParentLoop()
{
    if (m_ParentChainChecked)
        return;
    std::vector<Transform*> chain;
    Transform* slow = this;
    Transform* fast = this;
    bool loops = false;
    for (Transform* walk = this; walk != nullptr && !walk->m_ParentChainChecked; walk = walk->GetParent())
    {
        chain.push_back(walk);
        // Floyd's pair: the fast walker meets the slow one only inside a loop.
        slow = slow != nullptr ? slow->GetParent() : nullptr;
        // Take A with parent B, B with parent C and C with parent A, started at A. The slow and
        // fast walkers go to B and C, then C and B, then A and A, where they meet. On a chain that
        // ends, fast becomes null and stays null.
        fast = fast != nullptr && fast->GetParent() != nullptr ? fast->GetParent()->GetParent() : nullptr;
        if (fast != nullptr && slow == fast && !fast->m_ParentChainChecked)
        {
            loops = true;
            break;
        }
    }
    if (loops)
    {
        // Only a member of the loop cuts it; one hanging below a loop waits for the loop's own check.
        bool onLoop = false;
        // The walkers meet somewhere on the loop, so one full turn from there visits each member
        // once and tells whether this transform is among them.
        Transform* walk = slow;
        do
        {
            onLoop = walk == this;
            walk = walk->GetParent();
        } while (!onLoop && walk != slow);
        // Returns without setting marks: the chain above still leads into a loop, and a mark would
        // stop a later check from looking.
        if (!onLoop)
            return;
        ErrorStringObject("Transform parent links form a loop; the parent link is removed", GetInstanceID());
        if (Transform* parent = GetParent())
        {
            // Removes each entry with this ID, duplicates included, since a child still listed by
            // a parent it no longer names would be a one-sided link. The index advances only when
            // nothing was erased.
            auto& siblings = parent->m_Children;
            for (size_t i = 0; i < siblings.size();)
                if (siblings[i].GetInstanceID() == GetInstanceID())
                    siblings.erase(siblings.begin() + i);
                else
                    ++i;
        }
        m_Father = PPtr<Transform>();
        // With no father left, this chain ends here. The other former members of the loop stay
        // unmarked, and their own checks will now stop at this transform.
        m_ParentChainChecked = 1;
        return;
    }
    // Reached when the walk ended at a root or at a marked ancestor, so each transform passed on
    // the way has a sound chain too.
    for (Transform* checked : chain)
        checked->m_ParentChainChecked = 1;
}

void Transform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    BumpHierarchyVersion();
    // Normally done by the load's consistency check; the hierarchy walks below must end either way.
    CutParentLoop();
    std::vector<Transform*> pending;
    InvalidateCachesOfLoad(*this, pending);
    // A load from disk sends no change messages; clearing the caches is enough there. In other
    // modes the values may have changed under existing listeners, so the full set of changes is
    // announced.
    if ((mode & kDidLoadFromDisk) == 0)
    {
        RecalculateScaleKind();
        NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged | kLoadOrLayoutChange);
    }
}

// Returns the bit for the one message this class tracks, or 0. StoreMessageMask keeps that bit in
// m_ListensForChanges, which lets NotifyTransformChanged skip the message without asking the game
// object each time.
uint32_t Transform::ComputeMessageMask()
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? 8u : 0u;
}

void Transform::StoreMessageMask(uint32_t mask)
{
    m_ListensForChanges = uint8_t(mask & 8u);
}

// Repairs the values first, then both directions of the links, and finally checks for loops.
// Broken links are logged and removed, except for an entry missing from the parent's list, which
// is added without a log.
void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    // Has to come before the normalization: a single NaN or infinite component would spread
    // through the length into all four.
    for (int i = 0; i < 4; ++i)
        m_LocalRotation[i] = ZeroIfNotFinite(m_LocalRotation[i]);
    for (int i = 0; i < 3; ++i)
    {
        m_LocalPosition[i] = ZeroIfNotFinite(m_LocalPosition[i]);
        m_LocalScale[i] = ZeroIfNotFinite(m_LocalScale[i]);
    }
    m_LocalRotation = NormalizeSafe(m_LocalRotation);
    RecalculateScaleKind();

    Transform* parent = GetParent();
    // FindChild returns the child count when there is no match, so equality means that the parent
    // does not list this transform.
    if (parent != nullptr && parent->FindChild(this) == parent->GetChildrenCount())
        parent->m_Children.push_back(PPtr<Transform>(this));

    // The index moves on only past an entry that was accepted. Each removal shifts the next entry
    // into the same slot, which is then examined in turn.
    for (size_t i = 0; i < m_Children.size();)
    {
        const int childID = m_Children[i].GetInstanceID();
        Transform* child = m_Children[i].Get();
        const Transform* childParent = child != nullptr ? child->GetParent() : nullptr;
        // Resolving can load the child or its parent, and their own checks can change this list.
        if (i >= m_Children.size() || m_Children[i].GetInstanceID() != childID)
            continue;
        if (child == nullptr)
        {
            LogMessage("CheckConsistency: Transform child can't be loaded", 0, "", 0, kLogError, GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (childParent != this)
        {
            LogMessage("CheckConsistency: Transform child has another parent", 0, "", 0, kLogError,
                       child->GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        bool removedDuplicate = false;
        // Keeps the first link and drops later ones, so the sibling order follows the first
        // occurrence: A, B, A becomes A, B.
        for (size_t j = i + 1; j < m_Children.size();)
        {
            if (m_Children[j].GetInstanceID() == child->GetInstanceID())
            {
                m_Children.erase(m_Children.begin() + j);
                removedDuplicate = true;
            }
            else
                ++j;
        }
        if (removedDuplicate)
            LogMessage("CheckConsistency: Transform child is linked multiple times to parent; removed "
                       "extraneous links from parent",
                       0, "", 0, kLogError, child->GetInstanceID());
        ++i;
    }
    CutParentLoop();
    BumpHierarchyVersion();
}

// Writes the links as plain IDs without resolving them, so the named transforms need not be loaded
// yet. The other side of each link is not touched and no message is sent; the caller has to supply
// matching links there.
void Transform::SetLinksWithoutNotification(int fatherID, const int* childIDs, size_t childCount)
{
    m_ParentChainChecked = 0;
    m_Children.clear();
    m_Children.reserve(childCount);
    for (size_t i = 0; i < childCount; ++i)
        m_Children.push_back(PPtr<Transform>::FromInstanceID(childIDs[i]));
    m_Father = PPtr<Transform>::FromInstanceID(fatherID);
    BumpHierarchyVersion();
}

// Moves this transform under newParent, or makes it a root when that is null. All refusals come
// before the first message and the first change, so a false result leaves the hierarchy as it was.
// The new child goes to the end of the list; passing the current parent again turns A, B, C into
// B, C, A when called on A.
bool Transform::SetParent(Transform* newParent, SetParentMode mode)
{
    Orrin::GameObject* gameObject = GetGameObjectPtr();
    Orrin::GameObject* newParentObject = newParent != nullptr ? newParent->GetGameObjectPtr() : nullptr;
    if ((gameObject != nullptr && gameObject->IsDestroying()) ||
        (newParentObject != nullptr && newParentObject->IsDestroying()))
        return false;

    Transform* oldParent = GetParent();
    Orrin::GameObject* oldParentObject = oldParent != nullptr ? oldParent->GetGameObjectPtr() : nullptr;
    if ((oldParentObject != nullptr && oldParentObject->IsActivating()) ||
        (newParentObject != nullptr && newParentObject->IsActivating()))
    {
        LogMessage("Cannot change GameObject hierarchy while activating or deactivating the parent.", 0, "", 0,
                   kLogError, GetInstanceID());
        return false;
    }

    // Refuses a parent that is this transform or lies below it, which would close a loop. With A
    // above B above C, moving A under C climbs C, B, A and stops.
    for (Transform* t = newParent; t != nullptr; t = t->GetParent())
        if (t == this)
            return false;

    // Sent while the old links still stand, so receivers anywhere in the subtree can still see the
    // hierarchy they are leaving.
    BroadcastBeforeParentChanged();

    // World values are computed through the parent chain and must be read before the links change;
    // afterwards the same local values would give a different result.
    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    RecordLayoutForParentChange();

    if (oldParent != nullptr)
    {
        int index = oldParent->FindChild(this);
        if (index != oldParent->GetChildrenCount())
            oldParent->m_Children.erase(oldParent->m_Children.begin() + index);
    }
    if (newParent != nullptr)
        newParent->m_Children.push_back(PPtr<Transform>(this));
    m_Father = newParent;

    // Keeping the world pose means fitting the local values to the new parent, so this must follow
    // the relinking. Otherwise the local values stay as they are and the world pose may move,
    // which is why all three change bits are sent.
    if (mode == kWorldPositionStays)
    {
        SetPositionAndRotationSilently(worldPosition, worldRotation);
        SetWorldRotationAndScale(worldRotationAndScale);
        RestoreLayoutAfterParentChange();
        NotifyTransformChanged(kParentChanged);
    }
    else
        NotifyTransformChanged(kPositionChanged | kRotationChanged | kScaleChanged | kParentChanged);

    if (oldParent != nullptr)
        SendToGameObject(*oldParent, kOnTransformChildrenChanged);
    if (newParent != nullptr)
        SendToGameObject(*newParent, kOnTransformChildrenChanged);

    // The handlers called above may have read world values and filled caches again, so the subtree
    // is cleared once more after the last message.
    InvalidateCachesRecursive();
    BumpHierarchyVersion();
    return true;
}

// Takes this transform out of its parent's list only; m_Father is not changed here. Messages go
// out only when the mode is kWorldPositionStays and a game object exists.
void Transform::RemoveFromParent(SetParentMode mode)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    bool notify = mode == kWorldPositionStays && GetGameObjectPtr() != nullptr;
    if (notify)
        BroadcastBeforeParentChanged();
    TransformList& siblings = parent->m_Children;
    // Destruction removes children last-first, so the last entry is the likely one.
    if (!siblings.empty() && siblings.back().GetInstanceID() == GetInstanceID())
        siblings.pop_back();
    else
    {
        int index = parent->FindChild(this);
        if (index != parent->GetChildrenCount())
            siblings.erase(siblings.begin() + index);
    }
    BumpHierarchyVersion();
    if (notify)
    {
        NotifyTransformChanged(kParentChanged);
        SendToGameObject(*parent, kOnTransformChildrenChanged);
    }
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    if (parent == nullptr || parent->GetChildrenCount() < 2)
        return;
    int index = parent->FindChild(this);
    // Nothing to do when already first, or when the parent does not list this transform.
    if (index == 0 || index == parent->GetChildrenCount())
        return;
    TransformList& siblings = parent->m_Children;
    // Copied by value, because the erase moves or destroys the element it came from. The others
    // keep their order: A, B, C becomes C, A, B for C.
    PPtr<Transform> self = siblings[index];
    siblings.erase(siblings.begin() + index);
    siblings.insert(siblings.begin(), self);
    BumpHierarchyVersion();
    NotifyTransformChanged(kSiblingOrderChanged);
}

void Transform::RemoveChild(Transform* child)
{
    int index = FindChild(child);
    if (index != GetChildrenCount())
        m_Children.erase(m_Children.begin() + index);
    BumpHierarchyVersion();
}

// Compares IDs, so no link is resolved or loaded. Returns the list size when nothing matches,
// which callers must test before using the index. A null child searches for ID 0.
int Transform::FindChild(const Transform* child) const
{
    int id = child != nullptr ? child->GetInstanceID() : 0;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (m_Children[i].GetInstanceID() == id)
            return int(i);
    return int(m_Children.size());
}

// A transform counts as a child of itself. A null argument gives false, as the walk ends before
// comparing null.
bool Transform::IsChildOf(const Transform* other) const
{
    for (const Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == other)
            return true;
    return false;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++depth;
    return depth;
}

namespace
{
// Whether the child's parent link names the parent. A link holding the parent's own ID resolves to the parent
// while it lives, so the walks of a whole subtree read the ID and look up only the links that differ: after any
// deletion every resolved link costs a look-up in the object map, the most of a large move.
bool NamesAsParent(const Transform& child, const Transform& parent)
{
    const int32_t linked = *static_cast<const int32_t*>(child.GetParentLink().GetIDAddress());
    if (linked != 0 && linked == parent.GetInstanceID())
        return true;
    return child.GetParent() == &parent;
}
} // namespace

// Merges the given bits with those left pending, clears the cache, informs this game object and
// then recurses into the children. Parents are thus handled before their children, and a handler
// that reads world values finds its own cache already cleared.
void Transform::NotifyTransformChanged(uint32_t mask)
{
    uint32_t pending = m_PendingChangeMask;
    // Taken and zeroed before any message goes out, so a nested call from a handler does not
    // report the same bits again.
    m_PendingChangeMask = 0;
    m_CacheValid = 0;
    m_HasChanged = 1;
    mask |= pending;
    // A transform with pending changes of its own did not change solely through an ancestor, so
    // that bit is dropped from its own message. The children still receive the unfiltered mask.
    // For example, a child with a pending scale change under a rotated parent reports rotation,
    // position and scale without the ancestor bit.
    uint32_t effective = pending != 0 ? (mask & ~uint32_t(kChangedThroughAncestor)) : mask;

    if (m_ListensForChanges || (effective & kParentChanged))
    {
        Orrin::GameObject* gameObject = GetGameObjectPtr();
        if (gameObject != nullptr)
        {
            if (m_ListensForChanges)
            {
                MessagePayload payload = MessagePayload::Int(int32_t(effective));
                gameObject->SendEngineMessage(kOnTransformChanged, payload);
            }
            if (effective & (kParentChanged | kSiblingOrderChanged))
            {
                // Activation is brought up to date first, so receivers of the parent message see
                // the state that follows from the new parent.
                gameObject->UpdateActivationAfterParentChange();
                MessagePayload payload;
                gameObject->SendEngineMessage(kOnTransformParentChanged, payload);
            }
        }
    }

    // Only children that name this transform as parent: a damaged list must not lead the walk in a circle.
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get(); child != nullptr && NamesAsParent(*child, *this))
            child->NotifyTransformChanged(mask | kPositionChanged | kChangedThroughAncestor);
}

// Visits this transform first, then each child's subtree. The same payload object is passed by
// reference to all receivers.
void Transform::BroadcastMessageToHierarchy(const EngineMessage& message, MessagePayload& payload)
{
    SendEngineMessage(message, payload);
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get())
            child->BroadcastMessageToHierarchy(message, payload);
}

void Transform::BroadcastBeforeParentChanged()
{
    MessagePayload payload;
    BroadcastMessageToHierarchy(kOnBeforeTransformParentChanged, payload);
}

// Does the same walk as NotifyTransformChanged but sends nothing and leaves the pending change
// bits for a later notification.
void Transform::InvalidateCachesRecursive()
{
    m_CacheValid = 0;
    m_HasChanged = 1;
    for (size_t i = 0; i < m_Children.size(); ++i)
        if (Transform* child = m_Children[i].Get(); child != nullptr && NamesAsParent(*child, *this))
            child->InvalidateCachesRecursive();
}

// Resolves one path component per call and passes the rest on. An empty path means this transform,
// so "Arm/" finds the same as "Arm". Names need not be unique.
Transform* Transform::FindByPath(const char* path)
{
    if (path == nullptr || s_PathSearchNesting >= kMaxPathSearchNesting)
        return nullptr;
    if (*path == '\0')
        return this;
    if (*path == '/')
        return Orrin::GameObject::FindByPath(path);

    // The destructor lowers the counter on each way out, including the early returns inside the
    // child loop.
    struct NestingGuard
    {
        NestingGuard() { ++s_PathSearchNesting; }
        ~NestingGuard() { --s_PathSearchNesting; }
    } guard;

    size_t length = ComponentLength(path);
    const char* rest = path[length] == '/' ? path + length + 1 : nullptr;
    // Steps up for "..": with "../Door" the rest is "Door" and the search continues from the
    // parent. At a root there is nowhere to go, so the result is null.
    if (length == 2 && path[0] == '.' && path[1] == '.')
    {
        Transform* parent = GetParent();
        if (parent == nullptr)
            return nullptr;
        return rest == nullptr ? parent : parent->FindByPath(rest);
    }
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        Transform* child = m_Children[i].Get();
        Orrin::GameObject* childObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
        if (childObject == nullptr || !NameMatches(childObject->GetName(), path, length))
            continue;
        if (rest == nullptr)
            return child;
        // A failed branch does not end the search: with two children named "Arm", "Arm/Hand" tries
        // the second when the first has no "Hand".
        if (Transform* found = child->FindByPath(rest))
            return found;
    }
    return nullptr;
}

namespace Orrin
{
// Finds the start of the path among the active game objects and lets Transform::FindByPath resolve
// the remainder. A leading "/" admits only objects without a parent as the start; without it an
// object at any depth may match.
Transform* GameObject::FindByPath(const char* path)
{
    if (path == nullptr)
        return nullptr;
    bool rootsOnly = *path == '/';
    if (rootsOnly)
        ++path;
    if (*path == '\0')
        return nullptr;
    size_t length = ComponentLength(path);
    // Points at the terminator when there is no further component. Transform::FindByPath answers
    // an empty path with the transform itself but a null path with null, so this must not be null.
    const char* rest = path[length] == '/' ? path + length + 1 : path + length;

    ActiveGameObjectLists lists = GetActiveGameObjectLists();
    // Tagged objects are searched before untagged ones, which decides the result when names
    // repeat. Both lists are circular and the head is no entry itself, so an empty list ends at
    // once.
    for (GameObjectListNode* head : {lists.tagged, lists.untagged})
    {
        if (head == nullptr)
            continue;
        for (GameObjectListNode* node = head->next; node != head; node = node->next)
        {
            GameObject* candidate = node->owner;
            if (!NameMatches(candidate->GetName(), path, length))
                continue;
            Transform* transform = candidate->GetTransformComponent();
            if (transform == nullptr || (rootsOnly && transform->GetParent() != nullptr))
                continue;
            Transform* found = transform->FindByPath(rest);
            // The path may lead from an active object to an inactive descendant. Such a hit is
            // passed over and the search goes on with the next candidate.
            if (found != nullptr && found->GetGameObjectPtr() != nullptr &&
                found->GetGameObjectPtr()->IsActiveInHierarchy())
                return found;
        }
    }
    return nullptr;
}
} // namespace Orrin
