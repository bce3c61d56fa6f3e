/*
 * Brings a block of recorded bytes up to date with the values its properties and texture bindings
 * have now. The Current functions find one value each, from the patch's own source or from a
 * property sheet. ApplyValues puts those values straight into a block, while WriteValues sends
 * them through a command stream for ReadValues to place into a block on the other side. The stream
 * carries no names, offsets or counts, so writer and reader must walk equal patch lists in the
 * same order with the same sizes and alignment. Sources are read at the time of the call, so the
 * pointers in the patches must still be valid then.
 */
#include "Runtime/GfxThreaded/DisplayListPatches.h"

#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Threads/CommandStreamBuffer.h"

namespace
{
// Fetched anew for each use and may be null, which the callers check before they look up a name.
const Tintora::PropertySheet* PatchGlobalSheet()
{
    return Tintora::GetGlobalProperties();
}

// The two parts of a binding as they lie in a block: texture part at bytes 0 to 15, matrix at
// bytes 16 to 79.
constexpr uint32_t kTexturePartSize = 16;
constexpr uint32_t kTextureMatrixSize = 64;

// Bytes a binding takes in the stream: flags 1 gives 16, flags 2 gives 64, flags 3 gives 80 and
// flags 0 gives 0. The writer and the reader both size their item with this, which keeps them in
// step.
uint32_t TexturePatchSize(const TexEnvPatch& patch)
{
    return ((patch.flags & 1) ? kTexturePartSize : 0) + ((patch.flags & 2) ? kTextureMatrixSize : 0);
}

// The parts the flags name, in order, from a whole binding.
void CopyTexturePatchParts(const TexEnvPatch& patch, const uint8_t* binding, uint8_t* out)
{
    if (patch.flags & 1)
    {
        std::memcpy(out, binding, kTexturePartSize);
        out += kTexturePartSize;
    }
    // With flag 2 alone, out has not moved, so the matrix lands at the start of the item and no
    // gap is left for the absent texture part.
    if (patch.flags & 2)
        std::memcpy(out, binding + kTexturePartSize, kTextureMatrixSize);
}
} // namespace

void CurrentTexEnvPatchValue(const TexEnvPatch& patch, uint8_t out[80])
{
    // The copies below and in the callers address the record as raw bytes, so a change to its size
    // has to stop the build here.
    static_assert(sizeof(TexEnvBindingRecord) == kTexturePartSize + kTextureMatrixSize);
    TexEnvBindingRecord binding;
    const Tintora::PropertySheet* global = PatchGlobalSheet();
    const auto* sheet = patch.sheet != nullptr ? static_cast<const Tintora::PropertySheet*>(patch.sheet) : global;
    auto* env = static_cast<Tintora::TexEnv*>(const_cast<void*>(patch.texEnv));
    // The sheet is searched only when recording found no environment; a recorded one is used even
    // if the name has since been given another.
    if (env == nullptr && sheet != nullptr)
        env = sheet->GetTexEnv(patch.textureName, patch.dimension, nullptr);
    if (env != nullptr)
        env->FillBindingInfo(patch.slot, patch.matrixName, sheet, binding);
    std::memcpy(out, &binding, sizeof binding);
}

float CurrentFloatPatchValue(const PropertyPatch& patch)
{
    // Reads through the pointer now, not at recording, so a change made to the pointee in between
    // is picked up.
    if (patch.value != nullptr)
        return *static_cast<const float*>(patch.value);
    const Tintora::PropertySheet* sheet = PatchGlobalSheet();
    return sheet != nullptr ? *sheet->GetFloatValueProp(patch.name, nullptr) : 0.0f;
}

void CurrentVectorPatchValue(const PropertyPatch& patch, float out[4])
{
    if (patch.value != nullptr)
    {
        // Copied as bytes, so the source needs no particular vector type or alignment, only 16
        // readable bytes.
        std::memcpy(out, patch.value, 16);
        return;
    }
    const Tintora::PropertySheet* sheet = PatchGlobalSheet();
    const Vector4f value = sheet != nullptr ? *sheet->GetVectorValueProp(patch.name, nullptr) : Vector4f(0, 0, 0, 0);
    out[0] = value.x;
    out[1] = value.y;
    out[2] = value.z;
    out[3] = value.w;
}

void CurrentMatrixPatchValue(const PropertyPatch& patch, float out[16])
{
    if (patch.value != nullptr)
    {
        std::memcpy(out, patch.value, 64);
        return;
    }
    int count = 0;
    const Tintora::PropertySheet* sheet = PatchGlobalSheet();
    const float* values = sheet != nullptr ? sheet->GetMatrixValueProp(patch.name, 16, &count, nullptr) : nullptr;
    // Here count is the number of floats the sheet reports. An array of 32 floats supplies its
    // first 16; a missing sheet or a null result gives the identity, just as a short array does.
    if (values != nullptr && count >= 16)
        std::memcpy(out, values, 64);
    else
        std::memcpy(out, Matrix4x4f::identity.GetPtr(), 64);
}

int32_t CurrentBufferPatchValue(const PropertyPatch& patch)
{
    if (patch.value != nullptr)
        return *static_cast<const int32_t*>(patch.value);
    const Tintora::PropertySheet* sheet = PatchGlobalSheet();
    const int32_t* value = sheet != nullptr ? sheet->GetBufferValueProp(patch.name, nullptr) : nullptr;
    // Handle 0 stands for a missing sheet as well as for a name the sheet does not hold.
    return value != nullptr ? *value : 0;
}

void DisplayListPatches::Clear()
{
    floats.clear();
    vectors.clear();
    matrices.clear();
    buffers.clear();
    textures.clear();
}

void DisplayListPatches::WriteValues(CommandStreamBuffer& stream) const
{
    for (const PropertyPatch& patch : floats)
        stream.WriteValueType(CurrentFloatPatchValue(patch), 4);
    // The value is built directly in the reserved stream memory, which saves a copy; the callee
    // fills all 16 bytes.
    for (const PropertyPatch& patch : vectors)
        CurrentVectorPatchValue(patch, static_cast<float*>(stream.GetWriteDataPointer(16, 4)));
    for (const PropertyPatch& patch : matrices)
        CurrentMatrixPatchValue(patch, static_cast<float*>(stream.GetWriteDataPointer(64, 4)));
    // A patch without flags reserves nothing, and ReadValues skips it by the same test.
    for (const TexEnvPatch& patch : textures)
        if (const uint32_t size = TexturePatchSize(patch))
        {
            // The full binding is always made in a local buffer first, because the stream item may
            // hold just one of its parts.
            uint8_t binding[80];
            CurrentTexEnvPatchValue(patch, binding);
            CopyTexturePatchParts(patch, binding, static_cast<uint8_t*>(stream.GetWriteDataPointer(size, 4)));
        }
    for (const PropertyPatch& patch : buffers)
        stream.WriteValueType(CurrentBufferPatchValue(patch), 4);
}

// Gives the block the same contents as a write followed by a read, without a stream between them.
void DisplayListPatches::ApplyValues(uint8_t* block) const
{
    for (const PropertyPatch& patch : floats)
    {
        const float value = CurrentFloatPatchValue(patch);
        // Offsets are byte positions in a raw block, so memcpy is used rather than a typed store
        // that would need alignment.
        std::memcpy(block + patch.offset, &value, 4);
    }
    for (const PropertyPatch& patch : vectors)
    {
        float value[4];
        CurrentVectorPatchValue(patch, value);
        std::memcpy(block + patch.offset, value, 16);
    }
    for (const PropertyPatch& patch : matrices)
    {
        float value[16];
        CurrentMatrixPatchValue(patch, value);
        std::memcpy(block + patch.offset, value, 64);
    }
    for (const TexEnvPatch& patch : textures)
    {
        uint8_t binding[80];
        CurrentTexEnvPatchValue(patch, binding);
        if (patch.flags & 1)
            std::memcpy(block + patch.offset, binding, kTexturePartSize);
        // In the block the matrix keeps its fixed place even when flag 1 is clear: for offset 32
        // it fills bytes 48 to 111. A part whose flag is clear keeps its recorded bytes.
        if (patch.flags & 2)
            std::memcpy(block + patch.offset + kTexturePartSize, binding + kTexturePartSize, kTextureMatrixSize);
    }
    for (const PropertyPatch& patch : buffers)
    {
        const int32_t value = CurrentBufferPatchValue(patch);
        std::memcpy(block + patch.offset, &value, 4);
    }
}

void DisplayListPatches::ReadValues(uint8_t* block, CommandStreamBuffer& stream) const
{
    for (const PropertyPatch& patch : floats)
        std::memcpy(block + patch.offset, stream.GetReadDataPointer(4, 4), 4);
    for (const PropertyPatch& patch : vectors)
        std::memcpy(block + patch.offset, stream.GetReadDataPointer(16, 4), 16);
    for (const PropertyPatch& patch : matrices)
        std::memcpy(block + patch.offset, stream.GetReadDataPointer(64, 4), 64);
    // A binding's parts are one item, as WriteValues reserved them: the ring wraps items whole, so two reads
    // would fall apart from the writer's where the item meets the ring's end.
    for (const TexEnvPatch& patch : textures)
        if (const uint32_t size = TexturePatchSize(patch))
        {
            const auto* parts = static_cast<const uint8_t*>(stream.GetReadDataPointer(size, 4));
            if (parts == nullptr)
                continue;
            // The item is packed but the block is not. With flags 2 and offset 32, the 64 bytes
            // come from the start of the item and go to byte 48 of the block.
            if (patch.flags & 1)
            {
                std::memcpy(block + patch.offset, parts, kTexturePartSize);
                parts += kTexturePartSize;
            }
            if (patch.flags & 2)
                std::memcpy(block + patch.offset + kTexturePartSize, parts, kTextureMatrixSize);
        }
    for (const PropertyPatch& patch : buffers)
        std::memcpy(block + patch.offset, stream.GetReadDataPointer(4, 4), 4);
}
