/*
 * Carries the preload list between the object and its stored form, with the base class's data
 * first and the asset references after it.
 */
#include "Runtime/Misc/PreloadData.h"

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

IMPLEMENT_OBJECT_CLASS(PreloadData)

PreloadData::PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

PreloadData::~PreloadData() = default;

template <class TransferFunction>
void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Assets);
}

IMPLEMENT_TRANSFER_FUNCTIONS(PreloadData)
