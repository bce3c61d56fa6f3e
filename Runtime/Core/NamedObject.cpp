#include "Runtime/Core/NamedObject.h"

#include <cstring>
#include <string>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"

namespace
{
constexpr uint32_t kNameMetaFlags = 1;
} // namespace

IMPLEMENT_ABSTRACT_OBJECT_CLASS(NamedObject)

NamedObject::NamedObject(MemLabelId label, ObjectCreationMode mode) : EditorExtension(label, mode)
{
}

NamedObject::~NamedObject() = default;

void NamedObject::SetName(const char* name)
{
    if (name != nullptr && std::strcmp(name, m_Name.c_str()) == 0)
        return;
    m_Name.Assign(name, GetMemoryLabel());
}

template <class TransferFunction>
void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // A remap transfer in read mode never fills the text, so it must not assign it back over the name.
    if (transfer.IsRemapPPtrTransfer())
        return;
    std::string name;
    // A text source that leaves the name out keeps it.
    if (!std::is_same_v<TransferFunction, BinaryReadTransfer>)
        name = m_Name.c_str();
    transfer.Transfer(name, "m_Name", kNameMetaFlags);
    if (transfer.IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
}

IMPLEMENT_TRANSFER_FUNCTIONS(NamedObject)
