#pragma once

#include <cstdint>
#include <vector>

class ProceduralMaterial;
class ProceduralTexture;
struct ProcKitInput;
struct ProcKitLinkerHandle;
struct ProcKitChannelLayout;

// Links the materials with one linker and gives each that succeeds one shared linked-substance record; the
// others are marked broken. Callers hold the procedural-input mutex.
void PackProcedurals(std::vector<ProceduralMaterial*>& materials);
// Sets each texture's output format and channel layout in the linker; 0 or the kit's error.
int ShuffleOutputs(ProcKitLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                   std::vector<ProcKitInput>& inputs);
// The linker's report of a renamed UID (kind 0 output, 1 input), applied to the material being linked.
void ProcKitLinkerUIDCollision(ProcKitLinkerHandle* linker, uint32_t kind, uint32_t previousUID, uint32_t newUID);
// The kit's pixel format code for a texture format.
int KitPixelFormatForTextureFormat(int textureFormat);
// The layout the kit is given for one texture (entries in the texture format's byte order).
void BuildOutputChannelLayout(const ProceduralTexture& texture, ProcKitChannelLayout& layout);
