#pragma once

#include <cstdint>

// Our procedural texture kit. A package's assembly is a small graph: inputs (a UID, a name, one to four values)
// and outputs (a UID, a size and one generator reading inputs or constants). A linker merges pushed assemblies,
// renames UIDs that collide, reshapes outputs into the pixel format and channel layout a texture wants, fixes
// inputs as constants and links the selected outputs into one binary. An evaluation handle on a linked binary
// takes input values and computes its outputs, top level first with the whole chain of mip levels.
// Every call answers 0 or one of the codes below; damaged assemblies and linked binaries are refused whole.

struct ProcKitEngineContext;
struct ProcKitLinkerContext;
struct ProcKitLinkerHandle;
struct ProcKitHandle;

enum ProcKitResult
{
    kProcKitOK = 0,
    kProcKitInvalidArgument = 1,
    kProcKitDamagedData = 2,
    kProcKitUnsupportedFormat = 3,
    kProcKitUnknownUID = 4,
    kProcKitVersionMismatch = 5,
    kProcKitIndexOutOfRange = 6,
    kProcKitNothingSelected = 7,
};

// The linker API version and platform the engine asks for.
constexpr uint32_t kProcKitLinkerAPIVersion = 65537;
constexpr uint32_t kProcKitLinkerPlatform = 19;
// The callback kind of UID collisions, and the collision kinds it reports.
constexpr int kProcKitCallbackUIDCollision = 4;
constexpr uint32_t kProcKitCollisionOutput = 0;
constexpr uint32_t kProcKitCollisionInput = 1;
// The channel layout kind of output formats: four entries with level pairs, then the levels flag.
constexpr int kProcKitLayoutWithLevels = 2;
// Selection modes: start (clears the selection, UID 0) and select one output by UID.
constexpr int kProcKitSelectOne = 1;
constexpr int kProcKitSelectStart = 2;
// The pixel formats computed here: four bytes per pixel in the order of the layout's entries, and the same
// channels compressed as PVRTC at 4 bits per pixel (each level at least 8 by 8 pixels' worth, 32 bytes).
constexpr int kProcKitPixelFormatRGBA8 = 0;
constexpr int kProcKitPixelFormatPVRTC4 = 7;
// Largest side, as a power of two.
constexpr uint32_t kProcKitMaxLog2Size = 11;

struct ProcKitChannelEntry
{
    uint32_t sourceUID;
    // 0 red, 1 green, 2 blue, 3 alpha of the source.
    int32_t channel;
    float levelLow;
    float levelHigh;
};

struct ProcKitChannelLayout
{
    ProcKitChannelEntry entries[4];
    // 1 maps each value v to levelLow + v * (levelHigh - levelLow).
    int32_t levelsFlag;
};

struct ProcKitInputDesc
{
    uint32_t uid;
    uint32_t componentCount;
    float defaultValue[4];
    // Valid as long as the handle.
    const char* name;
};

// One computed output: the pixels of every level, top level first. Valid only inside the callback.
struct ProcKitImage
{
    const uint8_t* pixels;
    uint32_t byteCount;
    uint16_t width;
    uint16_t height;
    uint8_t mipCount;
    int32_t pixelFormat;
};

using ProcKitUIDCollisionCallback = void (*)(ProcKitLinkerHandle* linker, uint32_t kind, uint32_t previousUID,
                                             uint32_t newUID);
using ProcKitOutputCallback = void (*)(void* userData, uint32_t outputUID, const ProcKitImage& image);

int ProcKitEngineContextInit(ProcKitEngineContext** context);
void ProcKitEngineContextRelease(ProcKitEngineContext* context);

int ProcKitLinkerContextInit(ProcKitLinkerContext** context, uint32_t apiVersion, uint32_t platform);
int ProcKitLinkerContextSetCallback(ProcKitLinkerContext* context, int kind, ProcKitUIDCollisionCallback callback);
int ProcKitLinkerContextRelease(ProcKitLinkerContext* context);

int ProcKitLinkerHandleInit(ProcKitLinkerHandle** linker, ProcKitLinkerContext* context);
int ProcKitLinkerHandleRelease(ProcKitLinkerHandle* linker);
// Colliding UIDs of the new assembly are renamed; the context's callback hears of each, synchronously.
int ProcKitLinkerHandlePushAssemblyMemory(ProcKitLinkerHandle* linker, const void* data, uint32_t byteCount);
// A new output made of the layout's channels, answered in newUID.
int ProcKitLinkerHandleSetOutputFormat(ProcKitLinkerHandle* linker, uint32_t* newUID, int pixelFormat,
                                       int mipLevels, int layoutKind, const ProcKitChannelLayout& layout);
// Fixes the input into the linked binary; it is then no longer an input of handles made on it.
int ProcKitLinkerHandleSetInputConstant(ProcKitLinkerHandle* linker, uint32_t inputUID, const int32_t values[4]);
int ProcKitLinkerHandleSelectOutputs(ProcKitLinkerHandle* linker, int mode, uint32_t uid);
// Links the reshaped outputs that read a selected output. The data stays the linker's until it is released.
int ProcKitLinkerHandleLink(ProcKitLinkerHandle* linker, const void** data, uint32_t* byteCount);

// A handle on a linked binary (byteCount 0 for a binary made earlier by this kit); the data must outlive it.
int ProcKitHandleInit(ProcKitHandle** handle, ProcKitEngineContext* context, const void* data, uint32_t byteCount,
                      void* reserved);
int ProcKitHandleRelease(ProcKitHandle* handle);
// kProcKitIndexOutOfRange past the last input.
int ProcKitHandleGetInputDesc(ProcKitHandle* handle, uint32_t index, ProcKitInputDesc* desc);
int ProcKitHandleSetInputValue(ProcKitHandle* handle, uint32_t index, const float values[4]);
// Computes every linked output in link order and hands each to the callback.
int ProcKitHandleCompute(ProcKitHandle* handle, ProcKitOutputCallback callback, void* userData);
// The number of linked outputs the handle computes.
uint32_t ProcKitHandleGetOutputCount(ProcKitHandle* handle);

// Builds an assembly (tools, tests). Generators: 0 uniform colour (param 0); 1 checker of colours 0 and 1 with
// param 2's first value cells per side; 2 value noise, seed param 0, cells param 1, horizontal offset param 2;
// 3 colours 0 and 1 mixed by value noise of seed and cells param 2's first and second values.
struct ProcKitParam
{
    // 0 takes the constant.
    uint32_t inputUID;
    float constant[4];
};
struct ProcKitAssemblyInput
{
    uint32_t uid;
    uint32_t componentCount;
    float defaultValue[4];
    const char* name;
};
struct ProcKitAssemblyOutput
{
    uint32_t uid;
    uint32_t log2Width;
    uint32_t log2Height;
    uint32_t generator;
    ProcKitParam params[3];
};
// Appends the assembly's bytes to `out` (which must hold outSize bytes or be null to ask the size); answers
// the byte count.
uint32_t ProcKitWriteAssembly(const ProcKitAssemblyInput* inputs, uint32_t inputCount,
                              const ProcKitAssemblyOutput* outputs, uint32_t outputCount, uint8_t* out,
                              uint32_t outSize);
