/*
 * Turns a Graph into a flat little-endian byte stream and back, in an assembly form and a linked
 * form that share the input and output sections. The write functions append through GraphWriter
 * without checking anything; the checking is done on reading. There, GraphReader guards the buffer
 * bounds, the section readers check ranges, and GraphIsConsistent runs last because it needs the
 * whole graph. The stream carries no field tags, so a change to a Write function needs the same
 * change, in the same order, in its Read counterpart and in the minimum record size given to
 * Count.
 */
#include "Platform/ProceduralTextures/ProcKitGraph.h"

#include <cmath>
#include <cstring>
#include <set>

namespace prockit
{
namespace
{
constexpr char kAssemblyMagic[4] = {'P', 'K', 'A', '1'};
constexpr char kLinkedMagic[4] = {'P', 'K', 'L', '1'};
// Longest name, in bytes, that ReadInputs accepts; it is tested before the string is resized.
constexpr uint32_t kMaxNameLength = 1024;

class GraphWriter
{
public:
    explicit GraphWriter(std::vector<uint8_t>& out) : m_Out(out) {}
    void Bytes(const void* data, size_t size)
    {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        m_Out.insert(m_Out.end(), bytes, bytes + size);
    }
    void U32(uint32_t value)
    {
        // Shifts fix the byte order whatever the host's: 0x12345678 is stored as 78 56 34 12.
        const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        Bytes(bytes, 4);
    }
    void F32(float value)
    {
        uint32_t bits;
        // Copies the bit pattern, so the float comes back exactly, with no rounding through text
        // or conversion.
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Param(const ProcKitParam& param)
    {
        U32(param.inputUID);
        for (float f : param.constant)
            F32(f);
    }

private:
    std::vector<uint8_t>& m_Out;
};

// Every read checks what is left first; after one failure every later read fails too.
class GraphReader
{
public:
    GraphReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    bool Bytes(void* out, size_t size)
    {
        // m_Position never passes m_Size, so the subtraction cannot wrap, whereas m_Position +
        // size could for a huge size.
        if (!m_Ok || size > m_Size - m_Position)
            return m_Ok = false;
        std::memcpy(out, m_Data + m_Position, size);
        m_Position += size;
        return true;
    }
    bool U32(uint32_t& value)
    {
        uint8_t b[4] = {};
        if (!Bytes(b, 4))
            return false;
        // The casts come before the shifts because a uint8_t promotes to signed int, and a top
        // byte of 0x80 or more would be shifted into its sign bit.
        value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }
    bool F32(float& value)
    {
        uint32_t bits = 0;
        if (!U32(bits))
            return false;
        std::memcpy(&value, &bits, 4);
        // Values come from outside: nothing that is not finite reaches the evaluator.
        return m_Ok = std::isfinite(value);
    }
    bool Param(ProcKitParam& param)
    {
        bool ok = U32(param.inputUID);
        for (float& f : param.constant)
            ok = ok && F32(f);
        return ok;
    }
    // A count of records of at least minimumSize bytes each that fits in what is left.
    bool Count(uint32_t& count, size_t minimumSize)
    {
        // Callers resize a vector to this count, so it is bounded by the data first. Dividing
        // avoids the overflow that count * minimumSize could have. With 60 bytes left after the
        // count and records of 28, 60 / 28 = 2, so a count of 3 fails and marks the reader failed.
        return U32(count) && (m_Ok = count <= (m_Size - m_Position) / minimumSize);
    }
    // Requiring the exact end makes a stream with trailing bytes fail as well as a short one.
    bool AtEnd() const { return m_Ok && m_Position == m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
    bool m_Ok = true;
};

// withConstants adds 20 bytes per input, a flag and four integers. Nothing in the section records
// the choice, so the reader must pass the same value; the magic decides it.
void WriteInputs(GraphWriter& w, const Graph& graph, bool withConstants)
{
    w.U32(uint32_t(graph.inputs.size()));
    for (const GraphInput& input : graph.inputs)
    {
        w.U32(input.uid);
        w.U32(input.componentCount);
        for (float f : input.defaultValue)
            w.F32(f);
        w.U32(uint32_t(input.name.size()));
        w.Bytes(input.name.data(), input.name.size());
        if (withConstants)
        {
            w.U32(input.constant ? 1u : 0u);
            for (int32_t v : input.constantValue)
                w.U32(uint32_t(v));
        }
    }
}

void WriteOutputs(GraphWriter& w, const Graph& graph)
{
    w.U32(uint32_t(graph.outputs.size()));
    for (const GraphOutput& output : graph.outputs)
    {
        w.U32(output.uid);
        w.U32(output.log2Width);
        w.U32(output.log2Height);
        w.U32(output.generator);
        for (const ProcKitParam& param : output.params)
            w.Param(param);
    }
}

bool ReadInputs(GraphReader& r, Graph& graph, bool withConstants)
{
    uint32_t count = 0;
    // 28 is an input with an empty name: UID, component count, four default floats and name
    // length. Constants would add to it, so it remains a valid lower bound for both forms.
    if (!r.Count(count, 28))
        return false;
    graph.inputs.resize(count);
    for (GraphInput& input : graph.inputs)
    {
        uint32_t nameLength = 0;
        bool ok = r.U32(input.uid) && r.U32(input.componentCount);
        for (float& f : input.defaultValue)
            ok = ok && r.F32(f);
        ok = ok && r.U32(nameLength) && nameLength <= kMaxNameLength;
        if (!ok)
            return false;
        input.name.resize(nameLength);
        if (!r.Bytes(input.name.data(), nameLength))
            return false;
        if (withConstants)
        {
            uint32_t constant = 0;
            ok = r.U32(constant) && constant <= 1;
            // Reads the signed value through its unsigned twin, which the aliasing rules allow; -1
            // is stored as 0xFFFFFFFF and returns as -1.
            for (int32_t& v : input.constantValue)
                ok = ok && r.U32(reinterpret_cast<uint32_t&>(v));
            input.constant = constant == 1;
        }
        if (!ok || input.componentCount < 1 || input.componentCount > 4)
            return false;
    }
    return true;
}

bool ReadOutputs(GraphReader& r, Graph& graph)
{
    uint32_t count = 0;
    // 76 is four 4-byte fields plus three parameters of 20 bytes each.
    if (!r.Count(count, 76))
        return false;
    graph.outputs.resize(count);
    for (GraphOutput& output : graph.outputs)
    {
        bool ok = r.U32(output.uid) && r.U32(output.log2Width) && r.U32(output.log2Height) && r.U32(output.generator);
        for (ProcKitParam& param : output.params)
            ok = ok && r.Param(param);
        if (!ok || output.log2Width > kProcKitMaxLog2Size || output.log2Height > kProcKitMaxLog2Size ||
            output.generator >= kGeneratorCount)
            return false;
    }
    return true;
}

// Must run after ReadOutputs, since each channel's source is looked up among the outputs already
// read.
bool ReadLinkedOutputs(GraphReader& r, Graph& graph)
{
    uint32_t count = 0;
    if (!r.Count(count, 80))
        return false;
    graph.linked.resize(count);
    for (LinkedOutput& linked : graph.linked)
    {
        bool ok = r.U32(linked.uid) && r.U32(reinterpret_cast<uint32_t&>(linked.pixelFormat)) &&
                  r.U32(reinterpret_cast<uint32_t&>(linked.mipLevels));
        for (ProcKitChannelEntry& entry : linked.layout.entries)
            ok = ok && r.U32(entry.sourceUID) && r.U32(reinterpret_cast<uint32_t&>(entry.channel)) &&
                 r.F32(entry.levelLow) && r.F32(entry.levelHigh);
        ok = ok && r.U32(reinterpret_cast<uint32_t&>(linked.layout.levelsFlag));
        // The fields are signed, so a stored word of 0x80000000 or more arrives negative and is
        // turned down here.
        if (!ok || !IsKitPixelFormat(linked.pixelFormat) || linked.mipLevels < 0)
            return false;
        for (const ProcKitChannelEntry& entry : linked.layout.entries)
            if (entry.channel < 0 || entry.channel > 3 || graph.FindOutput(entry.sourceUID) == nullptr)
                return false;
    }
    return true;
}

// UIDs are unique and non-zero across the graph, and parameters name its inputs.
bool GraphIsConsistent(const Graph& graph)
{
    std::set<uint32_t> uids;
    // One set serves all three lists, so an input and an output cannot share a UID either.
    // insert().second is false for a value already present.
    auto fresh = [&](uint32_t uid) { return uid != 0 && uids.insert(uid).second; };
    for (const GraphInput& input : graph.inputs)
        if (!fresh(input.uid))
            return false;
    for (const GraphOutput& output : graph.outputs)
    {
        if (!fresh(output.uid))
            return false;
        for (const ProcKitParam& param : output.params)
            if (param.inputUID != 0 && graph.FindInput(param.inputUID) == nullptr)
                return false;
    }
    for (const LinkedOutput& linked : graph.linked)
        if (!fresh(linked.uid))
            return false;
    return true;
}
} // namespace

bool IsKitPixelFormat(int32_t pixelFormat)
{
    return pixelFormat == kProcKitPixelFormatRGBA8 || pixelFormat == kProcKitPixelFormatPVRTC4;
}

// Linear search. The pointer refers into the vector, so adding or removing inputs can invalidate
// it; the same holds for FindOutput and outputs.
const GraphInput* Graph::FindInput(uint32_t uid) const
{
    for (const GraphInput& input : inputs)
        if (input.uid == uid)
            return &input;
    return nullptr;
}

const GraphOutput* Graph::FindOutput(uint32_t uid) const
{
    for (const GraphOutput& output : outputs)
        if (output.uid == uid)
            return &output;
    return nullptr;
}

// Covers the same three lists that must not repeat a UID, so a false result for a non-zero uid
// means it can be given to a new entry.
bool Graph::UsesUID(uint32_t uid) const
{
    if (FindInput(uid) != nullptr || FindOutput(uid) != nullptr)
        return true;
    for (const LinkedOutput& output : linked)
        if (output.uid == uid)
            return true;
    return false;
}

// Appends to out without clearing it. Input constants and linked outputs are left out, so they
// come back from ReadAssembly at their defaults.
void WriteAssembly(const Graph& graph, std::vector<uint8_t>& out)
{
    GraphWriter w(out);
    w.Bytes(kAssemblyMagic, 4);
    WriteInputs(w, graph, false);
    WriteOutputs(w, graph);
}

void WriteLinked(const Graph& graph, std::vector<uint8_t>& out)
{
    // out may already hold data, so the size and its position are counted from here and not from
    // the vector's beginning.
    const size_t start = out.size();
    GraphWriter w(out);
    w.Bytes(kLinkedMagic, 4);
    // Holds the place of the byte count, which is known once everything after it is written.
    w.U32(0);
    WriteInputs(w, graph, true);
    WriteOutputs(w, graph);
    w.U32(uint32_t(graph.linked.size()));
    for (const LinkedOutput& linked : graph.linked)
    {
        w.U32(linked.uid);
        w.U32(uint32_t(linked.pixelFormat));
        w.U32(uint32_t(linked.mipLevels));
        for (const ProcKitChannelEntry& entry : linked.layout.entries)
        {
            w.U32(entry.sourceUID);
            w.U32(uint32_t(entry.channel));
            w.F32(entry.levelLow);
            w.F32(entry.levelHigh);
        }
        w.U32(uint32_t(linked.layout.levelsFlag));
    }
    const uint32_t size = uint32_t(out.size() - start);
    // Patches the count in after the 4-byte magic, lowest byte first as U32 does: 300 (0x12C)
    // becomes 2C 01 00 00. The count includes the magic and itself.
    for (int i = 0; i < 4; ++i)
        out[start + 4 + size_t(i)] = uint8_t(size >> (8 * i));
}

bool ReadAssembly(const uint8_t* data, uint32_t byteCount, Graph& graph)
{
    // Cleared first, and again after a failed parse, so a false return leaves an empty graph and
    // never a partly filled one.
    graph = Graph();
    if (data == nullptr)
        return false;
    GraphReader r(data, byteCount);
    char magic[4] = {};
    if (!r.Bytes(magic, 4) || std::memcmp(magic, kAssemblyMagic, 4) != 0)
        return false;
    if (!ReadInputs(r, graph, false) || !ReadOutputs(r, graph) || !r.AtEnd() || !GraphIsConsistent(graph))
    {
        graph = Graph();
        return false;
    }
    return true;
}

bool ReadLinked(const uint8_t* data, uint32_t byteCount, Graph& graph)
{
    graph = Graph();
    if (data == nullptr)
        return false;
    // With byteCount 0 the length is still unknown, so just the 8 header bytes are read; the
    // caller must guarantee those, and then as many bytes as the header states. A non-zero
    // byteCount must equal the stated size exactly.
    GraphReader header(data, byteCount == 0 ? 8 : byteCount);
    char magic[4] = {};
    uint32_t size = 0;
    if (!header.Bytes(magic, 4) || std::memcmp(magic, kLinkedMagic, 4) != 0 || !header.U32(size) || size < 8 ||
        (byteCount != 0 && size != byteCount))
        return false;
    // A second reader covers the body, bounded by the stated size. The size < 8 test above keeps
    // this subtraction from wrapping.
    GraphReader r(data + 8, size - 8);
    if (!ReadInputs(r, graph, true) || !ReadOutputs(r, graph) || !ReadLinkedOutputs(r, graph) || !r.AtEnd() ||
        !GraphIsConsistent(graph))
    {
        graph = Graph();
        return false;
    }
    return true;
}
} // namespace prockit
