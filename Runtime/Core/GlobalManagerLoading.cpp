/*
 * Fills the manager slot table, whose classIDs array names the class of each slot, with -1 for a
 * slot that has none. The global path lists the managers of a data file, resolves one per slot,
 * creates the absent ones and then recounts what is in memory to verify the result. The level path
 * awakes the newly read managers first and then regroups the loaded ones by class. Verification
 * and the level path both empty a slot before refilling it, so no pointer from an earlier load
 * survives there.
 */
#include "Runtime/Core/GlobalManagerLoading.h"

#include <algorithm>
#include <map>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/KnownClassIDs.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Core/ManagerSlotTable.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
constexpr int kLastGlobalSlot = kFirstLevelManagerSlot - 1;
constexpr int kPreloadOrder[] = {kPlayerSettingsSlot, kInputManagerSlot, kBuildSettingsSlot, kGraphicsSettingsSlot,
                                 kQualitySettingsSlot};
constexpr MemLabelId kManagerCreationLabel = kMemManager;
} // namespace

GlobalManagerList CollectGlobalManagersInFile(const std::string& path)
{
    GlobalManagerList list;
    PersistentManager* manager = GetPersistentManager();
    if (manager == nullptr)
        return list;
    // One lock covers the file lookup and the ID lookups. It is released by hand at the end, so an
    // early return added in between would leave the manager locked.
    manager->Lock();
    if (SerializedFile* file = manager->FindLoadedFile(path))
    {
        std::vector<int> localIDs;
        file->CollectLoadableObjectIDs(localIDs);
        for (int localID : localIDs)
        {
            const int classID = file->GetClassIDOfObject(localID);
            if (ClassRegistry::IsDerivedFrom(classID, kGlobalGameManagerClassID))
                list.emplace_back(classID, manager->LookupInstanceID(path, localID));
        }
        // FindGlobalManagerInList searches by halves and needs this order. The sort is stable, so
        // of two entries of one class the one collected first stays in front and is the one found.
        std::stable_sort(list.begin(), list.end(),
                         [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first < b.first; });
    }
    manager->Unlock();
    return list;
}

Object* FindGlobalManagerInList(const GlobalManagerList& list, int classID)
{
    // The search stops at the first entry that is not smaller, which may be another class: with
    // classes 5, 11 and 19 listed, asking for 12 lands on 19, and the equality test below turns
    // that into null.
    auto found = std::lower_bound(list.begin(), list.end(), classID,
                                  [](const std::pair<int, int>& entry, int id) { return entry.first < id; });
    if (found == list.end() || found->first != classID)
        return nullptr;
    return ResolveManagerPPtr(found->second);
}

std::string PreloadGlobalManagers(const std::string& path)
{
    const GlobalManagerList list = CollectGlobalManagersInFile(path);
    ManagerSlotTable& table = GetManagerSlotTable();
    for (int i = 0; i < int(std::size(kPreloadOrder)); ++i)
    {
        const int slot = kPreloadOrder[i];
        Object* manager = FindGlobalManagerInList(list, table.classIDs[slot]);
        SetManagerInSlot(slot, manager);
        // The first failure ends the preload: slots handled earlier keep their managers, later
        // ones are not touched.
        if (manager == nullptr || !manager->IsDerivedFrom(table.classIDs[slot]))
            return FormatToString("Could..... not preload global game manager #%i   i=%i", slot, i) + "\n" +
                   DescribeMissingManager(path, list, table.classIDs[slot]);
    }
    return std::string();
}

std::string DescribeMissingManager(const std::string& path, const GlobalManagerList& list, int classID)
{
    const char* className = ClassRegistry::GetClassName(classID);
    const std::string name = className != nullptr ? className : std::to_string(classID);
    PersistentManager* manager = GetPersistentManager();
    // A refusal of the whole file comes first because it also explains an empty list; only without
    // one is it worth telling an absent manager from one that is listed but did not load.
    const std::string refusal = manager != nullptr ? manager->GetFileRefusal(path) : std::string();
    if (!refusal.empty())
        return path + ": " + refusal;
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [classID](const std::pair<int, int>& entry) { return entry.first == classID; });
    if (!listed)
        return FormatToString("%s: it holds no %s (class %d)", path.c_str(), name.c_str(), classID);
    return FormatToString("%s: its %s could not be read", path.c_str(), name.c_str());
}

Object* CreateManagerFromCode(int classID)
{
    Object* manager = Object::CreateByClassID(classID, 0, kManagerCreationLabel, kCreateObjectRegistered);
    if (manager == nullptr)
        return nullptr;
    // Reset runs before the awake, so the awake already sees default settings.
    manager->Reset();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->SetName(ClassRegistry::GetClassName(classID));
    return manager;
}

std::string PlayerLoadGlobalManagers(const std::string& path)
{
    const GlobalManagerList list = CollectGlobalManagersInFile(path);
    ManagerSlotTable& table = GetManagerSlotTable();
    for (int slot = 0; slot <= kLastGlobalSlot; ++slot)
    {
        const int classID = table.classIDs[slot];
        if (classID == -1)
        {
            SetManagerInSlot(slot, nullptr);
            continue;
        }
        Object* manager = FindGlobalManagerInList(list, classID);
        if (manager == nullptr)
        {
            // The log line follows the attempt whatever its outcome. If creation gave null, the
            // slot stays empty and the verification below reports the class as missing.
            manager = CreateManagerFromCode(classID);
            LogPrintf("Loading manager failed, creating from code %d\n", classID);
        }
        SetManagerInSlot(slot, manager);
    }
    const std::string error = VerifyGlobalManagerSlots();
    if (!error.empty())
        return "PlayerLoadGlobalManagers: " + error + "\n";
    // Reached only once each global slot with a class has exactly one manager, so a failed load
    // starts no instance-ID range.
    if (PersistentManager* manager = GetPersistentManager())
        manager->SetupInstanceIDRanges();
    else
        Object::StartPersistentInstanceIDRange();
    return std::string();
}

std::string VerifyGlobalManagerSlots()
{
    std::vector<Object*> managers;
    Object::CollectObjectsOfClass(kGameManagerClassID, &managers, false);
    ManagerSlotTable& table = GetManagerSlotTable();
    std::string error;
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        SetManagerInSlot(slot, nullptr);
        const int classID = table.classIDs[slot];
        if (classID == -1)
            continue;
        Object* found = nullptr;
        int count = 0;
        // Managers of derived classes count too. One match fills the slot; none or several leave
        // it empty, which is an error for a global slot but passes silently for a level slot,
        // since a level may not be loaded yet.
        for (Object* manager : managers)
            if (manager->IsDerivedFrom(classID))
            {
                found = manager;
                ++count;
            }
        if (count == 1)
            SetManagerInSlot(slot, found);
        else if (slot <= kLastGlobalSlot && count == 0)
            error += std::string(" Missing ") + ClassRegistry::GetClassName(classID);
        else if (slot <= kLastGlobalSlot && count > 1)
            error += std::string(" Too many instances of ") + ClassRegistry::GetClassName(classID);
    }
    return error;
}

void LoadManagersIntoSlots(LoadedObjectQueues& queues)
{
    // The awake comes before the managers are handed out through the slots; clearing the group
    // afterwards keeps a later pass over the queues from meeting the same objects again.
    queues.AwakeFromLoadGroup(0, kDidLoadThreaded);
    queues.ClearGroup(0);

    std::vector<Object*> managers;
    Object::CollectObjectsOfClass(kGameManagerClassID, &managers, false);
    // Grouped by the manager's own class ID, so unlike in VerifyGlobalManagerSlots a manager of a
    // derived class does not fill the slot of its base.
    std::map<int, std::vector<Object*>> byClass;
    for (Object* manager : managers)
        byClass[manager->GetClassID()].push_back(manager);
    // Ordering by address makes the choice among duplicates independent of the collection order:
    // the lowest address takes the slot. std::less orders unrelated pointers reliably, which a
    // plain comparison need not do.
    for (auto& group : byClass)
        std::sort(group.second.begin(), group.second.end(), std::less<Object*>());

    ManagerSlotTable& table = GetManagerSlotTable();
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        SetManagerInSlot(slot, nullptr);
        const int classID = table.classIDs[slot];
        if (classID == -1)
            continue;
        auto found = byClass.find(classID);
        if (found == byClass.end() || found->second.empty())
        {
            SetManagerInSlot(slot, CreateManagerFromCode(classID));
            continue;
        }
        // Duplicates are reported but do not stop the load; the ones not chosen are left alive.
        if (found->second.size() > 1)
            ErrorString(std::string("Multiple managers are loaded of type: ") + ClassRegistry::GetClassName(classID));
        SetManagerInSlot(slot, found->second.front());
    }
}

std::vector<int> CollectLevelManagerIDs()
{
    std::vector<int> ids;
    for (int slot = 0; slot < kManagerSlotCount; ++slot)
    {
        Object* manager = GetManagerFromSlot(slot);
        if (manager != nullptr && manager->IsDerivedFrom(kLevelGameManagerClassID))
            ids.push_back(manager->GetInstanceID());
    }
    return ids;
}

void DestroyLevelManagers()
{
    // The IDs are gathered before anything is destroyed, because each destruction empties a slot.
    // Looking every ID up again skips a manager that has gone in the meantime.
    for (int id : CollectLevelManagerIDs())
        if (Object* manager = FindLoadedObject(id))
            DestroyObjectImmediately(manager);
}
