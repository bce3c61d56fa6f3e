#pragma once

#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

enum NPOTSupport
{
    kNPOTNone = 0,
    kNPOTRestricted = 1,
    kNPOTFull = 2,
};

// What the graphics hardware and driver can do: one process-wide record, made with conservative defaults at
// program start and filled by the detection of the device that is created. Renderers only read it.
struct GraphicsCaps
{
    static constexpr int kTextureFormatSlots = 60;

    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fixedVersionString;
    std::string driverVersionString;
    int vendorID = 0;
    int rendererID = 0;
    int shaderLevel = 20;
    float videoMemoryMB = 16.0f;
    int maxLights = 8;
    int maxAnisotropy = 1;
    int maxTexUnits = 8;
    int maxTexCoords = 1;
    int maxTexImageUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;

    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasFixedFunction = true;
    bool hasMultiSample = false;
    bool hasMultiSampleAutoResolve = false;
    bool hasSrcDstColorBlendFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    bool allowCompressOnLoad = false;
    bool hasRenderTextureMips = false;
    bool supportsTextureFormat[kTextureFormatSlots] = {};
    bool supportsRenderTextureFormat[kRTFormatCount] = {};
    bool has3DTextures = false;
    int npotSupport = kNPOTNone;
    int npotRenderTextures = kNPOTNone;
    bool hasSRGB = false;
    bool hasComputeShaders = false;
    bool hasIndirectDraw = false;
    bool useDeviceClearForPartialViewport = true;
    // The device clear keeps to a viewport smaller than the target (no device here does).
    bool clearHonoursViewport = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasStencil = false;
    bool hasStencilInDepthTexture = false;
    bool hasDepthTextures = false;
    bool hasDepthStencilTextures = false;
    bool hasShadowSamplers = false;
    bool screenShadowCollect = true;
    bool clearAfterDiscard = false;
    bool hasTwoSidedStencil = false;
    bool lightmapPassFlag = true;
    bool hasVertexHalfFloat = false;
    // Set where dynamic batches of passes that read tangents must not be made; no device here sets it.
    bool meshFormatFlag = false;
    bool hasGrabPass = true;
    bool supportsDeferredLighting = false;
    bool shadowOptionFlag = false;

    int maxVertexAttribs = 0;
    int maxVaryingVectors = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    int maxSamplesQuery = 0;
    int halfFloatType = 0;

    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool hasProgramBinary = false;
    bool hasUniformBuffers = false;
    bool hasDebugMarker = false;
    bool useHighpFragments = false;
    bool orphanBuffersOnUpdate = false;
    bool hasAlphaTestQCOM = false;
    bool hasKHRDebug = false;
    bool singleMappedDynamicBuffer = false;
    bool dropTrivialAlphaTest = false;
    bool dynamicUsesClientMemory = false;
    bool dynamicClientMemoryOnly = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasAppleMultisample = false;
    bool hasMultisampleRenderToTexture = false;
    bool partialColorMaskWorkaround = false;
    bool finishBeforeTextureUpload = false;
    bool neverUseClientVertexData = false;
    bool emulateZeroColorMask = false;
    bool hasNonLinearDepth = false;
    bool hasNVDrawBuffers = false;
    // Under restricted non-power-of-two support, compressed formats still need power-of-two sizes.
    bool restrictedNPOTExcludesCompressed = false;

    int maxUniformBlockSize = 0;
    int maxVertexUniformComponents = 0;
    // The OpenGL ES 3 device maps its buffers (false where mapping stalls, as on Adreno).
    bool gles3BufferFlag = false;
    bool hasTransformFeedback = false;
    bool notAdreno = false;
    bool gles3BufferFlag2 = false;
    bool isMaliEmulator = false;

    GraphicsCaps();

    // Whether textures of a dimension can be made at all: only volume textures need the device's support.
    bool IsTextureDimensionSupported(int dimension) const { return dimension != kTexDim3D || has3DTextures; }
};

GraphicsCaps& GetGraphicsCaps();
// Back to the construction defaults (tests, and a device created again after a failed one).
void ResetGraphicsCaps();

// Light pre-pass needs shader level 30, render textures with depth and stencil, and enough memory.
void UpdateLightPrePassSupport(GraphicsCaps& caps, int physicalMemoryMB);
