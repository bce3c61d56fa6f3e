#pragma once

// How a field type is described and transferred. The primary template serves records: a type with
// a static GetTypeString() and a member template Transfer(transfer) listing its fields in order.
template <class T>
struct SerializeTraits
{
    static const char* GetTypeString()
        requires requires { T::GetTypeString(); }
    {
        return T::GetTypeString();
    }
    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
    // Plain values move as raw bytes and hold no object reference.
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;
};
