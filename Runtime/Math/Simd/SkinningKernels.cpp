/*
 * Skins packed vertices on the CPU: for each vertex the bone matrices are blended into one, which
 * then transforms position, normal and tangent. The influence type selects the Blend overload and
 * the flags select the vertex layout, both at compile time, so the loop has no such branches.
 * GetSkinVerticesKernel maps the runtime choices to one of these instances. Stores may spill one
 * float forward, so the channels are written in ascending order and the last vertex is handled
 * apart.
 */
#include "Runtime/Math/Simd/SkinningKernels.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SimdFloat4.h"

using namespace simd;

namespace
{
// Columns of the skinning matrix; c3 is the translation and is added to positions only.
struct Blended
{
    float4 c0, c1, c2, c3;
};

inline Blended BoneColumns(const Matrix4x4f& m)
{
    return Blended{Load4(m.m_Data), Load4(m.m_Data + 4), Load4(m.m_Data + 8), Load4(m.m_Data + 12)};
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence1& i)
{
    return BoneColumns(bones[i.boneIndex]);
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence2& i)
{
    const float* a = bones[i.boneIndex[0]].m_Data;
    const float* b = bones[i.boneIndex[1]].m_Data;
    // Weights are not rescaled to sum to 1. With 0.75 and 0.25, translations of 0 and 4 along x
    // blend to 1.
    float4 wa = Splat(i.weight[0]), wb = Splat(i.weight[1]);
    return Blended{Add(Mul(Load4(a), wa), Mul(Load4(b), wb)), Add(Mul(Load4(a + 4), wa), Mul(Load4(b + 4), wb)),
                   Add(Mul(Load4(a + 8), wa), Mul(Load4(b + 8), wb)), Add(Mul(Load4(a + 12), wa), Mul(Load4(b + 12), wb))};
}

inline float4 BlendColumn4(const float* a, const float* b, const float* c, const float* d, float4 wa, float4 wb,
                           float4 wc, float4 wd)
{
    return Add(Add(Add(Mul(Load4(a), wa), Mul(Load4(b), wb)), Mul(Load4(c), wc)), Mul(Load4(d), wd));
}

inline Blended Blend(const Matrix4x4f* bones, const BoneInfluence4& i)
{
    const float* a = bones[i.boneIndex[0]].m_Data;
    const float* b = bones[i.boneIndex[1]].m_Data;
    const float* c = bones[i.boneIndex[2]].m_Data;
    const float* d = bones[i.boneIndex[3]].m_Data;
    float4 w = Load4(i.weight);
    float4 wa = SplatLane<0>(w), wb = SplatLane<1>(w), wc = SplatLane<2>(w), wd = SplatLane<3>(w);
    return Blended{BlendColumn4(a, b, c, d, wa, wb, wc, wd), BlendColumn4(a + 4, b + 4, c + 4, d + 4, wa, wb, wc, wd),
                   BlendColumn4(a + 8, b + 8, c + 8, d + 8, wa, wb, wc, wd),
                   BlendColumn4(a + 12, b + 12, c + 12, d + 12, wa, wb, wc, wd)};
}

template <bool Normals, bool Tangents, bool Exact>
inline void SkinOne(const Blended& m, const float* v, float* o)
{
    // The tail holds position z and then the normal, hence lanes 1 to 3 below. Normals use the
    // same three columns as positions and are not renormalised, so scale in the bones carries into
    // their length.
    if constexpr (Normals)
    {
        // Floats 0-3 and 2-5 lie inside the 24 bytes of position and normal.
        float4 head = Load4(v), tail = Load4(v + 2);
        Store4(o, Add(Combine3Lanes<0, 1, 2>(m.c0, m.c1, m.c2, head), m.c3));
        // The position store above spilled into o[3], which this overwrites. Its own fourth float
        // lands on the tangent's x or the next vertex's x, written later; only a last vertex
        // without a tangent has nothing after it and needs the exact store.
        Store3Fast<Exact && !Tangents>(o + 3, Combine3Lanes<1, 2, 3>(m.c0, m.c1, m.c2, tail));
    }
    else
        Store3Fast<Exact>(o, Add(Combine3(m.c0, m.c1, m.c2, v[0], v[1], v[2]), m.c3));
    if constexpr (Tangents)
    {
        // The 16-byte store fills o[9] with a computed lane, so w is put back after it. The
        // tangent's own four floats take the whole store, and no exact form is needed.
        float w = v[9];
        Store4(o + 6, Combine3(m.c0, m.c1, m.c2, v[6], v[7], v[8]));
        o[9] = w;
    }
}

template <class Influence, bool Normals, bool Tangents>
void SkinVertices(const Matrix4x4f* bones, const void* inStart, const void* inEnd, const void* influences, void* outStart)
{
    // Floats per vertex, used as the stride for input and output alike.
    constexpr size_t kFloats = Tangents ? 10 : (Normals ? 6 : 3);
    const float* in = static_cast<const float*>(inStart);
    const float* end = static_cast<const float*>(inEnd);
    // Needed because the last vertex is processed outside the loop, even when the loop runs zero
    // times.
    if (in >= end)
        return;
    // Rounds up, so a partial vertex at the end counts as a whole one: 7 floats at 6 per vertex
    // give (7 + 5) / 6 = 2.
    size_t count = ((size_t)(end - in) + kFloats - 1) / kFloats;
    const Influence* inf = static_cast<const Influence*>(influences);
    float* out = static_cast<float*>(outStart);
    // Starts at 1 to leave one vertex over; in, out and inf then point at it for the exact call.
    for (size_t i = 1; i < count; ++i, in += kFloats, out += kFloats, ++inf)
    {
        PrefetchAhead(in, 256);
        SkinOne<Normals, Tangents, false>(Blend(bones, *inf), in, out);
    }
    SkinOne<Normals, Tangents, true>(Blend(bones, *inf), in, out);
}

template <class Influence>
SkinVerticesKernel Pick(bool normals, bool tangents)
{
    // The tangent is read at float 6, behind a normal, so there is no kernel for tangents alone.
    if (tangents)
        return normals ? SkinVertices<Influence, true, true> : nullptr;
    return normals ? SkinVertices<Influence, true, false> : SkinVertices<Influence, false, false>;
}
}

SkinVerticesKernel GetSkinVerticesKernel(int bonesPerVertex, bool normals, bool tangents)
{
    switch (bonesPerVertex)
    {
    case 1: return Pick<BoneInfluence1>(normals, tangents);
    case 2: return Pick<BoneInfluence2>(normals, tangents);
    case 4: return Pick<BoneInfluence4>(normals, tangents);
    // Three bones have no record type here and end up in this case too, so callers must check for
    // null.
    default: return nullptr;
    }
}
