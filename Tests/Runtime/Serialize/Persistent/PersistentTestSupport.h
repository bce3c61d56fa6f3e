#pragma once

#include <string>
#include <vector>

#include "Runtime/Files/File.h"
#include "Runtime/Serialize/Persistent/PersistentManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/SceneTestSupport.h"
#include "Tests/Support/TempFolder.h"
#include "Runtime/Serialize/DataFileSet.h"
#include "Tests/Support/SampleObject.h"

// The process-wide persistent manager over a fresh data folder, with the scene classes; every object it
// loaded is destroyed before it goes.
class PersistentManagerTest : public SceneTest
{
public:
    static SampleObject* Sample(int count)
    {
        auto* object = CreateObjectFromCode<SampleObject>();
        object->m_Count = count;
        return object;
    }

protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        RegisterTestClasses<SampleObject>();
        m_PreviousBase = GetBaseDirectory();
        SetBaseDirectory(m_Folder.Path());
        InitPersistentManager();
    }
    void TearDown() override
    {
        {
            LogCapture quiet;
            // Objects still waiting for integration are in no registry; integrating them lets them be destroyed.
            PM().IntegrateAllThreadedObjects();
            DestroyAllGameObjects();
            std::vector<Object*> samples;
            Object::CollectObjectsOfClass(SampleObject::kClassID, &samples, false);
            for (Object* object : samples)
                DestroyObjectNow(object);
        }
        DeletePersistentManager();
        if (m_PreviousBase.empty())
            ClearBaseDirectory();
        else
            SetBaseDirectory(m_PreviousBase);
        SceneTest::TearDown();
    }
    PersistentManager& PM() { return *GetPersistentManager(); }
    // Writes the builder's files into the data folder and destroys their sources.
    void WriteFiles(DataFileSet& builder)
    {
        ASSERT_TRUE(builder.WriteAll(m_Folder.Path()));
        builder.DestroyObjects();
    }
    template <class T>
    T* Load(const std::string& path, int localID)
    {
        return static_cast<T*>(ResolveObjectPPtr(PM().LookupInstanceID(path, localID)));
    }

    TempFolder m_Folder;
    std::string m_PreviousBase;
};
