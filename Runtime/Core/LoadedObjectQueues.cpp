/*
 * Sorts loaded objects into groups by class and then runs registration, consistency checks and
 * awakening over those groups. Registration works from the stored pointers, whereas the later
 * passes look each object up again by instance ID, so objects must be in the ID map before those
 * passes can reach them. Groups are walked from 0 upwards, which makes the group number the wake
 * priority. Entries stay queued after awakening until a clear call drops them.
 */
#include "Runtime/Core/LoadedObjectQueues.h"

#include <algorithm>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObjectConsistency.h"
#include "Runtime/Core/KnownClassIDs.h"

namespace
{
ScriptExecutionOrderQuery s_ExecutionOrderQuery = nullptr;


// Objects destroyed while queued are skipped by looking them up again.
void AwakeItem(const LoadedObjectQueues::Item& item, AwakeFromLoadMode mode)
{
    Object* object = FindLoadedObject(item.instanceID);
    if (object != nullptr)
        object->AwakeFromLoad(mode);
}
} // namespace

void AwakeObjectFromLoad(Object* object, void*, AwakeFromLoadMode mode)
{
    if (object != nullptr)
        object->AwakeFromLoad(mode);
}

void SetScriptExecutionOrderQuery(ScriptExecutionOrderQuery query)
{
    s_ExecutionOrderQuery = query;
}

int GetScriptExecutionOrder(Object* object)
{
    return s_ExecutionOrderQuery != nullptr && object != nullptr ? s_ExecutionOrderQuery(object) : 0;
}

// The order of the tests matters: the exact IDs come before the broad component test, which would
// otherwise pull those that derive from component into group 4. Whatever matches nothing, such as
// a mesh filter ID not registered under component, lands in group 1.
int LoadedObjectQueues::GetQueueIndex(int classID)
{
    if (ClassRegistry::IsDerivedFrom(classID, kGameManagerClassID))
        return 0;
    if (classID == kRigidbodyClassID || classID == kRigidbody2DClassID)
        return 2;
    if (classID == kCanvasClassID)
        return 3;
    if (classID == kAnimatorClassID)
        return 5;
    if (classID == kTerrainDataClassID)
        return 6;
    if (classID == kScriptBehaviourClassID)
        return 7;
    if (classID == kGameObjectClassID || ClassRegistry::IsDerivedFrom(classID, kComponentClassID))
        return 4;
    return 1;
}

void LoadedObjectQueues::Reserve(size_t n)
{
    for (int group = 1; group < kGroupCount; ++group)
        m_Groups[group].reserve(n);
}

void LoadedObjectQueues::Add(Object* object)
{
    if (object == nullptr)
        return;
    int classID = object->GetClassIDOfInstance();
    m_Groups[GetQueueIndex(classID)].push_back(Item{object, object->GetInstanceID(), classID});
}

void LoadedObjectQueues::RegisterAllInIDMap()
{
    LockObjectRegistry();
    for (const Group& group : m_Groups)
        for (const Item& item : group)
            RegisterLoadedObject(item.object);
    UnlockObjectRegistry();
}

void LoadedObjectQueues::CheckConsistencyAll()
{
    // Stays in scope for the whole pass, so one repair scope spans the checks of all groups.
    ConsistencyRepairScope repairs;
    for (const Group& group : m_Groups)
        for (size_t i = 0; i < group.size(); ++i)
            if (Object* object = FindLoadedObject(group[i].instanceID))
                object->CheckConsistency();
}

void LoadedObjectQueues::AwakeAllSortedByID(AwakeFromLoadMode mode)
{
    for (int group = 0; group < kGroupCount; ++group)
        AwakeFromLoadGroup(group, mode);
}

void LoadedObjectQueues::AwakeAllInScriptOrder(AwakeFromLoadMode mode)
{
    Group& scripts = m_Groups[kGroupCount - 1];
    // Sorted once, before any group wakes. With orders and IDs (0, 8), (-5, 10), (0, 12) the
    // scripts wake as 10, 12, 8. An object no longer loaded counts as order 0 here and is skipped
    // later.
    std::sort(scripts.begin(), scripts.end(), [](const Item& a, const Item& b) {
        int orderA = GetScriptExecutionOrder(FindLoadedObject(a.instanceID));
        int orderB = GetScriptExecutionOrder(FindLoadedObject(b.instanceID));
        if (orderA != orderB)
            return orderA < orderB;
        return a.instanceID > b.instanceID;
    });
    for (int group = 0; group < kGroupCount; ++group)
        for (size_t i = 0; i < m_Groups[group].size(); ++i)
            AwakeItem(m_Groups[group][i], mode);
}

void LoadedObjectQueues::AwakeFromLoadGroup(int group, AwakeFromLoadMode mode)
{
    if (group < 0 || group >= kGroupCount)
        return;
    Group& items = m_Groups[group];
    // Stable, so entries with the same instance ID keep the order they were added in.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
    for (size_t i = 0; i < items.size(); ++i)
        AwakeItem(items[i], mode);
}

void LoadedObjectQueues::ClearGroup(int group)
{
    if (group >= 0 && group < kGroupCount)
        Group().swap(m_Groups[group]);
}

void LoadedObjectQueues::ClearAll()
{
    for (int group = 0; group < kGroupCount; ++group)
        ClearGroup(group);
}
