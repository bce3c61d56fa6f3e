/*
 * Gives both cache bases a fallback for storage without one contiguous address: the call logs an
 * error and yields null.
 */
#include "Runtime/Serialize/CacheReaderBase.h"

#include "Runtime/Utilities/Logging.h"

void* CacheReaderBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheReaderBase which does not support it");
    return nullptr;
}

void* CacheWriterBase::GetAddressOfMemory()
{
    ErrorString("GetAddressOfMemory called on CacheWriterBase which does not support it");
    return nullptr;
}
