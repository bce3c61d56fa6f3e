#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <sparsehash/dense_hash_set>

class Object;
class ScriptAsset;
class Transform;
class TypeTree;

// The identity of one legacy curve: the transform path under the animated root ("" is the root), the class
// of the component holding the value, the attribute inside it and, for scripts, the script. The texts are
// borrowed from the clip.
struct CurveKey
{
    const char* path = "";
    int classID = -1;
    const char* attribute = "";
    ScriptAsset* script = nullptr;
    // ELF(path) ^ 4 ^ ELF(attribute), at least 2 (0 and 1 mark the set's empty and deleted slots).
    uint32_t hash = 0;

    void ComputeHash();
    static uint32_t ElfHash(const char* text);
};

// The distinct curves of a component's clips, numbered in insertion order.
class CurveKeySet
{
public:
    CurveKeySet();
    // Empty again, with room for 1024 curves.
    void Create();
    // The curve index of the key; a key already present keeps the index it has.
    int Insert(const CurveKey& key);
    // -1 when absent.
    int Find(const CurveKey& key) const;
    int Size() const { return int(m_Set.size()); }
    template <class Function>
    void ForEach(Function&& function) const
    {
        for (const Entry& entry : m_Set)
            function(entry.key, entry.index);
    }

private:
    struct Entry
    {
        CurveKey key;
        int index = 0;
    };
    struct EntryHash
    {
        size_t operator()(const Entry& entry) const { return entry.key.hash; }
    };
    struct EntryEqual
    {
        bool operator()(const Entry& a, const Entry& b) const;
    };
    google::dense_hash_set<Entry, EntryHash, EntryEqual> m_Set;
};

// What a bound curve writes.
enum BoundCurveKind : uint32_t
{
    kUnboundCurve = 0,
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindFloat = 5,
    kBindFloatToBool = 6,
    kBindBlendShape = 7,
    kBindGameObjectActive = 8,
    kBindMaterialReference = 9,
    kBindSpriteReference = 10,
    kBindMaterialFloat = 11,
    kBindMaterialColorComponent = 12,
    kBindMaterialScaleOffsetComponent = 13,
};

// One curve index resolved to the value it writes: bits 0-3 of the kind word the kind, bits 4-27 the channel
// or shader property, bits 28-31 the component. For the material kinds the target is the material index.
struct BoundCurve
{
    int32_t targetInstanceID = 0;
    intptr_t target = 0;
    uint32_t kindWord = 0;
    uint32_t stateMask = 0;
    Object* targetObject = nullptr;

    uint32_t Kind() const { return kindWord & 0xF; }
    void* TargetAddress() const { return reinterpret_cast<void*>(target); }
};

// Turns legacy curves into bound records once, so sampling writes through addresses. Keeps the type trees
// of the engine classes it met.
class LegacyCurveBinder
{
public:
    LegacyCurveBinder();
    ~LegacyCurveBinder();
    LegacyCurveBinder(const LegacyCurveBinder&) = delete;
    LegacyCurveBinder& operator=(const LegacyCurveBinder&) = delete;

    bool ResolveTarget(int classID, Object& target, const char* attribute, intptr_t& outTarget, uint32_t& outKind);
    // The record is filled only when the curve binds.
    bool BindCurve(const CurveKey& key, BoundCurve& out, Transform& root);
    // One record per curve index (unbound where nothing was found), the topmost transforms carrying a bound
    // transform curve, and which of position (1), rotation (2), scale (8) are bound.
    void BindCurves(const CurveKeySet& keys, Transform& root, std::vector<BoundCurve>& curves,
                    std::vector<Transform*>& affected, uint32_t& transformMask);
    // Kinds 5-8 and 11-13; false for every other kind and for a material index past the renderer's materials.
    static bool SetFloatValue(const BoundCurve& bound, float value);
    // A component or script sees an animated field as if loaded (kinds 5 and 6).
    static void NotifyAfterWrite(const BoundCurve& bound);

private:
    bool ResolveMaterial(const char* attribute, intptr_t& outTarget, uint32_t& outKind);
    bool ResolveField(int classID, Object& target, const char* attribute, intptr_t& outTarget, uint32_t& outKind);

    std::map<int, std::unique_ptr<TypeTree>> m_TypeTrees;
};

// From the animation module's start to its end; null outside.
LegacyCurveBinder* GetLegacyCurveBinder();
void CreateLegacyCurveBinder();
void DestroyLegacyCurveBinder();
