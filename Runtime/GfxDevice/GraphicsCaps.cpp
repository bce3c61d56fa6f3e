/*
 * Keeps the process-wide capability record, created with its defaults on first use.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
// The first fifteen texture formats are the uncompressed ones every device reads.
constexpr int kDefaultTextureFormats = 15;
} // namespace

GraphicsCaps::GraphicsCaps()
{
    for (int i = 0; i < kDefaultTextureFormats; ++i)
        supportsTextureFormat[i] = true;
    supportsRenderTextureFormat[kRTFormatDefault] = true;
    supportsRenderTextureFormat[kRTFormatDefaultHDR] = true;
}

GraphicsCaps& GetGraphicsCaps()
{
    static GraphicsCaps s_Caps;
    return s_Caps;
}

void ResetGraphicsCaps()
{
    // Assigns into the same object, so references obtained earlier stay valid and see the
    // defaults.
    GetGraphicsCaps() = GraphicsCaps();
}

void UpdateLightPrePassSupport(GraphicsCaps& caps, int physicalMemoryMB)
{
    // Stored, not recomputed, so call this after the fields it reads are filled. Memory of 0
    // passes; 1 to 449 fails.
    caps.supportsDeferredLighting = caps.shaderLevel >= 30 && caps.hasRenderToTexture &&
                                    caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.hasStencilInDepthTexture &&
                                    caps.hasTwoSidedStencil && (physicalMemoryMB >= 450 || physicalMemoryMB == 0);
}
