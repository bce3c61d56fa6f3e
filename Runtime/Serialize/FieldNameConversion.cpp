/*
 * Keeps one global table from a class and its current field name to the former names of that
 * field. It is made on first need and freed at cleanup.
 */
#include "Runtime/Serialize/FieldNameConversion.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/InitCallbacks.h"

namespace
{
FieldNameConversionTable* s_ConversionTable = nullptr;
}

// Made before the classes register their renames and freed with its sets at shutdown.
[[maybe_unused]] const int s_FieldNameConversionCallbacks =
    RegisterInitAndCleanupCallbacks(0, &InitializeFieldNameConversionTable, &CleanupFieldNameConversionTable, 0);

void InitializeFieldNameConversionTable()
{
    if (s_ConversionTable == nullptr)
        s_ConversionTable = OrrinNew<FieldNameConversionTable>(kMemSerialization);
}

void CleanupFieldNameConversionTable()
{
    OrrinDelete(s_ConversionTable, kMemSerialization);
    // Reset to null so that a later registration makes a new table.
    s_ConversionTable = nullptr;
}

void RegisterFieldNameConversion(const char* className, const char* formerName, const char* currentName)
{
    if (className == nullptr || formerName == nullptr || currentName == nullptr)
        return;
    // Registering does not depend on the init callback having run. Names compare by text, so
    // repeating a rename adds nothing.
    InitializeFieldNameConversionTable();
    (*s_ConversionTable)[std::make_pair(className, currentName)].insert(formerName);
}

const FieldNameConversionTable* GetFieldNameConversionTable()
{
    return s_ConversionTable;
}
