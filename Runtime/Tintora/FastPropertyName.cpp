/*
 * Maps shader property names to integer handles and back. Init looks a name up in one shared
 * table; a new name gets its builtin handle if the registered builtins know it, else the next user
 * number, and the table remembers the answer. Builtin handles combine a kind flag with an index,
 * user handles count up from 0, and -1 stands for no name. Cleaning up frees the table and raises
 * a generation number, by which holders can notice that the names were dropped.
 */
#include "Runtime/Tintora/FastPropertyName.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <zlib.h>

namespace
{
// Compares the text; the default order would compare pointers and miss an equal name stored at
// another address.
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Keys are owned copies made with new[]; the map's nodes come from the global operator new.
using NameTable = std::map<const char*, int, NameLess>;

const char* const kNotInitialized = "<noninit>";

// Materials register their property names while they are read on the loading thread.
std::mutex gNamesLock;
NameTable* gNames = nullptr;
// Not reset by the clean-up: statics registered before it keep handles no later name may take.
int gNextUserIndex = 0;
const BuiltinShaderParamNames* gBuiltins = nullptr;
std::atomic<int> gCleanupGeneration{0};
bool gBuiltinTablesBuilt = false;

int BuiltinHandle(const char* name)
{
    if (gBuiltins == nullptr)
        return -1;
    int i = 0;
    if (gBuiltins->findVector(name, &i))
        return FastPropertyName::kBuiltinVector | i;
    if (gBuiltins->findMatrix(name, &i))
        return FastPropertyName::kBuiltinMatrix | i;
    if (gBuiltins->findTexture(name, &i))
        return FastPropertyName::kBuiltinTexture | i;
    return -1;
}

// Callers hold gNamesLock. The builtin lookup tables are built here, together with the name table,
// so they are ready before Init searches them.
NameTable& Names()
{
    if (gNames == nullptr)
    {
        if (gBuiltins != nullptr && !gBuiltinTablesBuilt)
        {
            gBuiltins->buildTables();
            gBuiltinTablesBuilt = true;
        }
        gNames = new NameTable;
    }
    return *gNames;
}
} // namespace

void SetBuiltinShaderParamNames(const BuiltinShaderParamNames* names)
{
    std::lock_guard<std::mutex> lock(gNamesLock);
    if (gBuiltins != nullptr && gBuiltinTablesBuilt)
        gBuiltins->destroyTables();
    gBuiltins = names;
    gBuiltinTablesBuilt = false;
    // Names() builds the lookup tables just when it creates the name table, so with that table
    // already present the new set has to be built here.
    if (gBuiltins != nullptr && gNames != nullptr)
    {
        gBuiltins->buildTables();
        gBuiltinTablesBuilt = true;
    }
}

const BuiltinShaderParamNames* GetBuiltinShaderParamNames()
{
    std::lock_guard<std::mutex> lock(gNamesLock);
    return gBuiltins;
}

int FastPropertyName::Init(const char* name)
{
    index = -1;
    if (name == nullptr)
        return index;
    std::lock_guard<std::mutex> lock(gNamesLock);
    NameTable& names = Names();
    // A name found here keeps its handle, even if builtins registered later contain it too.
    const auto found = names.find(name);
    if (found != names.end())
    {
        index = found->second;
        return index;
    }
    index = BuiltinHandle(name);
    if (index == -1)
        index = gNextUserIndex++;
    const size_t size = std::strlen(name) + 1;
    char* copy = new char[size];
    std::memcpy(copy, name, size);
    names.emplace(copy, index);
    return index;
}

const char* FastPropertyName::GetName() const
{
    if (index == -1)
        return kNotInitialized;
    if (IsBuiltin())
    {
        const char* name = nullptr;
        if (gBuiltins != nullptr)
        {
            if (IsBuiltinMatrix())
                name = gBuiltins->matrixName(BuiltinIndex());
            else if (IsBuiltinTexture())
                name = gBuiltins->textureName(BuiltinIndex());
            else
                name = gBuiltins->vectorName(BuiltinIndex());
        }
        return name != nullptr ? name : kNotInitialized;
    }
    std::lock_guard<std::mutex> lock(gNamesLock);
    // The map is sorted by name, so a handle is found by walking the entries. The returned text
    // belongs to the table and lives until the clean-up.
    if (gNames != nullptr)
        for (const auto& entry : *gNames)
            if (entry.second == index)
                return entry.first;
    return kNotInitialized;
}

uint32_t CRCOfPropertyName(const char* name)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name), uInt(std::strlen(name)));
    // Keeps the low 28 bits: 0xABCDEF12 becomes 0x0BCDEF12. FindPropertyNameByCRC compares with
    // this form, so a value with a higher bit set matches nothing there.
    return uint32_t(crc) & 0x0FFFFFFFu;
}

void FindPropertyNameByCRC(uint32_t crc, FastPropertyName& out)
{
    out.index = -1;
    std::lock_guard<std::mutex> lock(gNamesLock);
    if (gNames == nullptr)
        return;
    // The walk does not stop at a match: if two names share a CRC, the last in name order wins.
    for (const auto& entry : *gNames)
        if (CRCOfPropertyName(entry.first) == crc)
            out.index = entry.second;
}

void CleanupFastPropertyNames()
{
    std::lock_guard<std::mutex> lock(gNamesLock);
    if (gNames != nullptr)
    {
        // Deleting the map frees its nodes but not the text their keys point to, so the keys go
        // first.
        for (const auto& entry : *gNames)
            delete[] entry.first;
        delete gNames;
        gNames = nullptr;
    }
    if (gBuiltins != nullptr && gBuiltinTablesBuilt)
        gBuiltins->destroyTables();
    gBuiltinTablesBuilt = false;
    gCleanupGeneration.fetch_add(1);
}

int GetFastPropertyNamesGeneration()
{
    return gCleanupGeneration.load();
}
