#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Tintora/ShaderErrors.h"

struct VertexChannelMap;

// Kinds of program text a device runs.
enum GpuProgramKind
{
    kGpuProgramNone = -1,
    kGpuProgramGLSLES = 6,
};

// A compiled program of one GPU stage, made by the device for the active renderer.
class GpuProgram : public GfxDeviceObject
{
public:
    GpuProgram() = default;
    ~GpuProgram() override = default;

    virtual void Apply() = 0;
    virtual bool IsSupported() const { return !m_NotSupported; }

    int GetKind() const { return m_Kind; }

protected:
    int m_Kind = kGpuProgramNone;
    bool m_NotSupported = false;
    bool m_Flag = false;
    int m_Reserved = 0;
};

// Base of the GL programs; keeps the program text.
class GpuProgramGL : public GpuProgram
{
public:
    GpuProgramGL() = default;

    const std::string& GetSourceCode() const { return m_SourceCode; }

protected:
    std::string m_SourceCode;
    int m_Reserved2[4] = {};
};

struct GpuProgramValueParam;
class GpuProgramUniforms;

// Gives a program's values from a property sheet, by property name index. `source` receives where a value
// came from: 0 the sheet, 1 the global sheet, 2 a device built-in, 3 the default of index -1, 4 missing.
class GpuProgramValueSource
{
public:
    enum Source
    {
        kSourceOwnSheet = 0,
        kSourceGlobalSheet = 1,
        kSourceBuiltin = 2,
        kSourceDefault = 3,
        kSourceMissing = 4,
    };

    virtual ~GpuProgramValueSource() = default;
    virtual float GetFloatValueProp(int name, int* source) const = 0;
    virtual Vector4f GetVectorValueProp(int name, int* source) const = 0;
    // Writes up to floatCount floats of the matrix into out and returns how many it wrote.
    virtual int GetMatrixValueProp(int name, int floatCount, float* out, int* source) const = 0;
    // The texture environment of the name and dimension, filled into the binding record; false when missing.
    virtual bool FillTextureBinding(int name, int dimension, int location, TexEnvBindingRecord& out) const = 0;
    virtual int32_t GetBufferValueProp(int name, int* source) const = 0;
    // Writes the value block of a list of float, vector and matrix parameters and returns its end. A source
    // that can answer without a call per value overrides it; the default asks the getters above.
    virtual uint8_t* WriteValueParams(const GpuProgramValueParam* params, size_t count, uint8_t* out) const;
    // Writes the value parameters of a whole program (its own list, then each constant buffer's) and returns
    // the end. A source that keeps what a program's parameters resolve to overrides it, keyed by the
    // program's layout stamp; the default writes list by list.
    virtual uint8_t* WriteValueBlock(const GpuProgramUniforms& uniforms, uint8_t* out) const;
};

// Property name indices kept in ascending order, with the value bytes their parameters take.
class SortedIntSet
{
public:
    struct InsertResult
    {
        size_t position;
        bool inserted;
    };

    InsertResult Insert(int value);
    bool Contains(int value) const;
    const std::vector<int>& GetValues() const { return m_Values; }
    int GetByteTotal() const { return m_ByteTotal; }
    void AddBytes(int bytes) { m_ByteTotal += bytes; }

private:
    std::vector<int> m_Values;
    int m_ByteTotal = 0;
};

struct GpuProgramValueParam
{
    int32_t name = -1;
    int32_t location = -1;
    int32_t arraySize = 1;
    int32_t dataType = 0;
    uint8_t rows = 1;
    uint8_t cols = 1;
};

struct GpuProgramTextureParam
{
    int32_t name = -1;
    int32_t location = -1;
    int32_t samplerUnit = -1;
    int32_t dimension = 0;
};

struct GpuProgramBufferParam
{
    int32_t name = -1;
    int32_t location = -1;
};

struct GpuProgramConstantBuffer
{
    int32_t id = -1;
    std::vector<GpuProgramValueParam> valueParams;
    int32_t size = 0;
    int32_t bindIndex = -1;
};

// A program's parameters: the values, textures and buffers it reads, where, and the bytes of the value block
// that PrepareValues gathers for one draw.
class GpuProgramUniforms
{
public:
    enum State
    {
        kStateNew = 0,
        kStateChanged = 1,
        kStateReady = 2,
    };

    // Bytes a parameter of each kind takes in the value block.
    static constexpr int kVectorBytes = 16;
    static constexpr int kMatrixBytes = 4 + 16 * 4;
    static constexpr int kTextureBytes = int(sizeof(TexEnvBindingRecord));
    static constexpr int kBufferBytes = 4;

    // constantBuffer is an index into the constant buffers, or -1.
    void AddVectorParam(int location, int dataType, int cols, const char* name, int constantBuffer,
                        SortedIntSet* usedProperties);
    void AddMatrixParam(int location, int dataType, const char* name, int rows, int cols, int constantBuffer,
                        SortedIntSet* usedProperties);
    void AddTextureParam(int location, int samplerUnit, const char* name, int dimension, SortedIntSet* usedProperties);
    void AddBufferParam(int location, const char* name, SortedIntSet* usedProperties);
    // Returns the new buffer's index.
    int AddConstantBuffer(int id, int size, int bindIndex);
    // Drops every constant buffer with its members (a program's blocks are read again).
    void RemoveConstantBuffers();
    // Bytes of the value block after the parameters that no parameter describes (a device keeping values of its
    // own there; the writers of value blocks are tested with sizes no parameter kind makes).
    void AddRawValueBytes(int bytes)
    {
        m_ValueSize += bytes;
        NoteLayoutChanged();
    }

    // Sorts the parameters by name once; later additions make it due again.
    void MakeReady();
    void MakeReadyIfNeeded()
    {
        if (m_State == kStateChanged)
            MakeReady();
    }

    // The parameter of the name and its constant buffer (-1 for none), or null.
    const GpuProgramValueParam* FindValueParam(int name, int* constantBuffer) const;
    const GpuProgramTextureParam* FindTextureParam(int name, int dimension) const;

    // Writes the value block for one draw into `destination` (room for GetValueSize() bytes) and returns the
    // end of what was written. missingTexture, when given, is set when a texture was not found.
    uint8_t* PrepareValues(const GpuProgramValueSource& source, uint8_t* destination, bool* missingTexture);
    // The texture bindings and buffer handles that follow the values in the block, from `out` on; returns the
    // end. For callers that wrote the values themselves.
    uint8_t* PrepareResourceValues(const GpuProgramValueSource& source, uint8_t* out, bool* missingTexture) const;
    bool HasResourceParams() const { return !m_TextureParams.empty() || !m_BufferParams.empty(); }

    const std::vector<GpuProgramValueParam>& GetValueParams() const { return m_ValueParams; }
    const std::vector<GpuProgramTextureParam>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<GpuProgramBufferParam>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<GpuProgramConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinShaderParamIndices& GetBuiltinParams() const { return m_BuiltinParams; }
    int GetValueSize() const { return m_ValueSize; }
    State GetState() const { return State(m_State); }
    // Changes whenever the parameters do, and no two descriptions made in one run share one (copies share it
    // while they are the same): what a value source resolved for a stamp holds while the stamp does.
    uint64_t GetLayoutStamp() const { return m_LayoutStamp; }

private:
    struct NameIndexEntry
    {
        int32_t name;
        int32_t slot; // constant buffer in the low 16 bits (0xFFFF none), position in the high 16 bits
    };

    std::vector<GpuProgramValueParam>& ParamList(int constantBuffer);
    int ConstantBufferID(int constantBuffer) const;
    void NoteUsedProperty(SortedIntSet* usedProperties, int name, int bytes);

    std::vector<GpuProgramValueParam> m_ValueParams;
    std::vector<NameIndexEntry> m_NameIndex;
    std::vector<GpuProgramTextureParam> m_TextureParams;
    std::vector<GpuProgramBufferParam> m_BufferParams;
    std::vector<GpuProgramConstantBuffer> m_ConstantBuffers;
    BuiltinShaderParamIndices m_BuiltinParams;
    void NoteLayoutChanged();

    int m_ValueSize = 0;
    int m_State = kStateNew;
    uint64_t m_LayoutStamp = NextLayoutStamp();

    static uint64_t NextLayoutStamp();
};

// What compiling one sub-program produces: its uniform description, its errors and its vertex channels.
class GpuProgramParameters
{
public:
    GpuProgramParameters();
    ~GpuProgramParameters();
    GpuProgramParameters(const GpuProgramParameters&) = delete;
    GpuProgramParameters& operator=(const GpuProgramParameters&) = delete;

    GpuProgramUniforms& CreateUniforms();
    VertexChannelMap& CreateChannelMap();
    // Adds one error (line -1, not a warning, a program error), making the list on first use.
    void AddError(const std::string& message);

    GpuProgramUniforms* GetUniforms() const { return m_Uniforms.get(); }
    VertexChannelMap* GetChannelMap() const { return m_ChannelMap.get(); }
    const ShaderErrors* GetErrors() const { return m_Errors.get(); }
    // kPerVariantUniforms: the program has fog variants of its own, each described by its own uniforms.
    static constexpr int kPerVariantUniforms = 1;
    int GetStatus() const { return m_Status; }
    void SetStatus(int status) { m_Status = status; }

private:
    int m_Status = 0;
    std::unique_ptr<GpuProgramUniforms> m_Uniforms;
    std::unique_ptr<ShaderErrors> m_Errors;
    std::unique_ptr<VertexChannelMap> m_ChannelMap;
};

// Whether the active renderer can run a program text of this kind.
bool CanCreateGpuProgram(const char* source);
// The program for the active renderer, or null (with an error in `output` for empty and unknown texts).
GpuProgram* CreateGpuProgramFromSource(const char* source, GpuProgramParameters& output);

// The GLSL program constructor of the OpenGL ES devices: a text without its prefix and the output record.
using GlslProgramFactory = GpuProgram* (*)(const std::string& source, GpuProgramParameters& output);
void SetGlslProgramFactory(GlslProgramFactory factory);
// The Metal device's program constructor: the whole text, its tag ("metal_vs" or "metal_fs") included.
using MetalProgramFactory = GpuProgram* (*)(const std::string& text, GpuProgramParameters& output);
void SetMetalProgramFactory(MetalProgramFactory factory);
