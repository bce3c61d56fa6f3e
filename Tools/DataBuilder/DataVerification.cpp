/*
 * Reads data files back through a persistent manager of its own and gathers what is wrong as text.
 * VerifyDataFiles loads all the files first and checks afterwards, so a reference into a later
 * file is judged with that file already read. The manager, the base directory and the error log
 * are set up before loading; the objects are unloaded and the manager deleted before the previous
 * base directory is put back.
 */
#include "Tools/DataBuilder/DataVerification.h"

#include <set>

#include "Runtime/Core/BaseObject.h"
#include "Runtime/Core/LoadedObjectQueues.h"
#include "Runtime/Files/File.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "Tools/DataBuilder/BuildErrorLog.h"

namespace
{
// Uses the remapping pass only to listen: each id is returned unchanged, so the object keeps its
// references. Zero, the null reference, is left out, and the set reduces repeated references to
// one target to a single problem.
class ReferenceCollector : public GenerateIDFunctor
{
public:
    int MapInstanceID(int instanceID, uint32_t) override
    {
        if (instanceID != 0)
            ids.insert(instanceID);
        return instanceID;
    }
    std::set<int> ids;
};

std::string Describe(PersistentManager& manager, int instanceID)
{
    int fileIndex = -1;
    int localID = 0;
    // An id that the manager cannot place in a file is described by its bare number.
    if (!manager.InstanceIDToPlace(instanceID, fileIndex, localID))
        return FormatToString("the object %d", instanceID);
    return FormatToString("the object %d of '%s'", localID, manager.FileIndexToPathName(fileIndex).c_str());
}

void CheckReferences(PersistentManager& manager, Object& object, std::vector<std::string>& problems)
{
    ReferenceCollector collector;
    PPtrRemapTransfer transfer(0, false);
    transfer.SetGenerateIDFunctor(&collector);
    object.RemapReferences(transfer);
    // Being in memory or being available from a file is enough; a problem needs both to fail.
    for (int id : collector.ids)
        if (FindLoadedObject(id) == nullptr && !manager.IsObjectAvailable(id))
            problems.push_back(FormatToString("%s (%s) refers to %s, which is not there",
                                              Describe(manager, object.GetInstanceID()).c_str(), object.GetClassName(),
                                              Describe(manager, id).c_str()));
}
} // namespace

std::vector<std::string> VerifyDataFiles(const std::string& folder, const std::vector<DataFileToVerify>& files)
{
    std::vector<std::string> problems;
    // Leaves before anything is changed, so the manager in use and the base directory stay as they
    // were.
    if (GetPersistentManager() != nullptr)
    {
        problems.push_back("the data cannot be checked while a persistent manager is in use");
        return problems;
    }
    const std::string previousBase = GetBaseDirectory();
    // Made before the manager and read at the very end, so errors logged while loading, checking
    // and unloading are included.
    BuildErrorLog log;
    InitPersistentManager();
    SetBaseDirectory(folder);
    PersistentManager& manager = *GetPersistentManager();
    manager.SetPathRemap(kDefaultResourcesName, JoinPath(folder, kDefaultResourcesFile));
    // Must precede the loading. The file keeps its final name, by which other files refer to it,
    // while its bytes come from the staged path; one without a staged path is looked for under the
    // folder.
    for (const DataFileToVerify& file : files)
        if (!file.stagedPath.empty())
            manager.SetPathRemap(file.name, file.stagedPath);

    std::vector<Object*> loaded;
    for (const DataFileToVerify& file : files)
    {
        // A result other than zero means failure; the remaining files are still loaded and
        // checked.
        if (manager.LoadFileCompletelyThreaded(file.name, nullptr, nullptr, -1, false, nullptr))
        {
            problems.push_back("'" + file.name + "' cannot be opened as a data file");
            continue;
        }
        // The queues last for one file only, so the object pointers are copied into loaded for the
        // passes below.
        LoadedObjectQueues queues;
        manager.MovePendingToQueues(queues);
        queues.RegisterAllInIDMap();
        for (int group = 0; group < LoadedObjectQueues::kGroupCount; ++group)
            for (const LoadedObjectQueues::Item& item : queues.GetGroup(group))
                loaded.push_back(item.object);
    }
    // Nothing is returned here: what a check logs reaches the problems through log.
    for (Object* object : loaded)
        object->CheckConsistency();
    for (Object* object : loaded)
        CheckReferences(manager, *object, problems);

    // Objects read on demand while following references are loaded too; all of them go with the manager.
    std::set<int> ids;
    for (int index = 0; index < manager.GetFileIndexCount(); ++index)
        manager.CollectLoadedInstanceIDsOfFile(manager.FileIndexToPathName(index), ids);
    // Done before the first unload, as it reads the objects. After the next loop the pointers in
    // loaded must not be used.
    for (Object* object : loaded)
        ids.insert(object->GetInstanceID());
    for (int id : ids)
        UnloadObjectByInstanceID(id);
    DeletePersistentManager();
    if (previousBase.empty())
        ClearBaseDirectory();
    else
        SetBaseDirectory(previousBase);

    for (const std::string& error : log.GetErrors())
        problems.push_back(error);
    return problems;
}
