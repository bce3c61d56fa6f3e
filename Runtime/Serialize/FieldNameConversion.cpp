#include "Runtime/Serialize/FieldNameConversion.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
FieldNameConversionTable* s_Table = nullptr;
}

void InitializeFieldNameConversionTable()
{
    if (s_Table == nullptr)
        s_Table = OrrinNew<FieldNameConversionTable>(kMemSerialization);
}

void CleanupFieldNameConversionTable()
{
    OrrinDelete(s_Table, kMemSerialization);
    s_Table = nullptr;
}

void RegisterFieldNameConversion(const char* className, const char* formerName, const char* currentName)
{
    if (className == nullptr || formerName == nullptr || currentName == nullptr)
        return;
    InitializeFieldNameConversionTable();
    (*s_Table)[std::make_pair(className, currentName)].insert(formerName);
}

const FieldNameConversionTable* GetFieldNameConversionTable()
{
    return s_Table;
}
