/*
 * Packs a GPU program's value parameters into a byte block from a property sheet, remembering
 * where each value was found so that repeated writes become plain copies. A write first tests the
 * plan used last; if its three stamps (program layout, sheet, global sheet) do not match, the
 * other plans are searched by layout, and a missing or stale one is built. A plan of vectors alone
 * is then copied in one loop, while any float, matrix or device value sends it through a switch
 * per parameter. The caller must provide a block large enough, since no write here checks the room
 * left.
 */
#include "Runtime/Shaders/SheetValueCache.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Shaders/PropertySheet.h"

namespace Tintora
{
namespace
{
bool IsSingleValue(const GpuProgramValueParam& param)
{
    // An array size of 0 or 1 both mean one value. Anything with more rows or elements takes the
    // matrix path.
    return param.rows == 1 && param.arraySize <= 1;
}

void WriteFloatValue(const float* value, uint8_t* out)
{
    // A float fills a whole vector slot with zeros after it: 2.5 is stored as 2.5, 0, 0, 0.
    const float padded[4] = {*value, 0, 0, 0};
    std::memcpy(out, padded, sizeof padded);
}

// A built-in handle (not -1, either top bit set) reads the device, whose values are not this sheet's.
bool IsDeviceValue(int name)
{
    // -1 has both top bits set too, so it must be excluded by itself. 0x40000005 counts as a
    // device value, 5 does not.
    return name != -1 && (uint32_t(name) & 0xC0000000u) != 0;
}
} // namespace

uint8_t* WriteSheetValueParam(const PropertySheet& sheet, const GpuProgramValueParam& param, uint8_t* out)
{
    if (IsSingleValue(param))
    {
        if (param.cols == 1)
            WriteFloatValue(sheet.GetFloatValueProp(param.name, nullptr), out);
        else
            std::memcpy(out, sheet.GetVectorValueProp(param.name, nullptr), GpuProgramUniforms::kVectorBytes);
        return out + GpuProgramUniforms::kVectorBytes;
    }
    // Cut to the one 4x4 matrix the block reserves per parameter.
    constexpr int kReservedFloats = 16;
    // Stored as a 4-byte float count followed by just that many floats, so the end moves with the
    // data: 16 floats take 68 bytes, 4 take 20.
    int written = 0;
    const float* values = sheet.GetMatrixValueProp(param.name, kReservedFloats, &written, nullptr);
    written = std::clamp(written, 0, kReservedFloats);
    const int32_t stored = written;
    std::memcpy(out, &stored, 4);
    std::memcpy(out + 4, values, size_t(written) * sizeof(float));
    return out + 4 + size_t(written) * sizeof(float);
}

uint8_t* SheetValueCache::Write(const GpuProgramUniforms& uniforms, const PropertySheet& sheet, uint8_t* out)
{
    // Passes are mostly applied with the plan of the last one: that check stays on this path.
    const PropertySheet* global = GetGlobalProperties();
    // Zero stands for having no global sheet. Build stores the same value, or the plan would look
    // stale at every write.
    const uint64_t globalStamp = global != nullptr ? global->GetEntryStamp() : 0;
    const Plan* plan = &m_Plans[m_LastPlan];
    if (plan->layout != uniforms.GetLayoutStamp() || plan->sheet != sheet.GetEntryStamp() ||
        plan->global != globalStamp) [[unlikely]]
        plan = &FindPlan(uniforms, sheet, globalStamp);
    if (!plan->onlyVectors)
        return WriteMixed(*plan, sheet, out);
    // Four at a time: the loop's own steps cost as much as a copy.
    constexpr size_t kBytes = GpuProgramUniforms::kVectorBytes;
    // With ten vectors the first loop copies eight and the second the last two.
    const void* const* value = plan->values.data();
    const void* const* end = value + plan->values.size();
    for (; end - value >= 4; value += 4, out += 4 * kBytes)
    {
        std::memcpy(out, value[0], kBytes);
        std::memcpy(out + kBytes, value[1], kBytes);
        std::memcpy(out + 2 * kBytes, value[2], kBytes);
        std::memcpy(out + 3 * kBytes, value[3], kBytes);
    }
    for (; value != end; ++value, out += kBytes)
        std::memcpy(out, *value, kBytes);
    return out;
}

uint8_t* SheetValueCache::WriteMixed(const Plan& plan, const PropertySheet& sheet, uint8_t* out)
{
    // Values and kinds share the index i, but lookUps holds just the looked-up parameters, so it
    // needs a cursor of its own.
    const GpuProgramValueParam* lookUp = plan.lookUps.data();
    for (size_t i = 0; i < plan.kinds.size(); ++i)
    {
        switch (plan.kinds[i])
        {
        case kVector:
            std::memcpy(out, plan.values[i], GpuProgramUniforms::kVectorBytes);
            out += GpuProgramUniforms::kVectorBytes;
            break;
        case kFloat:
            WriteFloatValue(static_cast<const float*>(plan.values[i]), out);
            out += GpuProgramUniforms::kVectorBytes;
            break;
        case kLookUp:
            out = WriteSheetValueParam(sheet, *lookUp++, out);
            break;
        }
    }
    return out;
}

__attribute__((noinline)) const SheetValueCache::Plan&
SheetValueCache::FindPlan(const GpuProgramUniforms& uniforms, const PropertySheet& sheet, uint64_t globalStamp)
{
    const uint64_t layout = uniforms.GetLayoutStamp();
    Plan* found = nullptr;
    // A layout has at most one plan, because a stale one is rebuilt in its own place below.
    for (int i = 0; i < kPlans && found == nullptr; ++i)
        if (m_Plans[i].layout == layout)
        {
            found = &m_Plans[i];
            m_LastPlan = i;
        }
    if (found == nullptr)
    {
        // Places are reused in the order they were filled, whatever was used last: with four
        // plans, a fifth layout replaces the first.
        m_LastPlan = m_NextPlan;
        m_NextPlan = (m_NextPlan + 1) % kPlans;
        found = &m_Plans[m_LastPlan];
        Build(*found, uniforms, sheet);
    }
    else if (found->sheet != sheet.GetEntryStamp() || found->global != globalStamp)
        Build(*found, uniforms, sheet);
    return *found;
}

void SheetValueCache::Build(Plan& plan, const GpuProgramUniforms& uniforms, const PropertySheet& sheet)
{
    const PropertySheet* global = GetGlobalProperties();
    plan.layout = uniforms.GetLayoutStamp();
    plan.sheet = sheet.GetEntryStamp();
    plan.global = global != nullptr ? global->GetEntryStamp() : 0;
    plan.onlyVectors = true;
    plan.values.clear();
    plan.kinds.clear();
    plan.lookUps.clear();
    const auto add = [&](const std::vector<GpuProgramValueParam>& params) {
        for (const GpuProgramValueParam& param : params)
        {
            Kind kind = kVector;
            const void* value = nullptr;
            if (!IsSingleValue(param) || IsDeviceValue(param.name))
            {
                kind = kLookUp;
                plan.lookUps.push_back(param);
            }
            else if (param.cols == 1)
            {
                kind = kFloat;
                value = sheet.GetFloatValueProp(param.name, nullptr);
            }
            else
                value = sheet.GetVectorValueProp(param.name, nullptr);
            plan.onlyVectors = plan.onlyVectors && kind == kVector;
            // A looked-up parameter stores a null here, which keeps values and kinds the same
            // length.
            plan.values.push_back(value);
            plan.kinds.push_back(kind);
        }
    };
    // This order is the order of the block, so it decides which offset each value lands on.
    add(uniforms.GetValueParams());
    for (const GpuProgramConstantBuffer& buffer : uniforms.GetConstantBuffers())
        add(buffer.valueParams);
}
} // namespace Tintora
