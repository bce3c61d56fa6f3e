#include "Runtime/ProceduralMaterial/ProcKitInput.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

template <class TransferFunction>
void ProcKitValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    TRANSFER(texture);
}

template <class TransferFunction>
void ProcKitEnumItem::Transfer(TransferFunction& transfer)
{
    TRANSFER(value);
    TRANSFER(text);
}

template <class TransferFunction>
void Hash128::Transfer(TransferFunction& transfer)
{
    static const char* const kNames[16] = {"bytes[0]", "bytes[1]", "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
                                           "bytes[6]", "bytes[7]", "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kNames[i]);
}

template <class TransferFunction>
void ProcKitInput::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(label);
    TRANSFER(group);
    TRANSFER(type);
    TRANSFER(value);
    TRANSFER(internalType);
    TRANSFER(internalIndex);
    TRANSFER(internalIdentifier);
    TRANSFER(componentLabels);
    TRANSFER(minimum);
    TRANSFER(maximum);
    TRANSFER(step);
    TRANSFER(flags);
    TRANSFER(alteredTexturesUID);
    TRANSFER(enumValues);
    // Every loaded value goes to the kit again; bit 0x4 only means something in storage.
    if (transfer.IsReading() && !transfer.IsRemapPPtrTransfer())
        flags = (flags & ~uint32_t(kStorageOnly | kResend)) | kResend;
}

INSTANTIATE_TEMPLATE_TRANSFER(ProcKitValue)
INSTANTIATE_TEMPLATE_TRANSFER(ProcKitEnumItem)
INSTANTIATE_TEMPLATE_TRANSFER(Hash128)
INSTANTIATE_TEMPLATE_TRANSFER(ProcKitInput)

int ProcKitComponentCount(int32_t internalType)
{
    static const int kCounts[11] = {1, 2, 3, 4, 1, -1, -1, -1, 2, 3, 4};
    return internalType >= 0 && internalType <= 10 ? kCounts[internalType] : -1;
}

bool ProcKitIsIntegerType(int32_t internalType)
{
    return internalType == 4 || (internalType >= 8 && internalType <= 10);
}
