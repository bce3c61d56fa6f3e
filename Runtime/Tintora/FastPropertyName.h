#pragma once

#include <cstdint>

// A shader property name as a 32-bit handle. Names are registered once (usually into a static) and from then
// on sheets and devices compare integers. The top two bits give the kind: 00 a name of the program's content
// (0, 1, 2, ... in order of first registration), 01, 10 and 11 the graphics device's built-in vector, matrix
// and texture parameter number i (the low 30 bits). -1 is "not set" and never a valid handle.
struct FastPropertyName
{
    static constexpr int kBuiltinVector = 0x40000000;
    static constexpr int kBuiltinMatrix = int(0x80000000u);
    static constexpr int kBuiltinTexture = int(0xC0000000u);
    static constexpr int kBuiltinKindMask = int(0xC0000000u);

    int index = -1;

    FastPropertyName() = default;
    // Registers the name; see Init.
    explicit FastPropertyName(const char* name) { Init(name); }

    // Registers a zero-terminated name (case-sensitive) and stores its handle; returns the handle. A null name
    // (Shader.PropertyToID of a null string) registers nothing and gives -1. Safe on any thread: materials
    // register their names while the loading thread reads them.
    int Init(const char* name);
    // The name of the handle: a built-in's main name (never an alias), else the registered name, else
    // "<noninit>". Never null.
    const char* GetName() const;

    bool IsValid() const { return index != -1; }
    bool IsBuiltin() const { return index != -1 && (index & kBuiltinKindMask) != 0; }
    bool IsBuiltinVector() const { return (index & kBuiltinKindMask) == kBuiltinVector; }
    bool IsBuiltinMatrix() const { return (index & kBuiltinKindMask) == kBuiltinMatrix; }
    bool IsBuiltinTexture() const { return index != -1 && (index & kBuiltinKindMask) == kBuiltinTexture; }
    // The parameter's number within its built-in kind.
    int BuiltinIndex() const { return index & ~kBuiltinKindMask; }

    friend bool operator==(FastPropertyName a, FastPropertyName b) { return a.index == b.index; }
    friend bool operator!=(FastPropertyName a, FastPropertyName b) { return a.index != b.index; }
    friend bool operator<(FastPropertyName a, FastPropertyName b) { return a.index < b.index; }

    static const char* GetTypeString() { return "FastPropertyName"; }
};

// The graphics device's tables of built-in parameter names. The device lives above the shader language, so it
// installs them here when it starts; without them every name is a user name.
struct BuiltinShaderParamNames
{
    void (*buildTables)();
    void (*destroyTables)();
    // Exact, case-sensitive lookups, aliases included; the number of the parameter in *index.
    bool (*findVector)(const char* name, int* index);
    bool (*findMatrix)(const char* name, int* index);
    bool (*findTexture)(const char* name, int* index);
    // The main name of a parameter number.
    const char* (*vectorName)(int index);
    const char* (*matrixName)(int index);
    const char* (*textureName)(int index);
};

// Null removes them. Takes effect for names registered afterwards.
void SetBuiltinShaderParamNames(const BuiltinShaderParamNames* names);
const BuiltinShaderParamNames* GetBuiltinShaderParamNames();

// CRC-32 (the zlib and IEEE 802.3 one) of the name's bytes with the top four bits cleared: 0 .. 0x0FFFFFFF.
uint32_t CRCOfPropertyName(const char* name);

// The handle of the registered name whose CRCOfPropertyName is crc (the last in name order when several
// match), or -1.
void FindPropertyNameByCRC(uint32_t crc, FastPropertyName& out);

// Frees the name table and the device's built-in tables. The user counter keeps counting, so names
// registered afterwards never reuse an old handle.
void CleanupFastPropertyNames();

// How many times CleanupFastPropertyNames has run.
int GetFastPropertyNamesGeneration();

// A name kept in a static across engine restarts: the handle is registered on first use and again after every
// clean-up, since a handle from before it no longer matches the same name registered afresh. The name string
// must outlive the object (a literal).
class PersistentPropertyName
{
public:
    explicit constexpr PersistentPropertyName(const char* name) : m_String(name) {}

    FastPropertyName Get()
    {
        const int generation = GetFastPropertyNamesGeneration();
        if (!m_Name.IsValid() || generation != m_Generation)
        {
            m_Name.Init(m_String);
            m_Generation = generation;
        }
        return m_Name;
    }
    int Index() { return Get().index; }

private:
    const char* m_String;
    FastPropertyName m_Name;
    int m_Generation = -1;
};
