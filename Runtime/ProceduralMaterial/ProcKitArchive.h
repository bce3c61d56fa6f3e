#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/NamedObject.h"

// A procedural package: the assembly of its graphs, and the linked binaries of material instances kept under
// their prototype names so that further instances reuse them. The pushed state lives only during one link.
class ProcKitArchive : public NamedObject
{
    DECLARE_OBJECT_CLASS(ProcKitArchive, NamedObject, 184)

    ProcKitArchive(MemLabelId label, ObjectCreationMode mode);
    ~ProcKitArchive() override;

    const uint8_t* GetAssemblyData() const { return m_AssemblyData.data(); }
    uint32_t GetAssemblySize() const { return uint32_t(m_AssemblyData.size()); }
    void SetAssemblyData(std::vector<uint8_t> data) { m_AssemblyData = std::move(data); }

    // 1 when a copy was stored, 0 when the name has one already or memory ran out (both warned).
    int SaveLinkedData(const std::string& prototypeName, const void* data, uint32_t byteCount);
    bool HasLinkedData(const std::string& prototypeName) const;
    const uint8_t* GetLinkedData(const std::string& prototypeName) const;

    bool m_Pushed = false;
    std::set<std::string> m_PushedPrototypeNames;

    DECLARE_TRANSFER_FUNCTIONS()

private:
    std::vector<uint8_t> m_AssemblyData;
    std::map<std::string, uint8_t*> m_LinkedData;
};
