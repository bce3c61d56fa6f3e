#pragma once

#include <functional>
#include <vector>

#include "Platform/Metal/MetalResources.h"

class MetalCommandQueue;
class MetalLibrary;

// What the platform says of a failure: a one-line description and the reason (a compiler's messages).
struct MetalError
{
    std::string description;
    std::string failureReason;
};

enum MetalFunctionType : uint32_t
{
    kMetalFunctionTypeVertex = 1,
    kMetalFunctionTypeFragment = 2,
};

// An entry point of a library.
class MetalFunction : public MetalObject
{
public:
    virtual const std::string& GetName() const = 0;
    virtual MetalFunctionType GetFunctionType() const = 0;
    // The [[attribute(n)]] indices a vertex function reads (none for a fragment function).
    virtual std::vector<uint32_t> GetVertexAttributeIndices() const = 0;
};

// Programs compiled from source text.
class MetalLibrary : public MetalObject
{
public:
    // Null when the library has no entry point of that name.
    virtual MetalFunction* NewFunction(const std::string& name) = 0;
    virtual std::vector<std::string> GetFunctionNames() const = 0;
};

class MetalRenderPipelineState : public MetalObject
{
public:
    virtual const std::string& GetLabel() const = 0;
};

class MetalDepthStencilState : public MetalObject
{
public:
    virtual const std::string& GetLabel() const = 0;
};

struct MetalDeviceOptions
{
    // The driver's validation checks every call; each message goes to `onMessage` (standard error without one).
    bool validation = false;
    std::function<void(const std::string& message)> onMessage;
    // Instance extensions a window surface needs (from the windowing library), empty headless.
    std::vector<std::string> surfaceExtensions;
};

// The GPU. Every function that returns an object hands the caller one reference (MetalRef::Adopt). Objects are
// made and used on one thread at a time; completion handlers run on a thread of the layer.
class MetalDevice : public MetalObject
{
public:
    // Null with a message when no GPU of the needed version is present.
    static MetalDevice* Create(const MetalDeviceOptions& options, std::string* error = nullptr);
    // Whether the driver and its loader exist at all (no device is made).
    static bool IsAvailable();

    virtual const std::string& GetName() const = 0;
    // The driver's own name (of the driver behind the GPU).
    virtual const std::string& GetDriverName() const = 0;
    // The largest texture side and the sample counts offered (bit n set: 2^n samples).
    virtual uint32_t GetMaxTextureSize() const = 0;
    virtual uint32_t GetSupportedSampleCounts() const = 0;
    // The sample count a texture or pipeline asking for `count` gets: 1, or the nearest offered above.
    virtual uint32_t GetEffectiveSampleCount(uint32_t count) const = 0;
    virtual bool SupportsPixelFormat(MetalPixelFormat format) const = 0;

    // Length 0 gives a buffer of 4 bytes.
    virtual MetalBuffer* NewBuffer(size_t length) = 0;
    virtual MetalBuffer* NewBuffer(const void* bytes, size_t length) = 0;
    // Null with a message for a format or size the GPU cannot make.
    virtual MetalTexture* NewTexture(const MetalTextureDescriptor& descriptor, std::string* error = nullptr) = 0;
    virtual MetalSamplerState* NewSamplerState(const MetalSamplerDescriptor& descriptor) = 0;
    // Compiles source text. Null when it does not compile; `error` then says why (line and reason), and it may
    // carry warnings of a library that compiled.
    virtual MetalLibrary* NewLibrary(const std::string& source, MetalError* error) = 0;
    virtual MetalRenderPipelineState* NewRenderPipelineState(const MetalRenderPipelineDescriptor& descriptor,
                                                             MetalError* error) = 0;
    virtual MetalDepthStencilState* NewDepthStencilState(const MetalDepthStencilDescriptor& descriptor) = 0;
    virtual MetalCommandQueue* NewCommandQueue() = 0;

    // Messages of the validation checks so far (tests fail on any).
    virtual int GetValidationMessageCount() const = 0;
    // While set, render encoders record everything but their draw calls, so nothing is rasterised (a headless
    // run that saves only some frames skips the fill of the others).
    virtual void SetDrawsDiscarded(bool discarded) = 0;
};
