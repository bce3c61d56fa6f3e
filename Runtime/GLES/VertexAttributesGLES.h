#pragma once

#include <cstdint>

struct VertexChannelMap;

// Where each of the six vertex channels is read from for one draw.
struct VertexChannelPointers
{
    const void* pointers[6] = {};
    int strides[6] = {};
    int components[6] = {};
    unsigned types[6] = {};
};

// Binds the channels to the fixed attribute slots the channel map asks for; channels in `missingChannels` are
// left unbound. Attribute arrays are enabled and disabled only when the set of used inputs changes.
void SetupVertexAttributes(const VertexChannelMap& channels, const VertexChannelPointers& source,
                           uint32_t missingChannels);
void DisableAllVertexAttribArrays();

// Whether the draw feeds the colour input from the mesh's colour channel.
bool FeedsColorFromColorChannel(const VertexChannelMap& channels);
// Tells the running GLES device what the coming draw feeds it: the generated programs of draws without shaders
// depend on whether vertices carry a colour and on the primitive (points write their size).
void ReportDrawInputsGLES(const VertexChannelMap& channels, int topology);

// The GL mode of a mesh topology, and the primitives an index count of it draws.
unsigned GetGLPrimitiveMode(int topology);
int GetPrimitivesOfTopology(int topology, int count);
// Counts a draw in the device's statistics.
void AddDrawStatistics(int primitives, int vertexCount, uint64_t ticks);
