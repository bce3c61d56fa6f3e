/*
 * Holds up to six function pointers per engine event, where a null slot is free and clearing one
 * moves no other, so a later registration can fill the gap and run before older ones.
 */
#include "Runtime/Core/CallbackArray.h"

#include "Runtime/Utilities/Logging.h"

namespace
{
CallbackArray g_GlobalCallbacks[kGlobalCallbackCount];
} // namespace

bool CallbackArray::Register(Function function)
{
    for (Function& slot : m_Functions)
    {
        if (slot == nullptr)
        {
            slot = function;
            return true;
        }
    }
    // Dropping it without a word would leave a module silently unhooked.
    ErrorString("CallbackArray is full: all 6 slots are taken, the function is not registered");
    return false;
}

void CallbackArray::Unregister(Function function)
{
    for (Function& slot : m_Functions)
        if (slot == function)
            slot = nullptr;
}

void CallbackArray::Invoke()
{
    // Slots are read as their turn comes: a callback that unregisters a later one stops it from
    // running in this same pass.
    for (Function slot : m_Functions)
        if (slot != nullptr)
            slot();
}

int CallbackArray::GetCount() const
{
    int count = 0;
    for (Function slot : m_Functions)
        if (slot != nullptr)
            ++count;
    return count;
}

void CallbackArray::Clear()
{
    for (Function& slot : m_Functions)
        slot = nullptr;
}

CallbackArray* GetGlobalCallbacks()
{
    return g_GlobalCallbacks;
}
