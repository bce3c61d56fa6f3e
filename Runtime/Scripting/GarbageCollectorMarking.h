#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/Scripting/ScriptingTypes.h"
#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

class Object;
struct GarbageCollectorContext;

// The reference visitor handed to an object's reference-remapping transfer: marks every reference and
// leaves it unchanged.
class GenericSlowGarbageCollector : public GenerateIDFunctor
{
public:
    explicit GenericSlowGarbageCollector(GarbageCollectorContext& context) : m_Context(&context) {}
    int MapInstanceID(int instanceID, uint32_t metaFlags) override;

private:
    GarbageCollectorContext* m_Context;
};

// The marking half of the unused-asset collection. The driver fills the object table and the indices,
// marks its roots, runs MarkToCompletion and unloads every entry left unmarked. Main thread, loading
// thread idle.
struct GarbageCollectorContext
{
    struct Entry
    {
        Object* object;
        // Low 29 bits the class ID, bit 29 the mark.
        uint32_t word;

        int GetClassID() const { return int(word & kClassIDMask); }
        bool IsMarked() const { return (word & kMarkBit) != 0; }
    };
    static constexpr uint32_t kClassIDMask = (1u << 29) - 1;
    static constexpr uint32_t kMarkBit = 1u << 29;

    GarbageCollectorContext();
    ~GarbageCollectorContext();
    GarbageCollectorContext(const GarbageCollectorContext&) = delete;
    GarbageCollectorContext& operator=(const GarbageCollectorContext&) = delete;

    // Appends an entry and indexes it: positive IDs below directLimit in the direct table, the rest in the
    // map. Returns its index.
    int AddObject(Object& object, int directLimit);
    // -1 for an ID that is not in the table.
    int FindIndex(int instanceID) const;

    std::vector<Entry> objects;
    std::vector<int> directIndex;
    struct IndexMap;
    IndexMap* indexMap;
    std::vector<int> pending;
    bool followScripts = false;
    // Walks the script objects a script component holds (its instance and its coroutines), marking the
    // engine objects they reference; installed by the script bridge. Null skips the walk.
    using ScriptWalk = void (*)(Object& scriptComponent, GarbageCollectorContext& context);
    ScriptWalk scriptWalk = nullptr;
    GenericSlowGarbageCollector functor;
};

// Marks what one object references in place of its generic transfer: the per-class walkers of the commonest
// classes, which the modules of those classes install with their classes (null removes one).
using GarbageCollectorWalker = void (*)(Object& object, GarbageCollectorContext& context);
void SetGarbageCollectorWalker(int classID, GarbageCollectorWalker walker);

// Marks the object of that ID and queues its references for searching unless its class is a leaf class.
void MarkInstanceID(int instanceID, GarbageCollectorContext& context);
void MarkObject(Object* object, GarbageCollectorContext& context);
void MarkReferencesOfEntry(GarbageCollectorContext& context, int index);
// Searches queued entries until none is left.
void MarkToCompletion(GarbageCollectorContext& context);
// The engine objects wrapped by script objects that scripts still hold.
void MarkManagedObjects(const ScriptingObjectPtr* objects, int count, GarbageCollectorContext& context);
// Classes whose objects are kept when reached but whose references are never searched.
bool IsGarbageCollectorLeafClass(int classID);
