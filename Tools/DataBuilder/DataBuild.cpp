#include "Tools/DataBuilder/DataBuild.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Core/DelayedCallManager.h"
#include "Runtime/Player/EngineModules.h"
#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Input/InputManager.h"
#include "Runtime/Core/TagManager.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Core/TimeManager.h"
#include "Runtime/Scripting/ScriptingStartup.h"
#include "Runtime/Scripting/Serialization/ScriptBehaviourFieldSerialization.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"
#include "Runtime/Utilities/PathUtilities.h"
#include "ScriptApi/OrrinEngineImage.h"

DataBuild::DataBuild() = default;

DataBuild::~DataBuild()
{
    // Root game objects take their components and children with them; everything is sorted out before the
    // first destruction, which frees the children.
    std::vector<Object*> roots;
    std::vector<Object*> others;
    for (Object* object : m_Owned)
    {
        if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
        {
            Transform* transform = gameObject->GetTransformComponent();
            if (transform == nullptr || transform->GetParent() == nullptr)
                roots.push_back(gameObject);
        }
        else if (dynamic_pptr_cast<Orrin::Component>(object) == nullptr)
            others.push_back(object);
    }
    for (Object* root : roots)
        DestroyObjectImmediately(root);
    for (Object* object : others)
        DestroyObjectNow(object);
}

namespace
{
// Queues a class the central registrations do not list (yet); a class they list is left to them.
template <class T>
void EnsureClassRegistration(ClassCallback init = nullptr, ClassCallback cleanup = nullptr)
{
    if (!ClassRegistry::IsRegistered(T::kClassID))
        ClassRegistry::AddClassRegistration(T::kClassID, &T::RegisterClass, init, nullptr, cleanup);
}
} // namespace

void DataBuild::InitializeEngine()
{
    static const bool done = [] {
        Object::StaticInitialize();
        RegisterAllEngineClasses();
        ClassRegistry::RunClassRegistrations();
        EnsureClassRegistration<InputManager>(&InputManager::InitializeClass, &InputManager::CleanupClass);
        EnsureClassRegistration<TimeManager>();
        EnsureClassRegistration<TagManager>();
        EnsureClassRegistration<DelayedCallManager>();
        ClassRegistry::RunClassRegistrations();
        ClassRegistry::RunClassInitializations();
        // Script behaviours are written with their instances' fields, so the script classes must be known.
        OrrinEngine::GetScriptImage();
        StartScriptingRuntime();
        InstallScriptBehaviourFieldSerialization();
        return true;
    }();
    (void)done;
}

DataBuild::FileEntry& DataBuild::Entry(const std::string& fileName)
{
    for (FileEntry& entry : m_Files)
        if (entry.writer->GetPathName() == fileName)
            return entry;
    m_Files.push_back(FileEntry{std::make_unique<SerializedFileWriter>(fileName), 1});
    return m_Files.back();
}

SerializedFileWriter& DataBuild::GetFile(const std::string& fileName)
{
    return *Entry(fileName).writer;
}

int32_t DataBuild::Add(const std::string& fileName, Object& object)
{
    FileEntry& entry = Entry(fileName);
    const int32_t localID = entry.nextLocalID++;
    entry.writer->AddObject(localID, object);
    if (!m_Locations.Add(object.GetInstanceID(), fileName, localID))
        ErrorString(FormatToString("The object %d (%s) is stored twice", object.GetInstanceID(), object.GetClassName()));
    return localID;
}

void DataBuild::Own(Object* object)
{
    if (object != nullptr)
        m_Owned.push_back(object);
}

int DataBuild::GetObjectCount() const
{
    int count = 0;
    for (const FileEntry& entry : m_Files)
        count += entry.writer->GetObjectCount();
    return count;
}

bool DataBuild::WriteAll(const std::string& folder)
{
    for (FileEntry& entry : m_Files)
    {
        std::vector<uint8_t> bytes;
        if (!entry.writer->WriteToMemory(m_Locations, bytes))
            return false;
        const std::string path = JoinPath(folder, entry.writer->GetPathName());
        const size_t slash = path.find_last_of('/');
        if (slash != std::string::npos && !DirectoryExists(path.substr(0, slash)) && !MakeDirectory(path.substr(0, slash)))
        {
            ErrorString(FormatToString("Could not create the folder of the data file '%s'", path.c_str()));
            return false;
        }
        const std::string temporary = path + ".tmp";
        if (!WriteBytesToFile(bytes.data(), int32_t(bytes.size()), temporary) || !RenamePath(temporary, path))
        {
            ErrorString(FormatToString("Could not write the data file '%s'", path.c_str()));
            return false;
        }
    }
    return true;
}
