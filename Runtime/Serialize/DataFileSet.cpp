/*
 * Collects objects into named data files and writes those files to memory or disk. Adding an
 * object records its file and local ID in one location table shared by the whole set, then passes
 * it to that file's writer and notes its instance ID as owned. Writing hands the table to the
 * writer to turn references into places, so objects that refer to each other should be added
 * before either file is written. Disk writes go to a temporary name first and are then renamed.
 */
#include "Runtime/Serialize/DataFileSet.h"

#include <unordered_set>

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"

DataFileSet::DataFileSet() = default;

DataFileSet::~DataFileSet()
{
    DestroyObjects();
}

SerializedFileWriter& DataFileSet::GetFile(const std::string& fileName)
{
    FileEntry& entry = m_Files[fileName];
    // A new name makes an entry with a null writer, filled in here. Other methods use the writer
    // unchecked, so entries must come into being through this method.
    if (!entry.writer)
        entry.writer = std::make_unique<SerializedFileWriter>(fileName);
    return *entry.writer;
}

bool DataFileSet::HasFile(const std::string& fileName) const
{
    return m_Files.count(fileName) != 0;
}

int32_t DataFileSet::Add(const std::string& fileName, Object& object, int32_t localID)
{
    // Called for its effect: it gives the entry a writer before the map is indexed below.
    GetFile(fileName);
    FileEntry& entry = m_Files[fileName];
    // Gaps are not reused: after local IDs 1 and 10 the next automatic one is 11.
    if (localID == 0)
        localID = entry.highestLocalID + 1;
    // The table spans the whole set, so an object already stored under another file name is
    // refused here, before this file's writer sees it.
    if (!m_Locations.Add(object.GetInstanceID(), fileName, localID))
    {
        ErrorString(FormatToString("The object %d (%s) is stored twice", object.GetInstanceID(), object.GetClassName()));
        return 0;
    }
    if (!entry.writer->AddObject(localID, object))
        return 0;
    // A caller may pass a local ID below the highest; with 10 in use, adding 3 leaves the mark at
    // 10, so the next automatic ID is still 11.
    entry.highestLocalID = std::max(entry.highestLocalID, localID);
    Own(object);
    return localID;
}

// Automatic local IDs follow the visiting order: in an empty file, a root with two components gets
// 1, then 2 and 3, and its first child gets 4.
void DataFileSet::AddHierarchy(const std::string& fileName, Orrin::GameObject& root)
{
    Add(fileName, root);
    for (int i = 0; i < root.GetComponentCount(); ++i)
        if (Orrin::Component* component = root.GetComponentAtIndex(i))
            Add(fileName, *component);
    if (Transform* transform = root.GetTransformComponent())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Transform* child = transform->GetChild(i))
                AddHierarchy(fileName, child->GetGameObject());
}

void DataFileSet::Own(Object& object)
{
    m_Owned.push_back(object.GetInstanceID());
}

int DataFileSet::GetObjectCount() const
{
    int count = 0;
    for (const auto& file : m_Files)
        count += file.second.writer->GetObjectCount();
    return count;
}

std::vector<std::string> DataFileSet::GetFileNames() const
{
    std::vector<std::string> names;
    for (const auto& file : m_Files)
        names.push_back(file.first);
    return names;
}

bool DataFileSet::WriteToMemory(const std::string& fileName, std::vector<uint8_t>& bytes)
{
    return GetFile(fileName).WriteToMemory(m_Locations, bytes);
}

bool DataFileSet::WriteFile(const std::string& fileName, const std::string& folder)
{
    std::vector<uint8_t> bytes;
    const std::string path = JoinPath(folder, fileName);
    if (!WriteToMemory(fileName, bytes) || !WriteDataFileAtomically(path, bytes.data(), bytes.size()))
        return false;
    const std::vector<uint8_t>& streamed = GetFile(fileName).GetStreamedResourceImage();
    const std::string imagePath = path + "." + GetResourceImageExtension(ResourceImageGroup::kCount - 1);
    // Without streamed bytes no image file is written, and the data file alone counts as success.
    return streamed.empty() || WriteDataFileAtomically(imagePath, streamed.data(), streamed.size());
}

bool DataFileSet::WriteAll(const std::string& folder)
{
    bool written = true;
    // WriteFile stands before the && so that it runs even after an earlier failure: one bad file
    // does not keep the rest from being written.
    for (const auto& file : m_Files)
        written = WriteFile(file.first, folder) && written;
    return written;
}

void DataFileSet::DestroyObjects()
{
    // Root game objects take their components and children with them; everything is sorted out before the
    // first destruction, which frees the children. An object owned twice is destroyed once.
    std::vector<Object*> roots;
    std::vector<Object*> others;
    std::unordered_set<int> seen;
    for (int instanceID : m_Owned)
    {
        Object* object = FindLoadedObject(instanceID);
        if (object == nullptr || !seen.insert(instanceID).second)
            continue;
        // A game object with a parent is left to that parent's hierarchy, and a component goes
        // into neither list, since its game object destroys it.
        if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
        {
            Transform* transform = gameObject->GetTransformComponent();
            if (transform == nullptr || transform->GetParent() == nullptr)
                roots.push_back(gameObject);
        }
        else if (dynamic_pptr_cast<Orrin::Component>(object) == nullptr)
            others.push_back(object);
    }
    // Emptied before the destruction starts, so a later call, such as the destructor's after an
    // explicit one, finds nothing to do.
    m_Owned.clear();
    for (Object* root : roots)
        DestroyObjectImmediately(root, true);
    for (Object* object : others)
        DestroyObjectNow(object);
}

bool MakeFolders(const std::string& folder)
{
    // The search starts at 1 to pass over a leading slash: "/a/b/c" makes "/a", then "/a/b", and
    // the last line makes the whole path.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        if (!DirectoryExists(folder.substr(0, slash)) && !MakeDirectory(folder.substr(0, slash)))
            return false;
    return DirectoryExists(folder) || MakeDirectory(folder);
}

bool WriteDataFileAtomically(const std::string& path, const void* bytes, size_t size)
{
    const size_t slash = path.find_last_of('/');
    // A bare file name, or one directly under the root, has no folder to make.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
    {
        ErrorString(FormatToString("Could not create the folder of the data file '%s'", path.c_str()));
        return false;
    }
    // The temporary file lies in the same folder as the target, so the rename need not cross
    // volumes.
    const std::string temporary = path + ".tmp";
    if (!WriteBytesToFile(bytes, int32_t(size), temporary) || !RenamePath(temporary, path))
    {
        ErrorString(FormatToString("Could not write the data file '%s'", path.c_str()));
        return false;
    }
    return true;
}
