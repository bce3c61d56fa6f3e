#include "Runtime/ProceduralMaterial/ProcKitArchive.h"

#include <cstring>

#include "Runtime/Serialize/TransferFunctions/SerializeTransfer.h"
#include "Runtime/Utilities/Logging.h"

IMPLEMENT_OBJECT_CLASS(ProcKitArchive)

ProcKitArchive::ProcKitArchive(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode)
{
}

ProcKitArchive::~ProcKitArchive()
{
    for (auto& [name, data] : m_LinkedData)
        LabeledFree(data, kMemProceduralKit);
}

int ProcKitArchive::SaveLinkedData(const std::string& prototypeName, const void* data, uint32_t byteCount)
{
    if (m_LinkedData.count(prototypeName) != 0)
    {
        WarningString("Trying to save linked substance data to a package that already has it");
        return 0;
    }
    uint8_t* copy = static_cast<uint8_t*>(LabeledMalloc(byteCount, 32, kMemProceduralKit,
                                                        kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (copy == nullptr)
    {
        WarningString("Could not allocate memory for a procedural package linked data");
        return 0;
    }
    std::memcpy(copy, data, byteCount);
    m_LinkedData[prototypeName] = copy;
    return 1;
}

bool ProcKitArchive::HasLinkedData(const std::string& prototypeName) const
{
    return m_LinkedData.count(prototypeName) != 0;
}

const uint8_t* ProcKitArchive::GetLinkedData(const std::string& prototypeName) const
{
    auto it = m_LinkedData.find(prototypeName);
    return it != m_LinkedData.end() ? it->second : nullptr;
}

template <class TransferFunction>
void ProcKitArchive::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_AssemblyData);
    transfer.Align();
}

IMPLEMENT_TRANSFER_FUNCTIONS(ProcKitArchive)
