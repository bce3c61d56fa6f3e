#pragma once

// A class lists its serialized fields once, in a member template Transfer(transfer) that first calls
// Super::Transfer; the six transfer kinds (binary write and read, reference remap, type tree, text read and
// write) instantiate it. TRANSFER names the field after the member.
#define TRANSFER(x) transfer.Transfer(x, #x)
#define TRANSFER_WITH_FLAGS(x, metaFlags) transfer.Transfer(x, #x, metaFlags)

// In the class body: the Transfer template and the overrides of the six transfer operations.
#define DECLARE_TRANSFER_FUNCTIONS()                                  \
public:                                                               \
    template <class TransferFunction>                                 \
    void Transfer(TransferFunction& transfer);                        \
    void WriteBinary(BinaryWriteTransfer& transfer) override;         \
    void ReadBinary(BinaryReadTransfer& transfer) override;           \
    void RemapReferences(PPtrRemapTransfer& transfer) override;       \
    void BuildTypeTree(TypeTreeBuilder& transfer) override;           \
    void ReadText(TextReadTransfer& transfer) override;               \
    void WriteText(TextWriteTransfer& transfer) override;

// In the class's .cpp, after including "Runtime/Serialize/TransferFunctions/SerializeTransfer.h" and
// defining Transfer; it also instantiates Transfer for the six kinds, so subclasses in other files can
// call Super::Transfer. The type tree's root is "Base" typed with the registered name of the object's class.
#define IMPLEMENT_TRANSFER_FUNCTIONS(ClassName)                                 \
    void ClassName::WriteBinary(BinaryWriteTransfer& transfer)                  \
    {                                                                           \
        Transfer(transfer);                                                     \
    }                                                                           \
    void ClassName::ReadBinary(BinaryReadTransfer& transfer)                    \
    {                                                                           \
        Transfer(transfer);                                                     \
    }                                                                           \
    void ClassName::RemapReferences(PPtrRemapTransfer& transfer)                \
    {                                                                           \
        Transfer(transfer);                                                     \
    }                                                                           \
    void ClassName::BuildTypeTree(TypeTreeBuilder& transfer)                    \
    {                                                                           \
        transfer.BeginField("Base", GetClassName(), this, 0);                   \
        Transfer(transfer);                                                     \
        transfer.EndField();                                                    \
    }                                                                           \
    void ClassName::ReadText(TextReadTransfer& transfer)                        \
    {                                                                           \
        Transfer(transfer);                                                     \
    }                                                                           \
    void ClassName::WriteText(TextWriteTransfer& transfer)                      \
    {                                                                           \
        Transfer(transfer);                                                     \
    }                                                                           \
    INSTANTIATE_TEMPLATE_TRANSFER(ClassName)

// Instantiates a record's Transfer template for the six transfer kinds, in its .cpp.
#define INSTANTIATE_TEMPLATE_TRANSFER(ClassName)             \
    template void ClassName::Transfer(BinaryWriteTransfer&); \
    template void ClassName::Transfer(BinaryReadTransfer&);  \
    template void ClassName::Transfer(PPtrRemapTransfer&);   \
    template void ClassName::Transfer(TypeTreeBuilder&);     \
    template void ClassName::Transfer(TextReadTransfer&);    \
    template void ClassName::Transfer(TextWriteTransfer&);
