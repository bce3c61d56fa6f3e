/*
 * Gives path names dense file indices, counted up from 0, by which PersistentManager indexes its
 * tables. Names are matched by their lower-case form, while m_Paths keeps the first spelling seen
 * for FileIndexToPathName and FileIndexToFileIdentifier.
 */
#include "Runtime/Serialize/Persistent/PersistentManager.h"

#include "Runtime/Allocator/TempString.h"

PathNamePersistentManager::PathNamePersistentManager(int cacheBlockCount) : PersistentManager(cacheBlockCount)
{
}

PathNamePersistentManager::~PathNamePersistentManager() = default;

int PathNamePersistentManager::InsertPathName(const std::string& path, bool create)
{
    const std::string key = ToLowerCopy(path);
    auto found = m_PathMap.find(key);
    if (found != m_PathMap.end())
        return found->second;
    if (!create)
        return -1;
    const int index = int(m_Paths.size());
    m_PathMap.emplace(key, index);
    m_Paths.push_back(path);
    // The base class's slot tables grow in step with m_Paths, so the index returned here is valid
    // in them.
    AppendFileIndexSlot();
    return index;
}

int PathNamePersistentManager::PathToFileIndex(const ExternalFileReference& reference, bool create)
{
    return InsertPathName(reference.pathName, create);
}

std::string PathNamePersistentManager::FileIndexToPathName(int index)
{
    return m_Paths[size_t(index)];
}

ExternalFileReference PathNamePersistentManager::FileIndexToFileIdentifier(int index)
{
    ExternalFileReference reference;
    reference.pathName = m_Paths[size_t(index)];
    return reference;
}
