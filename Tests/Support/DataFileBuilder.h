#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Core/GameObject.h"
#include "Runtime/Core/GameObjectUtility.h"
#include "Runtime/Core/Transform.h"
#include "Runtime/Serialize/SerializedFileWriter.h"

// Builds data files from objects made in memory, the way the data builder does: each object gets a place
// (file, local ID), references become (file ID, path ID) through those places, and the files are written
// into a folder. The source objects stay alive until Finish destroys them. No test framework inside, so the
// benchmarks use it too.
class DataFileBuilder
{
public:
    // The local ID given to the object (1, 2, ... per file unless given).
    int Add(const std::string& pathName, Object& object, int localID = 0)
    {
        SerializedFileWriter& writer = Writer(pathName);
        if (localID == 0)
            localID = ++m_NextLocalID[pathName];
        writer.AddObject(localID, object);
        m_Locations.Add(object.GetInstanceID(), pathName, localID);
        m_Sources.push_back(&object);
        return localID;
    }
    // A game object with its components, then its children's, depth first.
    void AddHierarchy(const std::string& pathName, Orrin::GameObject& root)
    {
        Add(pathName, root);
        for (int i = 0; i < root.GetComponentCount(); ++i)
            if (Orrin::Component* component = root.GetComponentAtIndex(i))
                Add(pathName, *component);
        if (Transform* transform = root.GetTransformComponent())
            for (int i = 0; i < transform->GetChildrenCount(); ++i)
                if (Transform* child = transform->GetChild(i))
                    AddHierarchy(pathName, child->GetGameObject());
    }
    SerializedFileWriter& Writer(const std::string& pathName)
    {
        std::unique_ptr<SerializedFileWriter>& writer = m_Writers[pathName];
        if (!writer)
            writer = std::make_unique<SerializedFileWriter>(pathName);
        return *writer;
    }
    // Writes every file to folder/pathName; false when one cannot be written.
    bool Write(const std::string& folder)
    {
        bool ok = true;
        for (auto& entry : m_Writers)
            ok = entry.second->WriteToFile(m_Locations, folder + "/" + entry.first) && ok;
        return ok;
    }
    bool WriteToMemory(const std::string& pathName, std::vector<uint8_t>& bytes)
    {
        return Writer(pathName).WriteToMemory(m_Locations, bytes);
    }
    // Destroys the source objects: game objects as hierarchies, the rest alone.
    void Finish()
    {
        std::vector<Object*> roots;
        std::vector<Object*> others;
        for (Object* object : m_Sources)
        {
            if (auto* gameObject = dynamic_pptr_cast<Orrin::GameObject>(object))
            {
                Transform* transform = gameObject->GetTransformComponent();
                if (transform == nullptr || transform->GetParent() == nullptr)
                    roots.push_back(object);
            }
            else if (!object->IsDerivedFrom(Orrin::Component::kClassID))
                others.push_back(object);
        }
        for (Object* root : roots)
            DestroyObjectImmediately(root, true);
        for (Object* object : others)
            DestroyObjectNow(object);
        m_Sources.clear();
    }

private:
    ObjectLocationTable m_Locations;
    std::map<std::string, std::unique_ptr<SerializedFileWriter>> m_Writers;
    std::map<std::string, int> m_NextLocalID;
    std::vector<Object*> m_Sources;
};
