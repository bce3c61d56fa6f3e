#pragma once

#include <cstdint>
#include <type_traits>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

// Shared by the mesh's transfer files only.
template <class TransferFunction>
inline constexpr bool kIsReadTransfer =
    std::is_same_v<TransferFunction, BinaryReadTransfer> || std::is_same_v<TransferFunction, TextReadTransfer>;

// Bytes a binary reader has left of the object; other transfers bound their blobs themselves.
template <class TransferFunction>
uint32_t ReadableBytesLeft(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        CachedStreamReader& reader = transfer.GetCachedReader();
        const uint32_t position = reader.GetPosition();
        return reader.GetRangeEnd() > position ? reader.GetRangeEnd() - position : 0;
    }
    else
    {
        (void)transfer;
        return 0xFFFFFFFFu;
    }
}
