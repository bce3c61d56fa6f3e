/*
 * Keeps the engine's class table and answers inheritance questions from it. Start-up queues
 * callbacks per class ID; RunClassRegistrations then calls the register callbacks and turns the
 * base links of the resulting records into a bit matrix, which the inline IsDerivedFrom reads.
 * Initialise, post-initialise and clean-up callbacks run from the same queue in later steps.
 * CleanupClasses drops the queue, while the records, names and matrix last until DestroyTables.
 */
#include "Runtime/Core/ClassRegistry.h"

#include <cstring>
#include <map>

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/Logging.h"

namespace
{
struct CStringLess
{
    // Compares the text; the default order would compare addresses, and a lookup with a caller's
    // own buffer would miss.
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

using RegistrationVector = std::vector<ClassRegistration, StlAllocator<ClassRegistration, kMemPermanent>>;
using RecordMap =
    std::map<int, ClassRecord, std::less<int>, StlAllocator<std::pair<const int, ClassRecord>, kMemPermanent>>;
using NameIndex = std::map<const char*, int, CStringLess, StlAllocator<std::pair<const char* const, int>, kMemBaseObject>>;

RegistrationVector* s_Registrations = nullptr;
RecordMap* s_Records = nullptr;
NameIndex* s_Names = nullptr;
std::vector<bool>* s_Registered = nullptr;
uint32_t* s_MatrixWords = nullptr;

RecordMap& Records()
{
    // Lets RegisterClass work even before RunClassRegistrations has created the tables.
    if (s_Records == nullptr)
        ClassRegistry::InitializeTables();
    return *s_Records;
}

// The vector is indexed by class ID, so callbacks run in ID order and unused IDs, whose pointers
// are null, are skipped.
void RunCallbacks(ClassCallback ClassRegistration::*member)
{
    if (s_Registrations == nullptr)
        return;
    // A callback may add registrations, so the vector is re-read after each call.
    for (size_t i = 0; s_Registrations != nullptr && i < s_Registrations->size(); ++i)
        if (ClassCallback callback = (*s_Registrations)[i].*member)
            callback();
}

void BuildDerivationMatrix()
{
    constexpr uint32_t count = kClassIDCount;
    // Rounds up to whole words: 236 * 236 is 55696 bits, which needs 1741 words of 32 bits.
    constexpr uint32_t wordCount = (count * count + 31) / 32;
    uint32_t* words = new uint32_t[wordCount]();
    s_Registered->assign(count, false);
    for (uint32_t i = 0; i < count; ++i)
    {
        const ClassRecord* derived = ClassRegistry::FindClass(int(i));
        if (derived == nullptr)
            continue;
        (*s_Registered)[i] = true;
        // Starts at the class itself, so every registered class counts as derived from itself.
        for (const ClassRecord* base = derived; base != nullptr; base = base->base)
        {
            // One row per derived class, one column per base. Derived 8 and base 2 give 8 * 236 +
            // 2 = 1890, which is bit 2 of word 59. The inline IsDerivedFrom must use the same
            // layout.
            const uint32_t index = i * count + uint32_t(base->classID);
            words[index >> 5] |= 1u << (index & 31);
        }
    }
    // The old words are freed only after the new ones are published, so the published pointer does
    // not dangle in between.
    uint32_t* old = s_MatrixWords;
    s_MatrixWords = words;
    ClassRegistryMatrixAccess::Publish(words, count);
    delete[] old;
}
} // namespace

const uint32_t* ClassRegistry::s_DerivationWords = nullptr;
uint32_t ClassRegistry::s_ClassCount = 0;

void ClassRegistryMatrixAccess::Publish(const uint32_t* words, uint32_t classCount)
{
    ClassRegistry::s_DerivationWords = words;
    ClassRegistry::s_ClassCount = classCount;
}

void ClassRegistry::InitializeTables()
{
    if (s_Records == nullptr)
        s_Records = OrrinNew<RecordMap>(kMemBaseObject);
    if (s_Names == nullptr)
        s_Names = OrrinNew<NameIndex>(kMemBaseObject);
    if (s_Registered == nullptr)
        s_Registered = OrrinNew<std::vector<bool>>(kMemBaseObject);
}

void ClassRegistry::DestroyTables()
{
    // With the class count at 0, IsDerivedFrom answers false before it touches the words freed
    // next.
    ClassRegistryMatrixAccess::Publish(nullptr, 0);
    delete[] s_MatrixWords;
    s_MatrixWords = nullptr;
    // The index keys point into the name strings of the records, so the index goes before them.
    OrrinDelete(s_Names, kMemBaseObject);
    s_Names = nullptr;
    OrrinDelete(s_Records, kMemBaseObject);
    s_Records = nullptr;
    OrrinDelete(s_Registered, kMemBaseObject);
    s_Registered = nullptr;
}

void ClassRegistry::AddClassRegistration(int classID, ClassCallback registerCallback, ClassCallback initCallback,
                                         ClassCallback postInitCallback, ClassCallback cleanupCallback)
{
    if (classID < 0 || classID >= kClassIDCount)
    {
        ErrorString(FormatToString("ClassID: %d is outside the class ID range and cannot be registered", classID));
        return;
    }
    if (s_Registrations == nullptr)
        s_Registrations = OrrinNew<RegistrationVector>(kMemBaseObject);
    // Grows just far enough for this ID: ID 5 on an empty vector makes 6 entries, with 0 to 4 left
    // null.
    if (s_Registrations->size() < size_t(classID) + 1)
        s_Registrations->resize(size_t(classID) + 1, ClassRegistration{nullptr, nullptr, nullptr, nullptr});
    ClassRegistration& entry = (*s_Registrations)[size_t(classID)];
    if (entry.registerCallback || entry.initCallback || entry.postInitCallback || entry.cleanupCallback)
        LogMessage(FormatToString("ClassID: %d is already registered. ClassID's have to be unique", classID), 0, "",
                   1255, 0x8011, 0, 0);
    entry = ClassRegistration{registerCallback, initCallback, postInitCallback, cleanupCallback};
}

void ClassRegistry::RunClassRegistrations()
{
    // BuildDerivationMatrix writes through s_Registered unchecked, so the tables must exist even
    // if no callback registers a class.
    InitializeTables();
    RunCallbacks(&ClassRegistration::registerCallback);
    // Needs the finished base chains, so it follows the callbacks. A class registered afterwards
    // has no bits set until the matrix is built again.
    BuildDerivationMatrix();
}

void ClassRegistry::RunClassInitializations()
{
    RunCallbacks(&ClassRegistration::initCallback);
}

void ClassRegistry::RunClassPostInitializations()
{
    RunCallbacks(&ClassRegistration::postInitCallback);
}

void ClassRegistry::CleanupClasses()
{
    if (s_Registrations == nullptr)
        return;
    RunCallbacks(&ClassRegistration::cleanupCallback);
    OrrinDelete(s_Registrations, kMemBaseObject);
    s_Registrations = nullptr;
}

void ClassRegistry::RegisterClass(int classID, int baseClassID, const char* name, uint32_t instanceSize,
                                  ObjectFactoryFunction factory, bool isAbstract)
{
    // The matrix and the 12 class-ID bits of an object hold only IDs of the class-ID space.
    if (classID < 0 || classID >= kClassIDCount || name == nullptr)
    {
        ErrorString(FormatToString("Class ID %d cannot be registered: it is outside the class ID range", classID));
        return;
    }
    RecordMap& records = Records();
    if (records.count(classID) != 0)
        return;
    // Map nodes stay put as the map grows, so base pointers to this record and the name key taken
    // from it below remain valid until DestroyTables.
    ClassRecord& record = records[classID];
    // The base must already be registered. Otherwise the link stays null, and registering this ID
    // again does not mend it.
    record.base = baseClassID < 0 ? nullptr : FindClass(baseClassID);
    record.factory = factory;
    record.classID = classID;
    record.name = name;
    record.instanceSize = instanceSize;
    record.isAbstract = isAbstract;
    (*s_Names)[record.name.c_str()] = classID;
}

const ClassRecord* ClassRegistry::FindClass(int classID)
{
    if (s_Records == nullptr)
        return nullptr;
    RecordMap::const_iterator it = s_Records->find(classID);
    return it == s_Records->end() ? nullptr : &it->second;
}

bool ClassRegistry::IsRegistered(int classID)
{
    return FindClass(classID) != nullptr;
}

const char* ClassRegistry::GetClassName(int classID)
{
    const ClassRecord* record = FindClass(classID);
    return record ? record->name.c_str() : "";
}

int ClassRegistry::ClassIDForName(std::string_view name)
{
    // A string_view need not end in a null character, which strcmp relies on, hence the copy.
    return ClassIDForNameCStr(std::string(name).c_str());
}

int ClassRegistry::ClassIDForNameCStr(const char* name)
{
    if (s_Names == nullptr || name == nullptr)
        return -1;
    NameIndex::const_iterator it = s_Names->find(name);
    return it == s_Names->end() ? -1 : it->second;
}

int ClassRegistry::GetSuperClassID(int classID)
{
    const ClassRecord* record = FindClass(classID);
    return (record && record->base) ? record->base->classID : 0;
}

bool ClassRegistry::IsDerivedFromSlow(int derivedClassID, int baseClassID)
{
    for (const ClassRecord* record = FindClass(derivedClassID); record != nullptr; record = record->base)
        if (record->classID == baseClassID)
            return FindClass(baseClassID) != nullptr;
    return false;
}

void ClassRegistry::ListDerivedClassIDs(int baseClassID, std::vector<int>& out, bool onlyConcrete)
{
    if (s_Records == nullptr)
        return;
    for (const auto& entry : *s_Records)
    {
        // Goes by the matrix, so nothing is appended before it is built.
        if (!IsDerivedFrom(entry.first, baseClassID))
            continue;
        if (onlyConcrete && entry.second.isAbstract)
            continue;
        out.push_back(entry.first);
    }
}
