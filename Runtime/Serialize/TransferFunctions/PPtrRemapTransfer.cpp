#include "Runtime/Serialize/TransferFunctions/PPtrRemapTransfer.h"

#include "Runtime/Core/PPtr.h"

PPtrRemapTransfer::PPtrRemapTransfer(uint32_t flags, bool readMode)
    : m_Flags(flags), m_Functor(nullptr), m_CurrentMetaFlags(0), m_ReadMode(readMode)
{
    m_MetaFlagStack.reserve(4);
    m_MetaFlagStack.push_back(0);
}

void PPtrRemapTransfer::PushMetaFlag(uint32_t flags)
{
    m_CurrentMetaFlags |= flags;
    m_MetaFlagStack.push_back(m_CurrentMetaFlags);
}

void PPtrRemapTransfer::PopMetaFlag()
{
    // The bottom entry stays, so an unbalanced pop cannot empty the stack.
    if (m_MetaFlagStack.size() > 1)
        m_MetaFlagStack.pop_back();
    m_CurrentMetaFlags = m_MetaFlagStack.back();
}

int PPtrRemapTransfer::RemapInstanceID(int instanceID)
{
    return m_Functor ? m_Functor->MapInstanceID(instanceID, m_CurrentMetaFlags) : instanceID;
}

void PPtrRemapTransfer::TransferPPtr(PPtrBase& reference)
{
    const int oldID = reference.GetInstanceID();
    const int newID = RemapInstanceID(oldID);
    // An ID that maps to itself is left alone, so a resolved reference stays resolved.
    if (m_ReadMode && newID != oldID)
        reference.SetInstanceID(newID);
}
