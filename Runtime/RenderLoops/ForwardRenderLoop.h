#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Camera/RenderLoop.h"

class Camera;
struct ActiveLights;
struct ForwardLightsBlock;
class RenderQueueCallback;

using RenderQueueCallbackCursor = std::multimap<int, RenderQueueCallback*>::const_iterator;

// One pass of one render object in the forward loop's draw order. Key bits: 0-7 the pass index, 8-15 the
// light mode, 24 the object's first drawn pass, 25 the object draws two or more passes.
struct ForwardPassEntry
{
    int32_t objectIndex;
    uint32_t key;
};

constexpr uint32_t kForwardKeyFirstPass = 1u << 24;
constexpr uint32_t kForwardKeyMultiPass = 1u << 25;

// Whether a forward pass of this light mode draws for an object; a pass whose requirement mask asks for more
// than softVegetation provides never does.
bool ShouldDrawForwardPass(uint32_t softVegetation, uint32_t requirementMask, int lightMode, bool lightmapped,
                           bool rgbmLightmaps, bool vertexLitFallback, bool hasAdditionalLights);

// The draw orders: opaque groups state changes (queue, first passes, lightmap, batch, shader, material, pass)
// before distance, near first; transparent sorts far first and keeps each object's passes together.
void SortForwardPasses(std::vector<ForwardPassEntry>& entries, const RenderObjectList& objects, bool opaque);

// The keys every draw order starts with: sorting layer, sorting order, queue (-1, 0 or 1).
int CompareRenderObjectLayering(const RenderObject& a, const RenderObject& b);
// Calls the camera registry's render-queue callbacks from the cursor on that fall in [firstQueue, upTo] (or
// below upTo), moving the cursor past them.
void RunRenderQueueCallbacks(RenderQueueCallbackCursor& cursor, RenderQueueCallbackCursor end, int firstQueue,
                             int upTo, bool inclusive, CullResults& results);

// Whether a loop's passes write sRGB: in linear colour space, into the back buffer or an sRGB render texture.
bool WritesSRGB(Camera& camera, bool linear);

// Draws one render-object list in the forward path: per object its sub-shader's accepted passes with the
// object's lights, in the list's sort order, through the draw batcher, calling the camera registry's
// render-queue callbacks between queues. clearFirst clears the camera before the first draw.
void RenderForwardLoop(RenderLoop& loop, RenderObjectList& objects, bool opaque, bool afterPrePass,
                       ActiveLights& activeLights, bool linear, bool clearFirst);

// 25 / range^2: the quadratic attenuation of vertex lights.
float LightAttenuationFactor(float range);
// The attenuation ramp over a normalised squared distance: 1 / (1 + 25x), faded to 0 between 0.64 and 1.
float LightAttenuationRamp(float x);
