#pragma once

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/PooledString.h"

// Base of every asset that carries a name of its own.
class NamedObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130)

    NamedObject(MemLabelId label, ObjectCreationMode mode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void WriteBinary(BinaryWriteTransfer& transfer) override;
    void ReadBinary(BinaryReadTransfer& transfer) override;
    void RemapReferences(PPtrRemapTransfer& transfer) override;
    void BuildTypeTree(TypeTreeBuilder& transfer) override;
    void ReadText(TextReadTransfer& transfer) override;
    void WriteText(TextWriteTransfer& transfer) override;

private:
    PooledString m_Name;
};
