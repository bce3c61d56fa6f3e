/*
 * Plain value types that describe Metal state to the rest of the program: enumerations, small
 * geometry structs, and descriptors for textures, samplers, pipelines, depth-stencil states and
 * render passes. A caller fills a descriptor and changes just the fields that differ from the
 * defaults written here. The descriptors refer to each other and to textures and functions by raw
 * pointer and release nothing, so whoever fills one keeps the pointed-to objects alive while it is
 * being read. Array positions carry meaning: attribute, buffer and color attachment numbers are
 * the indices into the fixed-size arrays.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Metal/MetalObject.h"

// The values of the Metal enumerations are the framework's own, since the callers store and compare them.

enum MetalPixelFormat : uint32_t
{
    // Zero, and the default of the pipeline's attachment formats and thus the mark of an
    // attachment the pipeline doesn't have.
    kMetalPixelFormatInvalid = 0,
    kMetalPixelFormatA8Unorm = 1,
    kMetalPixelFormatR8Unorm = 10,
    kMetalPixelFormatR8Unorm_sRGB = 11,
    kMetalPixelFormatR16Unorm = 20,
    kMetalPixelFormatR16Float = 25,
    kMetalPixelFormatB5G6R5Unorm = 40,
    kMetalPixelFormatA1BGR5Unorm = 41,
    kMetalPixelFormatABGR4Unorm = 42,
    kMetalPixelFormatR32Uint = 53,
    kMetalPixelFormatR32Float = 55,
    kMetalPixelFormatRG16Float = 65,
    kMetalPixelFormatRGBA8Unorm = 70,
    kMetalPixelFormatRGBA8Unorm_sRGB = 71,
    kMetalPixelFormatBGRA8Unorm = 80,
    kMetalPixelFormatBGRA8Unorm_sRGB = 81,
    kMetalPixelFormatRGB10A2Unorm = 90,
    kMetalPixelFormatRG11B10Float = 92,
    kMetalPixelFormatRG32Uint = 103,
    kMetalPixelFormatRG32Float = 105,
    kMetalPixelFormatRGBA16Float = 115,
    kMetalPixelFormatRGBA32Uint = 123,
    kMetalPixelFormatRGBA32Float = 125,
    kMetalPixelFormatDepth32Float = 252,
    kMetalPixelFormatStencil8 = 253,
};

// The numbering has gaps, so a value can't index a packed table; a switch or a table with holes is
// needed.
enum MetalTextureType : uint32_t
{
    kMetalTextureType2D = 2,
    kMetalTextureType2DMultisample = 4,
    kMetalTextureTypeCube = 5,
    kMetalTextureType3D = 7,
};

enum MetalLoadAction : uint32_t
{
    kMetalLoadActionDontCare = 0,
    kMetalLoadActionLoad = 1,
    kMetalLoadActionClear = 2,
};

enum MetalStoreAction : uint32_t
{
    kMetalStoreActionDontCare = 0,
    kMetalStoreActionStore = 1,
    kMetalStoreActionMultisampleResolve = 2,
    // Equals Store | MultisampleResolve (1 | 2 = 3), so testing bit 2 finds both actions that
    // resolve.
    kMetalStoreActionStoreAndMultisampleResolve = 3,
};

enum MetalPrimitiveType : uint32_t
{
    kMetalPrimitiveTypePoint = 0,
    kMetalPrimitiveTypeLine = 1,
    kMetalPrimitiveTypeLineStrip = 2,
    kMetalPrimitiveTypeTriangle = 3,
    kMetalPrimitiveTypeTriangleStrip = 4,
};

// Bytes per index follow from the value as 2 << type: 2 for UInt16, 4 for UInt32.
enum MetalIndexType : uint32_t
{
    kMetalIndexTypeUInt16 = 0,
    kMetalIndexTypeUInt32 = 1,
};

enum MetalCullMode : uint32_t
{
    kMetalCullModeNone = 0,
    kMetalCullModeFront = 1,
    kMetalCullModeBack = 2,
};

enum MetalWinding : uint32_t
{
    kMetalWindingClockwise = 0,
    kMetalWindingCounterClockwise = 1,
};

enum MetalTriangleFillMode : uint32_t
{
    kMetalTriangleFillModeFill = 0,
    kMetalTriangleFillModeLines = 1,
};

// The values act as bits: 1 passes on less, 2 on equal, 4 on greater. LessEqual is 1 | 2 = 3,
// NotEqual is 1 | 4 = 5, and Always has all three bits set.
enum MetalCompareFunction : uint32_t
{
    kMetalCompareFunctionNever = 0,
    kMetalCompareFunctionLess = 1,
    kMetalCompareFunctionEqual = 2,
    kMetalCompareFunctionLessEqual = 3,
    kMetalCompareFunctionGreater = 4,
    kMetalCompareFunctionNotEqual = 5,
    kMetalCompareFunctionGreaterEqual = 6,
    kMetalCompareFunctionAlways = 7,
};

enum MetalStencilOperation : uint32_t
{
    kMetalStencilOperationKeep = 0,
    kMetalStencilOperationZero = 1,
    kMetalStencilOperationReplace = 2,
    kMetalStencilOperationIncrementClamp = 3,
    kMetalStencilOperationDecrementClamp = 4,
    kMetalStencilOperationInvert = 5,
    kMetalStencilOperationIncrementWrap = 6,
    kMetalStencilOperationDecrementWrap = 7,
};

enum MetalBlendFactor : uint32_t
{
    kMetalBlendFactorZero = 0,
    kMetalBlendFactorOne = 1,
    kMetalBlendFactorSourceColor = 2,
    kMetalBlendFactorOneMinusSourceColor = 3,
    kMetalBlendFactorSourceAlpha = 4,
    kMetalBlendFactorOneMinusSourceAlpha = 5,
    kMetalBlendFactorDestinationColor = 6,
    kMetalBlendFactorOneMinusDestinationColor = 7,
    kMetalBlendFactorDestinationAlpha = 8,
    kMetalBlendFactorOneMinusDestinationAlpha = 9,
    kMetalBlendFactorSourceAlphaSaturated = 10,
};

enum MetalBlendOperation : uint32_t
{
    kMetalBlendOperationAdd = 0,
    kMetalBlendOperationSubtract = 1,
    kMetalBlendOperationReverseSubtract = 2,
    kMetalBlendOperationMin = 3,
    kMetalBlendOperationMax = 4,
};

// Red is the highest bit and alpha the lowest, the reverse of Vulkan's order. A mask must be
// converted bit by bit: red and green here make 8 | 4 = 12, which Vulkan would read as blue and
// alpha.
enum MetalColorWriteMask : uint32_t
{
    kMetalColorWriteMaskAlpha = 1,
    kMetalColorWriteMaskBlue = 2,
    kMetalColorWriteMaskGreen = 4,
    kMetalColorWriteMaskRed = 8,
    kMetalColorWriteMaskAll = 15,
};

enum MetalSamplerMinMagFilter : uint32_t
{
    kMetalSamplerMinMagFilterNearest = 0,
    kMetalSamplerMinMagFilterLinear = 1,
};

enum MetalSamplerMipFilter : uint32_t
{
    kMetalSamplerMipFilterNotMipmapped = 0,
    kMetalSamplerMipFilterNearest = 1,
    kMetalSamplerMipFilterLinear = 2,
};

enum MetalSamplerAddressMode : uint32_t
{
    kMetalSamplerAddressModeClampToEdge = 0,
    kMetalSamplerAddressModeRepeat = 2,
};

enum MetalVertexFormat : uint32_t
{
    kMetalVertexFormatInvalid = 0,
    kMetalVertexFormatUChar2 = 1,
    kMetalVertexFormatUChar3 = 2,
    kMetalVertexFormatUChar4 = 3,
    kMetalVertexFormatUChar4Normalized = 9,
    kMetalVertexFormatHalf2 = 25,
    kMetalVertexFormatHalf3 = 26,
    kMetalVertexFormatHalf4 = 27,
    kMetalVertexFormatFloat = 28,
    kMetalVertexFormatFloat2 = 29,
    kMetalVertexFormatFloat3 = 30,
    kMetalVertexFormatFloat4 = 31,
};

enum MetalVertexStepFunction : uint32_t
{
    kMetalVertexStepFunctionConstant = 0,
    kMetalVertexStepFunctionPerVertex = 1,
};

struct MetalOrigin
{
    uint32_t x = 0, y = 0, z = 0;
};

struct MetalSize
{
    // Depth starts at 1 so that a 2D size needs width and height alone; an untouched size still
    // covers no pixels, as 0 * 0 * 1 = 0.
    uint32_t width = 0, height = 0, depth = 1;
};

struct MetalRegion
{
    MetalOrigin origin;
    MetalSize size;
};

struct MetalViewport
{
    double originX = 0, originY = 0, width = 0, height = 0, znear = 0, zfar = 1;
};

struct MetalScissorRect
{
    // The default rectangle is empty, so it has to be filled before use or it clips everything.
    uint32_t x = 0, y = 0, width = 0, height = 0;
};

struct MetalClearColor
{
    double red = 0, green = 0, blue = 0, alpha = 0;
};

// Buffer, texture, sampler and function indices a stage may use.
constexpr int kMetalMaxBuffers = 31;
constexpr int kMetalMaxTextures = 32;
constexpr int kMetalMaxSamplers = 16;
// Sizes the color arrays of both the pipeline and the render pass descriptor, so index i means the
// same attachment in both, with 0 to 3 valid.
constexpr int kMetalMaxColorAttachments = 4;
constexpr int kMetalMaxVertexAttributes = 31;

// Declarations are enough here because the descriptors hold only pointers to these classes.
class MetalTexture;
class MetalFunction;

struct MetalTextureDescriptor
{
    MetalTextureType textureType = kMetalTextureType2D;
    MetalPixelFormat pixelFormat = kMetalPixelFormatRGBA8Unorm;
    uint32_t width = 1, height = 1, depth = 1;
    // 1 means the base level alone. A full chain for 256 x 64 has 9 levels, since the larger side
    // halves from 256 down to 1.
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t arrayLength = 1;
};

struct MetalSamplerDescriptor
{
    MetalSamplerMinMagFilter minFilter = kMetalSamplerMinMagFilterNearest;
    MetalSamplerMinMagFilter magFilter = kMetalSamplerMinMagFilterNearest;
    MetalSamplerMipFilter mipFilter = kMetalSamplerMipFilterNotMipmapped;
    MetalSamplerAddressMode sAddressMode = kMetalSamplerAddressModeClampToEdge;
    MetalSamplerAddressMode tAddressMode = kMetalSamplerAddressModeClampToEdge;
    MetalSamplerAddressMode rAddressMode = kMetalSamplerAddressModeClampToEdge;
    uint32_t maxAnisotropy = 1;
    // A sampler with a compare function serves depth comparisons ("sample_compare").
    bool compareEnabled = false;
    // Matters together with compareEnabled. Set both: enabling comparison and leaving Never makes
    // every comparison fail.
    MetalCompareFunction compareFunction = kMetalCompareFunctionNever;
    std::string label;
};

struct MetalVertexAttributeDescriptor
{
    MetalVertexFormat format = kMetalVertexFormatInvalid;
    uint32_t offset = 0;
    // Selects the entry of MetalVertexDescriptor::layouts whose stride applies. With stride 24 and
    // offset 12, vertex 2 reads its attribute at byte 2 * 24 + 12 = 60 of that buffer's data.
    uint32_t bufferIndex = 0;
};

struct MetalVertexBufferLayoutDescriptor
{
    uint32_t stride = 0;
    MetalVertexStepFunction stepFunction = kMetalVertexStepFunctionPerVertex;
    uint32_t stepRate = 1;
};

struct MetalVertexDescriptor
{
    // Indexed by the shader's attribute number; an entry whose format is still Invalid is unused.
    MetalVertexAttributeDescriptor attributes[kMetalMaxVertexAttributes];
    MetalVertexBufferLayoutDescriptor layouts[kMetalMaxBuffers];
};

struct MetalRenderPipelineColorAttachmentDescriptor
{
    MetalPixelFormat pixelFormat = kMetalPixelFormatInvalid;
    bool blendingEnabled = false;
    // The default factors give source * 1 + destination * 0, the same result as no blending. With
    // SourceAlpha and OneMinusSourceAlpha, a source of 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3
    // = 0.5.
    MetalBlendFactor sourceRGBBlendFactor = kMetalBlendFactorOne;
    MetalBlendFactor destinationRGBBlendFactor = kMetalBlendFactorZero;
    MetalBlendOperation rgbBlendOperation = kMetalBlendOperationAdd;
    MetalBlendFactor sourceAlphaBlendFactor = kMetalBlendFactorOne;
    MetalBlendFactor destinationAlphaBlendFactor = kMetalBlendFactorZero;
    MetalBlendOperation alphaBlendOperation = kMetalBlendOperationAdd;
    uint32_t writeMask = kMetalColorWriteMaskAll;
};

struct MetalRenderPipelineDescriptor
{
    MetalFunction* vertexFunction = nullptr;
    MetalFunction* fragmentFunction = nullptr;
    // Borrowed, and copying the pipeline descriptor copies just the pointer, so the vertex
    // descriptor must outlive each copy that is still read.
    const MetalVertexDescriptor* vertexDescriptor = nullptr;
    MetalRenderPipelineColorAttachmentDescriptor colorAttachments[kMetalMaxColorAttachments];
    MetalPixelFormat depthAttachmentPixelFormat = kMetalPixelFormatInvalid;
    MetalPixelFormat stencilAttachmentPixelFormat = kMetalPixelFormatInvalid;
    uint32_t sampleCount = 1;
    std::string label;
};

struct MetalStencilDescriptor
{
    // With these defaults the test passes and every outcome keeps the stored value, so the stencil
    // buffer is unchanged.
    MetalCompareFunction stencilCompareFunction = kMetalCompareFunctionAlways;
    MetalStencilOperation stencilFailureOperation = kMetalStencilOperationKeep;
    MetalStencilOperation depthFailureOperation = kMetalStencilOperationKeep;
    MetalStencilOperation depthStencilPassOperation = kMetalStencilOperationKeep;
    // Applied to both the reference and the stored value before comparing: with mask 0x0F, 0x13
    // and 0x23 both become 3 and count as equal.
    uint32_t readMask = 0xFF;
    uint32_t writeMask = 0xFF;
};

struct MetalDepthStencilDescriptor
{
    MetalCompareFunction depthCompareFunction = kMetalCompareFunctionAlways;
    bool depthWriteEnabled = false;
    // Null for a face without stencil test.
    const MetalStencilDescriptor* frontFaceStencil = nullptr;
    // Separate from the front face, so setting one leaves the other without a test; both may point
    // at the same descriptor.
    const MetalStencilDescriptor* backFaceStencil = nullptr;
    std::string label;
};

struct MetalRenderPassAttachmentDescriptor
{
    MetalTexture* texture = nullptr;
    uint32_t level = 0;
    uint32_t slice = 0;
    MetalLoadAction loadAction = kMetalLoadActionDontCare;
    MetalStoreAction storeAction = kMetalStoreActionDontCare;
    // The single-sampled target of the two resolving store actions; the other actions don't need
    // it.
    MetalTexture* resolveTexture = nullptr;
};

struct MetalRenderPassDescriptor
{
    // The three attachment kinds share the base, so load, store and texture handling can work on a
    // base reference; only the clear value differs by type, and it takes effect only when
    // loadAction is Clear.
    struct Color : MetalRenderPassAttachmentDescriptor
    {
        MetalClearColor clearColor;
    };
    struct Depth : MetalRenderPassAttachmentDescriptor
    {
        // The far end of the default viewport's 0 to 1 depth range, so nearer fragments pass a
        // Less test after a clear.
        double clearDepth = 1.0;
    };
    struct Stencil : MetalRenderPassAttachmentDescriptor
    {
        uint32_t clearStencil = 0;
    };
    Color colorAttachments[kMetalMaxColorAttachments];
    Depth depthAttachment;
    Stencil stencilAttachment;
};

// What each pixel format is, for callers that size data: bytes of one pixel (0 for formats without
// per-pixel storage of their own), and whether it is a depth or stencil format.
struct MetalPixelFormatInfo
{
    uint32_t bytesPerPixel = 0;
    bool depth = false;
    bool stencil = false;
    // Separates a format that was not recognized from a recognized one whose bytesPerPixel is 0.
    // Check it before sizing data: at 4 bytes per pixel, 256 x 256 takes 262144 bytes, while an
    // unrecognized format would yield 0.
    bool known = false;
};
MetalPixelFormatInfo GetMetalPixelFormatInfo(MetalPixelFormat format);
