/*
 * Holds the vertices, UVs and colours of one piece of geometry and copies them into shared output
 * buffers. ApplyTransform must run before WriteToBuffers, which takes its positions, normal and
 * tangent from the transformed results. The source vertices stay untouched, so a new matrix can be
 * applied without filling them again.
 */
#include "UiToolkit/UIGeometry.h"

#include "UiToolkit/UiToolkitImage.h"

namespace UiToolkit
{

UIGeometry::UIGeometry()
    : verts(ScriptRuntime::New<BetterList<OrrinEngine::Vector3>>()),
      uvs(ScriptRuntime::New<BetterList<OrrinEngine::Vector2>>()),
      cols(ScriptRuntime::New<BetterList<OrrinEngine::Color32>>()),
      mRtpVerts(ScriptRuntime::New<BetterList<OrrinEngine::Vector3>>())
{
}

void UIGeometry::Clear()
{
    verts->Clear();
    uvs->Clear();
    cols->Clear();
    mRtpVerts->Clear();
}

void UIGeometry::ApplyTransform(OrrinEngine::Matrix4x4 m)
{
    // Clearing comes before the empty check, so geometry without vertices does not keep an earlier
    // transformed result.
    mRtpVerts->Clear();
    const int32_t count = verts->size;
    if (count == 0)
        return;
    const OrrinEngine::Vector3* from = verts->buffer->Data();
    OrrinEngine::Vector3* to = mRtpVerts->AddSpace(count);
    for (int32_t i = 0; i < count; ++i)
    {
        const OrrinEngine::Vector3 v = from[i];
        // The matrix is applied as three rows plus a translation. With m00 = 2, m03 = 5 and the
        // other terms of the row 0, an x of 3 becomes 11.
        to[i] = OrrinEngine::Vector3(m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03,
                                     m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13,
                                     m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23);
    }
    mRtpNormal = OrrinEngine::Vector3::Normalize(m.MultiplyVector(OrrinEngine::Vector3(0.0f, 0.0f, -1.0f)));
    const OrrinEngine::Vector3 r =
        OrrinEngine::Vector3::Normalize(m.MultiplyVector(OrrinEngine::Vector3(1.0f, 0.0f, 0.0f)));
    mRtpTan = OrrinEngine::Vector4(r.x, r.y, r.z, -1.0f);
}

void UIGeometry::WriteToBuffers(BetterList<OrrinEngine::Vector3>* v, BetterList<OrrinEngine::Vector2>* u,
                                BetterList<OrrinEngine::Color32>* c, BetterList<OrrinEngine::Vector3>* n,
                                BetterList<OrrinEngine::Vector4>* t)
{
    if (mRtpVerts == nullptr || mRtpVerts->size == 0)
        return;
    // The count comes from the vertices alone, so uvs and cols must hold at least as many entries.
    const int32_t count = mRtpVerts->size;
    std::copy_n(mRtpVerts->buffer->Data(), count, ScriptRuntime::NullCheck(v)->AddSpace(count));
    std::copy_n(uvs->buffer->Data(), count, ScriptRuntime::NullCheck(u)->AddSpace(count));
    std::copy_n(cols->buffer->Data(), count, ScriptRuntime::NullCheck(c)->AddSpace(count));
    // Normals are optional, and without them tangents are skipped too. A caller that passes n must
    // also pass t. All vertices share one normal and one tangent.
    if (n == nullptr)
        return;
    std::fill_n(n->AddSpace(count), count, mRtpNormal);
    std::fill_n(ScriptRuntime::NullCheck(t)->AddSpace(count), count, mRtpTan);
}

}

SCRIPT_DEFINE_CLASS(UiToolkit::UIGeometry, System::Object, "", "UIGeometry", UiToolkit::GetScriptImage)
{
    using namespace ScriptRuntime;
    SCRIPT_FIELD(verts);
    SCRIPT_FIELD(uvs);
    SCRIPT_FIELD(cols);
    SCRIPT_FIELD(mRtpVerts, kFieldPrivate);
    SCRIPT_FIELD(mRtpNormal, kFieldPrivate);
    SCRIPT_FIELD(mRtpTan, kFieldPrivate);
    SCRIPT_METHOD(get_hasVertices);
    SCRIPT_METHOD(get_hasTransformed);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(ApplyTransform);
    SCRIPT_METHOD(WriteToBuffers);
}
