/*
 * Writes names and the id-to-string table as a length or count followed by raw bytes, and reads
 * the table back. Writer, reader and type tree have to agree on this layout, so a change to one
 * needs the others changed too.
 */
#include "Runtime/Animation/KinemoConstantTransfer.h"

#include <cstring>

#include "Runtime/Serialize/TransferFunctions/SerializeTraits.h"

namespace kinemo::transfer
{

void WriteName(BinaryWriteTransfer& transfer, const char* name)
{
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    const uint32_t length = uint32_t(std::strlen(name));
    writer.WriteValue(length);
    if (length > 0)
        writer.Write(name, length);
    writer.Align();
}

void WriteStringTable(BinaryWriteTransfer& transfer, const std::map<uint32_t, std::string>& table)
{
    CachedStreamWriter& writer = transfer.GetCachedWriter();
    writer.WriteValue(uint32_t(table.size()));
    for (const auto& [id, text] : table)
    {
        writer.WriteValue(id);
        writer.WriteValue(uint32_t(text.size()));
        if (!text.empty())
            writer.Write(text.data(), uint32_t(text.size()));
        // A five-character string takes 4 + 4 + 5 bytes, so 3 more pad its entry to 16.
        writer.Align();
    }
}

void ReadStringTable(ClipStreamReader& stream, std::map<uint32_t, std::string>& table)
{
    table.clear();
    // The smallest entry is 8 bytes: an id and the length of an empty string.
    const uint32_t count = stream.Count(8);
    for (uint32_t i = 0; i < count && stream.Sound(); ++i)
    {
        uint32_t id = 0;
        std::string text;
        stream.Value(id);
        stream.String(text);
        // An entry whose read failed partway is not stored.
        if (stream.Sound())
            table.emplace(id, std::move(text));
    }
}

void BuildStringTableTypeTree(TypeTreeBuilder& builder)
{
    std::map<uint32_t, std::string> table;
    builder.Transfer(table, "m_TOS");
}

} // namespace kinemo::transfer
