/*
 * Lists the fields of SampleObject once, base class first, for whichever transfer function walks
 * them.
 */
#include "Tests/Support/SampleObject.h"

#include "Runtime/Core/ClassRegistry.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(SampleObject)

template <class TransferFunction>
void SampleObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Flag);
    transfer.Align();
    TRANSFER(m_Count);
    TRANSFER(m_Name);
    TRANSFER(m_Bytes);
    // The byte array can have any length, so the alignment comes before the four-byte values.
    transfer.Align();
    TRANSFER(m_Values);
    TRANSFER(m_Point);
    TRANSFER_WITH_FLAGS(m_Target, kCollectReferenceMetaFlag);
    TRANSFER_WITH_FLAGS(m_Targets, 0x10);
    TRANSFER(m_Table);
    TRANSFER(m_Short);
    transfer.Align();
    TRANSFER(m_Double);
    TRANSFER(m_Big);
}

IMPLEMENT_TRANSFER_FUNCTIONS(SampleObject)
