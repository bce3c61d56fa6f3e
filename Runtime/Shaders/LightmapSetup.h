#pragma once

#include "Runtime/Math/Vector4.h"

class LightmapSettings;

// Selects the lightmap keywords for the object about to be drawn and, when it has a lightmap, binds its three
// lightmap textures and "orrin_LightmapST" (with setMatrix 1 also "orrin_LightmapMatrix"). True when a lightmap
// was bound; an index at or past the lightmap count selects "LIGHTMAP_OFF".
bool SetupLightmapForObject(const LightmapSettings* settings, int lightmapIndex, const Vector4f& scaleOffset,
                            int setMatrix);
