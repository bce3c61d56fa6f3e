#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Runtime/Core/BaseObject.h"

// Size of the class-ID space: every engine class has a fixed ID below this.
constexpr int kClassIDCount = 236;

struct ClassRecord
{
    const ClassRecord* base;
    ObjectFactoryFunction factory;
    int32_t classID;
    std::string name;
    uint32_t instanceSize;
    bool isAbstract;
};

using ClassCallback = void (*)();

struct ClassRegistration
{
    ClassCallback registerCallback;
    ClassCallback initCallback;
    ClassCallback postInitCallback;
    ClassCallback cleanupCallback;
};

class ClassRegistry
{
public:
    // Queues a class's callbacks under its ID; a second entry for an ID is logged and replaces the first.
    static void AddClassRegistration(int classID, ClassCallback registerCallback, ClassCallback initCallback,
                                     ClassCallback postInitCallback, ClassCallback cleanupCallback);
    // Runs the register callbacks in class-ID order, then builds the derivation matrix.
    static void RunClassRegistrations();
    static void RunClassInitializations();
    static void RunClassPostInitializations();
    static void CleanupClasses();

    // The first registration of an ID stays; later ones are ignored. IDs outside the class-ID space are refused.
    static void RegisterClass(int classID, int baseClassID, const char* name, uint32_t instanceSize,
                              ObjectFactoryFunction factory, bool isAbstract);
    static const ClassRecord* FindClass(int classID);
    // "" for an unknown ID.
    static const char* GetClassName(int classID);
    // -1 when unknown; names match exactly.
    static int ClassIDForName(std::string_view name);
    static int ClassIDForNameCStr(const char* name);
    // 0 when the class has no base record or is unknown.
    static int GetSuperClassID(int classID);
    // Appends, in class-ID order, every registered class deriving from base (base included).
    static void ListDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete);

    // One bit of the derivation matrix. IDs outside the matrix (or before it is built) answer false.
    static bool IsDerivedFrom(int derivedClassID, int baseClassID)
    {
        const uint32_t count = s_ClassCount;
        if (uint32_t(derivedClassID) >= count || uint32_t(baseClassID) >= count)
            return false;
        const uint32_t index = uint32_t(derivedClassID) * count + uint32_t(baseClassID);
        return (s_DerivationWords[index >> 5] >> (index & 31)) & 1u;
    }
    // The walk up the base-record chain that the matrix replaces (kept for checks and measurement).
    static bool IsDerivedFromSlow(int derivedClassID, int baseClassID);
    static bool IsRegistered(int classID);
    static bool HasDerivationMatrix() { return s_ClassCount != 0; }

    // Module start-up and shutdown of the tables (object module); shutdown also forgets every record.
    static void InitializeTables();
    static void DestroyTables();

private:
    friend struct ClassRegistryMatrixAccess;
    static const uint32_t* s_DerivationWords;
    static uint32_t s_ClassCount;
};

// Publishes the matrix words for the inline test; used only by the registry itself.
struct ClassRegistryMatrixAccess
{
    static void Publish(const uint32_t* words, uint32_t classCount);
};

inline bool Object::IsDerivedFrom(int classID) const
{
    return ClassRegistry::IsDerivedFrom(GetClassID(), classID);
}

inline bool ClassInheritsFrom(int classID, int baseClassID)
{
    return ClassRegistry::IsDerivedFrom(classID, baseClassID);
}

// dynamic_cast through the matrix: null when the object is null or not of class T.
template <class T>
T* dynamic_pptr_cast(Object* object)
{
    if (object != nullptr && object->IsDerivedFrom(T::kClassID))
        return static_cast<T*>(object);
    return nullptr;
}
