#pragma once

#include <cstdint>

// The plain records and numbers that cross the graphics device interface.

// Device types; the renderer number of a device.
enum GfxDeviceRenderer
{
    kGfxRendererNull = 4,
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES30 = 11,
    kGfxRendererMetal = 16,
};

// Rendering interface codes that the shell chooses.
enum GfxRenderingAPI
{
    kRenderingAPIOpenGLES2 = 2,
    kRenderingAPIOpenGLES3 = 3,
    kRenderingAPIMetal = 4,
};

// An engine texture, independent of the API. Identifiers come from a process-wide counter and are never reused.
struct TextureID
{
    int32_t m_ID = 0;

    TextureID() = default;
    explicit TextureID(int32_t id) : m_ID(id) {}
    bool operator==(const TextureID& other) const { return m_ID == other.m_ID; }
    bool operator!=(const TextureID& other) const { return m_ID != other.m_ID; }
};

using ComputeBufferID = int32_t;

// Opaque handle of a device-owned colour or depth surface; null is no surface.
struct RenderSurfaceBase;
using RenderSurfaceHandle = RenderSurfaceBase*;

enum CompareFunction
{
    kFuncDisabled = 0,
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
    kFuncCount,
};

enum BlendFactor
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
    kBlendFactorCount,
};

enum BlendOperation
{
    kBlendOpAdd = 0,
    kBlendOpSub,
    kBlendOpRevSub,
    kBlendOpMin,
    kBlendOpMax,
    kBlendOpCount,
};

enum StencilOperation
{
    kStencilOpKeep = 0,
    kStencilOpZero,
    kStencilOpReplace,
    kStencilOpIncrSat,
    kStencilOpDecrSat,
    kStencilOpInvert,
    kStencilOpIncrWrap,
    kStencilOpDecrWrap,
    kStencilOpCount,
};

enum CullMode
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

// Primitive topologies of draws and batches.
enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStripDeprecated = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
    kPrimitiveTypeCount,
};

enum TextureDimension
{
    kTexDimNone = 0,
    kTexDimDeprecated1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCUBE = 4,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear,
    kTexFilterTrilinear,
};

enum TextureWrapMode
{
    kTexWrapRepeat = 0,
    kTexWrapClamp,
};

enum FogMode
{
    kFogDisabled = 0,
    kFogLinear,
    kFogExp,
    kFogExp2,
};

enum RenderTextureFormat
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth,
    kRTFormatARGBHalf,
    kRTFormatShadowMap,
    kRTFormatRGB565,
    kRTFormatARGB4444,
    kRTFormatARGB1555,
    kRTFormatDefault,
    kRTFormatA2R10G10B10,
    kRTFormatDefaultHDR,
    kRTFormatARGB64,
    kRTFormatARGBFloat,
    kRTFormatRGFloat,
    kRTFormatRGHalf,
    kRTFormatRFloat,
    kRTFormatRHalf,
    kRTFormatR8,
    kRTFormatARGBInt,
    kRTFormatRGInt,
    kRTFormatRInt,
    kRTFormatReserved,
    kRTFormatCount,
};

// Clear flags.
enum
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// The state descriptions are cached by their bytes, so every byte of them is a named field that starts at zero:
// a description filled in place over old memory still finds its state object.
struct BlendStateDesc
{
    int32_t srcBlend = kBlendOne;
    int32_t dstBlend = kBlendZero;
    int32_t srcBlendAlpha = kBlendOne;
    int32_t dstBlendAlpha = kBlendZero;
    int32_t blendOp = kBlendOpAdd;
    int32_t blendOpAlpha = kBlendOpAdd;
    int32_t renderTargetWriteMask = 15;
    int32_t alphaTest = kFuncDisabled;
    int32_t reserved = 0;
};

struct DepthStateDesc
{
    uint8_t depthWrite = 1;
    uint8_t padding[3] = {};
    int32_t depthFunc = kFuncLEqual;
};

struct StencilStateDesc
{
    uint8_t stencilEnable = 0;
    uint8_t readMask = 0xFF;
    uint8_t writeMask = 0xFF;
    uint8_t padding = 0;
    int32_t stencilFuncFront = kFuncAlways;
    int32_t stencilPassOpFront = kStencilOpKeep;
    int32_t stencilFailOpFront = kStencilOpKeep;
    int32_t stencilZFailOpFront = kStencilOpKeep;
    int32_t stencilFuncBack = kFuncAlways;
    int32_t stencilPassOpBack = kStencilOpKeep;
    int32_t stencilFailOpBack = kStencilOpKeep;
    int32_t stencilZFailOpBack = kStencilOpKeep;
};

struct RasterStateDesc
{
    int32_t cullMode = kCullBack;
    int32_t depthBias = 0;
    float slopeScaledDepthBias = 0.0f;
};

// Device state objects start with their description; the device adds its API values behind it.
struct DeviceBlendState
{
    BlendStateDesc sourceState;
};
struct DeviceDepthState
{
    DepthStateDesc sourceState;
};
struct DeviceStencilState
{
    StencilStateDesc sourceState;
};
struct DeviceRasterState
{
    RasterStateDesc sourceState;
};

struct GfxFogParams
{
    int32_t mode = kFogDisabled;
    float color[4] = {};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// A light as the fixed-function path and the built-in light vectors take it.
struct GfxVertexLight
{
    float position[4] = {0, 0, 1, 0}; // directional lights: the direction, w 0; others the position, w 1
    float spotDirection[4] = {0, 0, 1, 0};
    float color[4] = {}; // already multiplied by the intensity
    float range = 0.0f;
    float quadAtten = 0.0f;  // 25 / range squared, 0 for directional lights
    float spotAngle = -1.0f; // degrees; 0 or less is no spot light
    int32_t type = 2;        // 0 spot, 1 directional, 2 point
};

enum GfxLightType
{
    kGfxLightSpot = 0,
    kGfxLightDirectional = 1,
    kGfxLightPoint = 2,
};

struct GfxMaterialParams
{
    float ambient[4] = {};
    float diffuse[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float shininess = 0.0f;
};

// Shader stages of GPU programs.
enum ShaderType
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

// The normal-scaling mode of SetNormalizationBackface.
enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationRescale = 1,
    kNormalizationFull = 2,
};
