#pragma once

#include <cstdint>
#include <vector>

class CommandStreamBuffer;

// Where a recorded value lies in a block of recorded bytes and where its current value comes from: the value
// pointer's content when set, else the global shader property sheet's value of the name.
struct PropertyPatch
{
    int32_t name = -1;
    const void* value = nullptr;
    uint32_t offset = 0;
};

// A recorded texture binding: its 16-byte texture part (flag 1) and the 64-byte matrix after it (flag 2), made
// again at each call by the texture environment found at recording (when none was, the one the sheet finds for
// the name then) for the binding's slot, with the matrix name in place of the environment's own when not -1.
struct TexEnvPatch
{
    int32_t textureName = -1;
    int32_t matrixName = -1;
    const void* texEnv = nullptr;
    int32_t dimension = 0;
    uint32_t offset = 0;
    uint8_t flags = 0;
    int32_t slot = 0;
    // The sheet the binding was recorded from (the global sheet when null).
    const void* sheet = nullptr;
};

// The patches of one block: floats (4 bytes), vectors (16), matrices (64), texture bindings, buffer handles (4),
// walked in that order whenever values are written, applied or read.
struct DisplayListPatches
{
    std::vector<PropertyPatch> floats;
    std::vector<PropertyPatch> vectors;
    std::vector<PropertyPatch> matrices;
    std::vector<PropertyPatch> buffers;
    std::vector<TexEnvPatch> textures;

    bool IsEmpty() const
    {
        return floats.empty() && vectors.empty() && matrices.empty() && buffers.empty() && textures.empty();
    }
    void Clear();
    // The current values, each an aligned block of its size, into the stream.
    void WriteValues(CommandStreamBuffer& stream) const;
    // The current values into the block at the patches' offsets.
    void ApplyValues(uint8_t* block) const;
    // Values a stream carries (as WriteValues wrote them) into the block.
    void ReadValues(uint8_t* block, CommandStreamBuffer& stream) const;
};

// The current value of a patch of each kind.
float CurrentFloatPatchValue(const PropertyPatch& patch);
void CurrentVectorPatchValue(const PropertyPatch& patch, float out[4]);
// A matrix property that holds fewer than 16 floats stands for the identity.
void CurrentMatrixPatchValue(const PropertyPatch& patch, float out[16]);
int32_t CurrentBufferPatchValue(const PropertyPatch& patch);
// The whole 80-byte binding; the patch writes the parts its flags name.
void CurrentTexEnvPatchValue(const TexEnvPatch& patch, uint8_t out[80]);
