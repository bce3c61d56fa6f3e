#pragma once

#include "Runtime/Core/EditorExtension.h"
#include "Runtime/Core/PooledString.h"
#include "Runtime/Serialize/TransferFunctions/TransferMacros.h"

// Base of every asset that carries a name of its own.
class NamedObject : public EditorExtension
{
    DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130)

    NamedObject(MemLabelId label, ObjectCreationMode mode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;

    DECLARE_TRANSFER_FUNCTIONS()

private:
    PooledString m_Name;
};
