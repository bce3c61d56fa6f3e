#include "Runtime/Serialize/FieldNameConversion.h"

#include "Runtime/Allocator/MemoryManager.h"

namespace
{
FieldNameConversionTable* s_ConversionTable = nullptr;
}

void InitializeFieldNameConversionTable()
{
    if (s_ConversionTable == nullptr)
        s_ConversionTable = OrrinNew<FieldNameConversionTable>(kMemSerialization);
}

void CleanupFieldNameConversionTable()
{
    OrrinDelete(s_ConversionTable, kMemSerialization);
    s_ConversionTable = nullptr;
}

void RegisterFieldNameConversion(const char* className, const char* formerName, const char* currentName)
{
    if (className == nullptr || formerName == nullptr || currentName == nullptr)
        return;
    InitializeFieldNameConversionTable();
    (*s_ConversionTable)[std::make_pair(className, currentName)].insert(formerName);
}

const FieldNameConversionTable* GetFieldNameConversionTable()
{
    return s_ConversionTable;
}
