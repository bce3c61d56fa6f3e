/*
 * Links small procedural texture graphs into one binary, then evaluates such a binary texel by
 * texel into mip-mapped RGBA8 or PVRTC pixels. On the linker side assemblies are pushed first;
 * output formats, input constants and a selection then refer to their UIDs, and linking serialises
 * a filtered copy of the merged graph. A handle reads the binary back into a graph of its own and
 * pairs each open input with a current value. Computing runs each linked output through
 * KitEvaluator into one pixel buffer that the outputs share, handing over each result before the
 * next one overwrites it.
 */
#include "Platform/ProceduralTextures/ProcKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "Platform/ProceduralTextures/ProcKitGraph.h"
#include "Platform/ProceduralTextures/PVRTCCompressor.h"

using prockit::Graph;
using prockit::GraphInput;
using prockit::GraphOutput;
using prockit::LinkedOutput;

// Handles keep no reference to it: the engine may release it before the last material lets go of its handle.
struct ProcKitEngineContext
{
};

// Linker handles keep a plain pointer to this and read it when a push finds a collision, so it has
// to outlive their last push.
struct ProcKitLinkerContext
{
    // Null means that collisions are renamed without a report.
    ProcKitUIDCollisionCallback collision = nullptr;
};

// Collects the merged graph and the selection between calls; linking reads both and changes
// neither, so one linker can link several times.
struct ProcKitLinkerHandle
{
    ProcKitLinkerContext* context = nullptr;
    Graph graph;
    // UIDs of source outputs, not the UIDs that ProcKitLinkerHandleSetOutputFormat answers. Being
    // a set, it takes a repeated selection without effect.
    std::set<uint32_t> selected;
    // Set by the first start of a selection and not reset later; selecting single outputs is
    // refused until then.
    bool selecting = false;
    // Backs the pointer that ProcKitLinkerHandleLink answers, so the next successful link replaces
    // what an earlier pointer showed.
    std::vector<uint8_t> linkedData;
};

// Must stay at one address with an unchanged graph once initialised, because its input list points
// into the graph's own vector.
struct ProcKitHandle
{
    Graph graph;
    // The inputs that are not constants, in graph order, with their current values.
    std::vector<const GraphInput*> inputs;
    // Runs parallel to the list of inputs: the same index names an input and its value, and is
    // also the index callers pass in.
    std::vector<std::array<float, 4>> values;
    // Reused by every output of a compute, which is why an image's pixels last only until its
    // callback returns.
    std::vector<uint8_t> pixels;
};

namespace
{
// Picks a UID that neither graph uses, normally one past the largest of both. Inputs, outputs and
// linked outputs share one numbering, so all three are scanned: with 3 and 9 in one graph and 12
// in the other the answer is 13.
uint32_t FreshUID(const Graph& graph, const Graph& incoming)
{
    uint32_t largest = 0;
    for (const Graph* g : {&graph, &incoming})
    {
        for (const GraphInput& input : g->inputs)
            largest = std::max(largest, input.uid);
        for (const GraphOutput& output : g->outputs)
            largest = std::max(largest, output.uid);
        for (const LinkedOutput& linked : g->linked)
            largest = std::max(largest, linked.uid);
    }
    if (largest != UINT32_MAX)
        return largest + 1;
    // The largest UID is taken, so the next would wrap to 0, which names nothing: the smallest free one.
    uint32_t uid = 1;
    // Ends because the graphs hold far fewer UIDs than there are 32-bit numbers.
    while (graph.UsesUID(uid) || incoming.UsesUID(uid))
        ++uid;
    return uid;
}

// Maps a lattice point and seed to a repeatable value from 0 to 1, both included. The arithmetic
// is unsigned so that negative coordinates and overflowing products wrap in a defined way.
float HashLattice(int32_t x, int32_t y, int32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // 24 bits are kept because a float holds every integer of that size exactly, so the division
    // never exceeds 1.
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Blends the hashes of the four lattice points around the position, first along x, then along y.
// The result stays within the range of those four values.
float ValueNoise(float x, float y, int32_t seed)
{
    // Rounding down rather than towards zero keeps the fractions from 0 to 1 for negative
    // positions too: -0.25 lies in cell -1 at fraction 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = int32_t(fx), iy = int32_t(fy);
    const float tx = x - fx, ty = y - fy;
    // The smoothing curve is flat at both ends, so no creases show along cell borders. A fraction
    // of 0.25 becomes 0.0625 * 2.5 = 0.15625.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float top = HashLattice(ix, iy, seed) + (HashLattice(ix + 1, iy, seed) - HashLattice(ix, iy, seed)) * sx;
    const float bottom =
        HashLattice(ix, iy + 1, seed) + (HashLattice(ix + 1, iy + 1, seed) - HashLattice(ix, iy + 1, seed)) * sx;
    return top + (bottom - top) * sy;
}

// Reads a handle's graph and current values without changing them. It holds only a reference, so
// the handle must outlive it.
class KitEvaluator
{
public:
    explicit KitEvaluator(const ProcKitHandle& handle) : m_Handle(handle) {}

    // Resolves a parameter in order: its own constant when it names no input or an unknown one,
    // the fixed integers of a constant input converted to float, otherwise the current value held
    // by the handle.
    std::array<float, 4> Param(const ProcKitParam& param) const
    {
        std::array<float, 4> v = {param.constant[0], param.constant[1], param.constant[2], param.constant[3]};
        if (param.inputUID == 0)
            return v;
        const GraphInput* input = m_Handle.graph.FindInput(param.inputUID);
        if (input == nullptr)
            return v;
        if (input->constant)
            return {float(input->constantValue[0]), float(input->constantValue[1]), float(input->constantValue[2]),
                    float(input->constantValue[3])};
        // Matching by address works because the list was filled with pointers into this same
        // graph.
        for (size_t i = 0; i < m_Handle.inputs.size(); ++i)
            if (m_Handle.inputs[i] == input)
                return m_Handle.values[i];
        return v;
    }

    // Evaluates one generator at a position where 0 to 1 spans the texture. Parameters are
    // resolved anew for each call, and numbers that end up as integers are clamped first to keep
    // the conversions in range.
    std::array<float, 4> Sample(const GraphOutput& output, float u, float v) const
    {
        switch (output.generator)
        {
        case 1:
        {
            // The count is made whole before clamping, so 0.5 becomes 0 and then 1, and the
            // checker always has at least one cell.
            const float cells = std::clamp(std::floor(Param(output.params[2])[0]), 1.0f, 4096.0f);
            const int cx = int(std::floor(u * cells)), cy = int(std::floor(v * cells));
            // Odd sums take the second colour: with 2 cells, position (0.75, 0.25) falls in cell
            // (1, 0) and reads parameter 1.
            return ((cx + cy) & 1) != 0 ? Param(output.params[1]) : Param(output.params[0]);
        }
        case 2:
        {
            const int32_t seed = int32_t(std::clamp(Param(output.params[0])[0], -1.0e9f, 1.0e9f));
            const float cells = std::clamp(Param(output.params[1])[0], 1.0f, 4096.0f);
            // Taking the remainder bounds the lattice coordinate and keeps float precision for its
            // fraction. An offset of 4097 therefore reads like an offset of 1.
            const float offset = std::fmod(Param(output.params[2])[0], 4096.0f);
            const float g = ValueNoise(u * cells + offset, v * cells, seed);
            return {g, g, g, 1.0f};
        }
        case 3:
        {
            const std::array<float, 4> noise = Param(output.params[2]);
            const int32_t seed = int32_t(std::clamp(noise[0], -1.0e9f, 1.0e9f));
            const float cells = std::clamp(noise[1], 1.0f, 4096.0f);
            const float g = ValueNoise(u * cells, v * cells, seed);
            std::array<float, 4> a = Param(output.params[0]);
            const std::array<float, 4> b = Param(output.params[1]);
            // Alpha is mixed like the colours: noise 0 gives the first colour, noise 1 the second.
            for (size_t c = 0; c < 4; ++c)
                a[c] += (b[c] - a[c]) * g;
            return a;
        }
        default:
            // Generator 0 and any number without a case above give a uniform colour.
            return Param(output.params[0]);
        }
    }

    // "$outputsize" (log2 width, log2 height) overrides the size of the source.
    void Size(const GraphOutput& source, uint32_t& log2Width, uint32_t& log2Height) const
    {
        log2Width = source.log2Width;
        log2Height = source.log2Height;
        // The loop runs to the end, so when merged assemblies bring several inputs of this name,
        // the last in graph order decides.
        for (const GraphInput& input : m_Handle.graph.inputs)
            if (input.name == "$outputsize")
            {
                ProcKitParam param = {input.uid, {}};
                const std::array<float, 4> v = Param(param);
                // Clamping comes before the conversion because a negative float does not convert
                // to unsigned in a defined way. Fractions are dropped: 9.7 gives 9, a side of 512.
                log2Width = uint32_t(std::clamp(v[0], 0.0f, float(kProcKitMaxLog2Size)));
                log2Height = uint32_t(std::clamp(v[1], 0.0f, float(kProcKitMaxLog2Size)));
            }
    }

private:
    const ProcKitHandle& m_Handle;
};

// Clamps, then rounds to the nearest byte: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
uint8_t KitChannelByte(float v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Replaces the RGBA8 levels by their compressed forms; answers the new byte count.
size_t CompressLevels(std::vector<uint8_t>& pixels, int width, int height, int levels)
{
    size_t total = 0;
    for (int l = 0; l < levels; ++l)
        total += prockit::PVRTC4ImageSize(uint32_t(std::max(1, width >> l)), uint32_t(std::max(1, height >> l)));
    // A separate buffer is needed because small levels grow: a 1 by 1 level takes 4 bytes as RGBA8
    // and 32 compressed. A full 8 by 8 chain goes from 340 bytes to 4 * 32 = 128.
    std::vector<uint8_t> compressed(total);
    size_t from = 0, to = 0;
    for (int l = 0; l < levels; ++l)
    {
        const uint32_t w = uint32_t(std::max(1, width >> l)), h = uint32_t(std::max(1, height >> l));
        // The sides are powers of two here, since the caller derives them by shifting 1, and
        // halving keeps them so.
        prockit::CompressPVRTC4(&pixels[from], w, h, &compressed[to]);
        // The two offsets advance separately, by the raw size of the level and by its compressed
        // size.
        from += size_t(w) * size_t(h) * 4;
        to += prockit::PVRTC4ImageSize(w, h);
    }
    pixels.swap(compressed);
    return total;
}

// Level 0 from the layout, then each level the average of the 2x2 texels above it.
void ComputeLinked(const ProcKitHandle& handle, const LinkedOutput& linked, std::vector<uint8_t>& pixels,
                   ProcKitImage& image)
{
    const KitEvaluator evaluator(handle);
    uint32_t log2W = 0, log2H = 0;
    // The first entry's source alone sets the size; the other sources are sampled at the same
    // relative positions. Each sourceUID must name an output of the graph, as the result of
    // FindOutput is dereferenced directly.
    evaluator.Size(*handle.graph.FindOutput(linked.layout.entries[0].sourceUID), log2W, log2H);
    const int width = 1 << log2W, height = 1 << log2H;
    // The longer side sets the chain length: 256 by 64 has log2 sides 8 and 6, so 9 levels down to
    // 1 by 1.
    const int fullChain = int(std::max(log2W, log2H)) + 1;
    // 0 asks for the full chain, and larger requests are cut to it.
    const int levels = linked.mipLevels == 0 ? fullChain : std::min(linked.mipLevels, fullChain);
    size_t total = 0;
    for (int l = 0; l < levels; ++l)
        total += size_t(std::max(1, width >> l)) * size_t(std::max(1, height >> l)) * 4;
    pixels.assign(total, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Samples at texel centres, so a width of 4 gives 0.125, 0.375, 0.625 and 0.875, never
            // the edges 0 or 1.
            const float u = (float(x) + 0.5f) / float(width), v = (float(y) + 0.5f) / float(height);
            uint8_t* texel = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            for (int c = 0; c < 4; ++c)
            {
                const ProcKitChannelEntry& entry = linked.layout.entries[c];
                float value = evaluator.Sample(*handle.graph.FindOutput(entry.sourceUID), u, v)[size_t(entry.channel)];
                // Low may exceed high, which inverts the channel: low 1 and high 0 turn 0.25 into
                // 0.75. Results outside 0 to 1 are clamped when converted to a byte.
                if (linked.layout.levelsFlag == 1)
                    value = entry.levelLow + value * (entry.levelHigh - entry.levelLow);
                texel[c] = KitChannelByte(value);
            }
        }
    // Byte offsets of the level being read and the level being written within the one buffer.
    size_t above = 0, here = size_t(width) * size_t(height) * 4;
    for (int l = 1; l < levels; ++l)
    {
        const int pw = std::max(1, width >> (l - 1)), ph = std::max(1, height >> (l - 1));
        const int w = std::max(1, width >> l), h = std::max(1, height >> l);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                        {
                            // Once a side has shrunk to 1 there is no second row or column, so the
                            // clamp reads the same one twice and the divisor stays 4.
                            const int sx = std::min(pw - 1, x * 2 + dx), sy = std::min(ph - 1, y * 2 + dy);
                            sum += pixels[above + (size_t(sy) * size_t(pw) + size_t(sx)) * 4 + size_t(c)];
                        }
                    // Adding 2 rounds to nearest: a sum of 10 gives 3. The largest sum, 1020,
                    // still gives 255.
                    pixels[here + (size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(c)] = uint8_t((sum + 2) / 4);
                }
        above = here;
        here += size_t(w) * size_t(h) * 4;
    }
    // Compression comes last because the averaging above needs raw bytes.
    if (linked.pixelFormat == kProcKitPixelFormatPVRTC4)
        total = CompressLevels(pixels, width, height, levels);
    // Taken after compression, which swaps the buffer's storage; an earlier pointer would dangle.
    // Width and height stay in pixels for either format.
    image.pixels = pixels.data();
    image.byteCount = uint32_t(total);
    image.width = uint16_t(width);
    image.height = uint16_t(height);
    image.mipCount = uint8_t(levels);
    image.pixelFormat = linked.pixelFormat;
}
} // namespace

int ProcKitEngineContextInit(ProcKitEngineContext** context)
{
    if (context == nullptr)
        return kProcKitInvalidArgument;
    *context = new ProcKitEngineContext();
    return kProcKitOK;
}

void ProcKitEngineContextRelease(ProcKitEngineContext* context)
{
    delete context;
}

int ProcKitLinkerContextInit(ProcKitLinkerContext** context, uint32_t apiVersion, uint32_t platform)
{
    if (context == nullptr)
        return kProcKitInvalidArgument;
    *context = nullptr;
    // Both numbers must match exactly; on a mismatch the caller's pointer has already been set to
    // null.
    if (apiVersion != kProcKitLinkerAPIVersion || platform != kProcKitLinkerPlatform)
        return kProcKitVersionMismatch;
    *context = new ProcKitLinkerContext();
    return kProcKitOK;
}

int ProcKitLinkerContextSetCallback(ProcKitLinkerContext* context, int kind, ProcKitUIDCollisionCallback callback)
{
    if (context == nullptr || kind != kProcKitCallbackUIDCollision)
        return kProcKitInvalidArgument;
    // Replaces any earlier callback, and null turns the reports off.
    context->collision = callback;
    return kProcKitOK;
}

int ProcKitLinkerContextRelease(ProcKitLinkerContext* context)
{
    delete context;
    return kProcKitOK;
}

int ProcKitLinkerHandleInit(ProcKitLinkerHandle** linker, ProcKitLinkerContext* context)
{
    if (linker == nullptr || context == nullptr)
        return kProcKitInvalidArgument;
    *linker = new ProcKitLinkerHandle();
    (*linker)->context = context;
    return kProcKitOK;
}

int ProcKitLinkerHandleRelease(ProcKitLinkerHandle* linker)
{
    // Also frees the bytes answered by ProcKitLinkerHandleLink, so handles should be made, or the
    // bytes copied, before this.
    delete linker;
    return kProcKitOK;
}

int ProcKitLinkerHandlePushAssemblyMemory(ProcKitLinkerHandle* linker, const void* data, uint32_t byteCount)
{
    if (linker == nullptr)
        return kProcKitInvalidArgument;
    // Parsed into a graph of its own and merged only at the end, so damaged data leaves the linker
    // unchanged.
    Graph incoming;
    if (!prockit::ReadAssembly(static_cast<const uint8_t*>(data), byteCount, incoming))
        return kProcKitDamagedData;
    // Only inputs are recorded, because generator parameters refer to inputs and to nothing else.
    std::map<uint32_t, uint32_t> renamedInputs;
    // Renames in place, so the next FreshUID call already counts the UID just given. With 1 and 2
    // in the linker, an incoming input 2 and output 3 make the input 4; the output keeps 3 and its
    // parameters reading 2 now read 4.
    auto rename = [&](uint32_t& uid, uint32_t kind) {
        if (!linker->graph.UsesUID(uid))
            return;
        const uint32_t previous = uid;
        uid = FreshUID(linker->graph, incoming);
        if (kind == kProcKitCollisionInput)
            renamedInputs[previous] = uid;
        // The new UID is not in the linker's graph yet, so using it from inside the callback, for
        // instance to set a constant, answers kProcKitUnknownUID.
        if (linker->context->collision != nullptr)
            linker->context->collision(linker, kind, previous, uid);
    };
    // All inputs are renamed before any output is visited, since the parameters need the complete
    // map.
    for (GraphInput& input : incoming.inputs)
        rename(input.uid, kProcKitCollisionInput);
    for (GraphOutput& output : incoming.outputs)
    {
        rename(output.uid, kProcKitCollisionOutput);
        for (ProcKitParam& param : output.params)
            if (auto it = renamedInputs.find(param.inputUID); it != renamedInputs.end())
                param.inputUID = it->second;
    }
    linker->graph.inputs.insert(linker->graph.inputs.end(), incoming.inputs.begin(), incoming.inputs.end());
    linker->graph.outputs.insert(linker->graph.outputs.end(), incoming.outputs.begin(), incoming.outputs.end());
    return kProcKitOK;
}

// Checks the format and all four entries before adding anything, so a refusal leaves both the
// graph and newUID untouched. The source outputs must already have been pushed.
int ProcKitLinkerHandleSetOutputFormat(ProcKitLinkerHandle* linker, uint32_t* newUID, int pixelFormat,
                                       int mipLevels, int layoutKind, const ProcKitChannelLayout& layout)
{
    if (linker == nullptr || newUID == nullptr || layoutKind != kProcKitLayoutWithLevels || mipLevels < 0)
        return kProcKitInvalidArgument;
    if (!prockit::IsKitPixelFormat(pixelFormat))
        return kProcKitUnsupportedFormat;
    for (const ProcKitChannelEntry& entry : layout.entries)
    {
        // Infinite or NaN levels would pass through the level mapping into the byte conversion,
        // which needs a number.
        if (entry.channel < 0 || entry.channel > 3 || !std::isfinite(entry.levelLow) ||
            !std::isfinite(entry.levelHigh))
            return kProcKitInvalidArgument;
        if (linker->graph.FindOutput(entry.sourceUID) == nullptr)
            return kProcKitUnknownUID;
    }
    LinkedOutput linked;
    linked.uid = FreshUID(linker->graph, Graph());
    linked.pixelFormat = pixelFormat;
    linked.mipLevels = mipLevels;
    linked.layout = layout;
    linker->graph.linked.push_back(linked);
    *newUID = linked.uid;
    return kProcKitOK;
}

// Marks the input as constant in the linker's graph, where the next link picks it up; binaries
// linked earlier keep it open. A second call overwrites the values.
int ProcKitLinkerHandleSetInputConstant(ProcKitLinkerHandle* linker, uint32_t inputUID, const int32_t values[4])
{
    if (linker == nullptr || values == nullptr)
        return kProcKitInvalidArgument;
    for (GraphInput& input : linker->graph.inputs)
        if (input.uid == inputUID)
        {
            input.constant = true;
            std::copy(values, values + 4, input.constantValue);
            return kProcKitOK;
        }
    return kProcKitUnknownUID;
}

// A start with UID 0 must come before the first single selection, and each further start empties
// the set again.
int ProcKitLinkerHandleSelectOutputs(ProcKitLinkerHandle* linker, int mode, uint32_t uid)
{
    if (linker == nullptr)
        return kProcKitInvalidArgument;
    if (mode == kProcKitSelectStart && uid == 0)
    {
        linker->selected.clear();
        linker->selecting = true;
        return kProcKitOK;
    }
    if (mode != kProcKitSelectOne || !linker->selecting)
        return kProcKitInvalidArgument;
    if (linker->graph.FindOutput(uid) == nullptr)
        return kProcKitUnknownUID;
    linker->selected.insert(uid);
    return kProcKitOK;
}

// Serialises all inputs and source outputs but only the chosen reshaped outputs, in the order they
// were created rather than selected.
int ProcKitLinkerHandleLink(ProcKitLinkerHandle* linker, const void** data, uint32_t* byteCount)
{
    if (linker == nullptr || data == nullptr || byteCount == nullptr)
        return kProcKitInvalidArgument;
    Graph linked = linker->graph;
    linked.linked.clear();
    for (const LinkedOutput& output : linker->graph.linked)
        for (const ProcKitChannelEntry& entry : output.layout.entries)
            if (linker->selected.count(entry.sourceUID) != 0)
            {
                linked.linked.push_back(output);
                // One selected source is enough; stopping here keeps an output with several
                // selected channels from being added twice.
                break;
            }
    // Returns before the stored bytes are touched, so data from an earlier link stays usable.
    if (linked.linked.empty())
        return kProcKitNothingSelected;
    linker->linkedData.clear();
    prockit::WriteLinked(linked, linker->linkedData);
    *data = linker->linkedData.data();
    *byteCount = uint32_t(linker->linkedData.size());
    return kProcKitOK;
}

int ProcKitHandleInit(ProcKitHandle** handle, ProcKitEngineContext* context, const void* data, uint32_t byteCount,
                      void*)
{
    if (handle == nullptr || context == nullptr)
        return kProcKitInvalidArgument;
    *handle = nullptr;
    // Owned by a smart pointer until everything succeeds, so damaged data frees the half-made
    // handle and leaves the caller's pointer null.
    auto made = std::make_unique<ProcKitHandle>();
    if (!prockit::ReadLinked(static_cast<const uint8_t*>(data), byteCount, made->graph))
        return kProcKitDamagedData;
    // Constants are skipped, so indices count open inputs only: if the first of three inputs is
    // constant, index 0 is the second. The pointers stay valid because the graph no longer
    // changes.
    for (const GraphInput& input : made->graph.inputs)
        if (!input.constant)
        {
            made->inputs.push_back(&input);
            made->values.push_back({input.defaultValue[0], input.defaultValue[1], input.defaultValue[2],
                                    input.defaultValue[3]});
        }
    *handle = made.release();
    return kProcKitOK;
}

int ProcKitHandleRelease(ProcKitHandle* handle)
{
    if (handle == nullptr)
        return kProcKitInvalidArgument;
    delete handle;
    return kProcKitOK;
}

int ProcKitHandleGetInputDesc(ProcKitHandle* handle, uint32_t index, ProcKitInputDesc* desc)
{
    if (handle == nullptr || desc == nullptr)
        return kProcKitInvalidArgument;
    if (index >= handle->inputs.size())
        return kProcKitIndexOutOfRange;
    const GraphInput& input = *handle->inputs[index];
    desc->uid = input.uid;
    desc->componentCount = input.componentCount;
    // These are the defaults from the binary, even after ProcKitHandleSetInputValue has changed
    // the current values.
    std::copy(input.defaultValue, input.defaultValue + 4, desc->defaultValue);
    desc->name = input.name.c_str();
    return kProcKitOK;
}

int ProcKitHandleSetInputValue(ProcKitHandle* handle, uint32_t index, const float values[4])
{
    if (handle == nullptr || values == nullptr)
        return kProcKitInvalidArgument;
    if (index >= handle->inputs.size())
        return kProcKitIndexOutOfRange;
    // All four values must be finite, even for inputs with fewer components. A NaN would pass
    // through the clamps in the evaluator and reach float to integer conversions.
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(values[i]))
            return kProcKitInvalidArgument;
    std::copy(values, values + 4, handle->values[index].begin());
    return kProcKitOK;
}

// Works synchronously and recomputes every output each time, using the values set so far. The
// callback must not release the handle, as the loop goes on reading it.
int ProcKitHandleCompute(ProcKitHandle* handle, ProcKitOutputCallback callback, void* userData)
{
    if (handle == nullptr || callback == nullptr)
        return kProcKitInvalidArgument;
    for (const LinkedOutput& linked : handle->graph.linked)
    {
        ProcKitImage image = {};
        ComputeLinked(*handle, linked, handle->pixels, image);
        callback(userData, linked.uid, image);
    }
    return kProcKitOK;
}

// Equals the number of callbacks one compute makes; a null handle answers 0.
uint32_t ProcKitHandleGetOutputCount(ProcKitHandle* handle)
{
    return handle != nullptr ? uint32_t(handle->graph.linked.size()) : 0u;
}

// Meant to be called twice: once with a null buffer to learn the size, then with one that is large
// enough. A buffer that is too small is left untouched and the needed size is still answered.
uint32_t ProcKitWriteAssembly(const ProcKitAssemblyInput* inputs, uint32_t inputCount,
                              const ProcKitAssemblyOutput* outputs, uint32_t outputCount, uint8_t* out,
                              uint32_t outSize)
{
    Graph graph;
    for (uint32_t i = 0; i < inputCount; ++i)
    {
        GraphInput input;
        input.uid = inputs[i].uid;
        input.componentCount = inputs[i].componentCount;
        std::copy(inputs[i].defaultValue, inputs[i].defaultValue + 4, input.defaultValue);
        // A null name becomes an empty one, because a std::string cannot be assigned from a null
        // pointer.
        input.name = inputs[i].name != nullptr ? inputs[i].name : "";
        graph.inputs.push_back(input);
    }
    for (uint32_t i = 0; i < outputCount; ++i)
    {
        GraphOutput output;
        output.uid = outputs[i].uid;
        output.log2Width = outputs[i].log2Width;
        output.log2Height = outputs[i].log2Height;
        output.generator = outputs[i].generator;
        std::copy(outputs[i].params, outputs[i].params + 3, output.params);
        graph.outputs.push_back(output);
    }
    std::vector<uint8_t> bytes;
    prockit::WriteAssembly(graph, bytes);
    if (out != nullptr && outSize >= bytes.size())
        std::memcpy(out, bytes.data(), bytes.size());
    return uint32_t(bytes.size());
}
