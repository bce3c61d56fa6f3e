#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/ObjectDestruction.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelMap.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/ImmediateDrawing.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Tintora/ShaderKeywords.h"
#include "Tests/Runtime/Shaders/ShaderTestFixture.h"

namespace
{
// Keeps what the four pass-state paths of the device were given, direct and recording alike. Recording is
// switched on by the test; the recording variants can also be left to the base device (which logs).
class PassStateDevice : public TextureTestDevice
{
public:
    void Record(bool recording, bool overrideRecording = true)
    {
        SetRecording(recording);
        m_OverrideRecording = overrideRecording;
    }

    void SetBlendState(const DeviceBlendState* state, float alphaRef) override
    {
        calls.push_back("SetBlendState");
        blend = state;
        alphaReference = alphaRef;
        TextureTestDevice::SetBlendState(state, alphaRef);
    }
    void SetMaterial(const GfxMaterialParams& params) override
    {
        calls.push_back("SetMaterial");
        material = params;
    }
    void SetColor(const float value[4]) override
    {
        calls.push_back("SetColor");
        for (int i = 0; i < 4; ++i)
            color[i] = value[i];
        TextureTestDevice::SetColor(value);
    }
    void EnableFog(const GfxFogParams& params) override
    {
        calls.push_back("EnableFog");
        fog = params;
        TextureTestDevice::EnableFog(params);
    }

    void RecordSetBlendState(const DeviceBlendState* state, const Tintora::FloatRef& alphaRef,
                             const Tintora::PropertySheet* props) override
    {
        if (!m_OverrideRecording)
            return GfxDevice::RecordSetBlendState(state, alphaRef, props);
        calls.push_back("RecordSetBlendState");
        blend = state;
        recordedFloats = {&alphaRef};
        sheet = props;
    }
    void RecordSetMaterial(const Tintora::ColorRef& ambient, const Tintora::ColorRef& diffuse,
                           const Tintora::ColorRef& specular, const Tintora::ColorRef& emission,
                           const Tintora::FloatRef& shininess, const Tintora::PropertySheet* props) override
    {
        if (!m_OverrideRecording)
            return GfxDevice::RecordSetMaterial(ambient, diffuse, specular, emission, shininess, props);
        calls.push_back("RecordSetMaterial");
        recordedColors = {&ambient, &diffuse, &specular, &emission};
        recordedFloats = {&shininess};
        sheet = props;
    }
    void RecordSetColor(const Tintora::ColorRef& value, const Tintora::PropertySheet* props) override
    {
        if (!m_OverrideRecording)
            return GfxDevice::RecordSetColor(value, props);
        calls.push_back("RecordSetColor");
        recordedColors = {&value};
        sheet = props;
    }
    void RecordEnableFog(int fogMode, const Tintora::FloatRef& start, const Tintora::FloatRef& end,
                         const Tintora::FloatRef& density, const Tintora::ColorRef& value,
                         const Tintora::PropertySheet* props) override
    {
        if (!m_OverrideRecording)
            return GfxDevice::RecordEnableFog(fogMode, start, end, density, value, props);
        calls.push_back("RecordEnableFog");
        recordedMode = fogMode;
        recordedFloats = {&start, &end, &density};
        recordedColors = {&value};
        sheet = props;
    }

    std::vector<std::string> calls;
    const DeviceBlendState* blend = nullptr;
    float alphaReference = -1;
    GfxMaterialParams material;
    float color[4] = {};
    GfxFogParams fog;
    std::vector<const Tintora::FloatRef*> recordedFloats;
    std::vector<const Tintora::ColorRef*> recordedColors;
    int recordedMode = -1;
    const Tintora::PropertySheet* sheet = nullptr;

private:
    bool m_OverrideRecording = true;
};

// A sheet with one float and one vector property, and refs that are literals or read them; the pass-state
// device is the current one.
class PassStateTest : public ShaderTest
{
protected:
    void SetUp() override
    {
        ShaderTest::SetUp();
        sheet.SetFloat(floatName, 0.25f);
        sheet.SetVector(vectorName, Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
    }
    static Tintora::FloatRef Literal(float value) { return Tintora::FloatRef{value, -1}; }
    Tintora::FloatRef FromSheet() const { return Tintora::FloatRef{99, floatName}; }
    static Tintora::ColorRef Components(Tintora::FloatRef r, Tintora::FloatRef g, Tintora::FloatRef b,
                                        Tintora::FloatRef a, int vectorProperty = -1)
    {
        Tintora::ColorRef ref;
        ref.components[0] = r;
        ref.components[1] = g;
        ref.components[2] = b;
        ref.components[3] = a;
        ref.property = vectorProperty;
        return ref;
    }

    PassStateDevice recorder;
    Tintora::PropertySheet sheet;
    const int floatName = FastPropertyName("_PassStateFloat").index;
    const int vectorName = FastPropertyName("_PassStateVector").index;
};

// The resolution rules: a value without a property is its literal; one with a property reads the sheet; a
// colour with a vector property reads the whole colour from the sheet even when its components carry
// properties of their own; without one, each component resolves by itself. Guards against reading the
// literal of a property value, or the components of a vector-valued colour.
TEST_F(PassStateTest, ColorValuesResolveByTheRules)
{
    struct Case
    {
        const char* what;
        Tintora::ColorRef ref;
        float expected[4];
    };
    const Case cases[] = {
        {"literals", Components(Literal(1), Literal(0.5f), Literal(0), Literal(0.75f)), {1, 0.5f, 0, 0.75f}},
        {"one component from the sheet", Components(Literal(1), FromSheet(), Literal(0), Literal(1)), {1, 0.25f, 0, 1}},
        {"vector property",
         Components(Literal(1), Literal(1), Literal(1), Literal(1), vectorName),
         {0.1f, 0.2f, 0.3f, 0.4f}},
        {"vector property over component properties",
         Components(FromSheet(), FromSheet(), FromSheet(), FromSheet(), vectorName),
         {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases)
    {
        SetColorFromProperties(c.ref, sheet);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(recorder.color[i], c.expected[i]) << c.what << " component " << i;
    }
}

// Fog: the mode as given, the colour, then start, end and density from the values in the order received
// (a, b, c), each literal or from the sheet. Guards against the record's field order (mode, colour, start...)
// leaking into the argument order, and against a property index being used as a literal.
TEST_F(PassStateTest, FogValuesResolveIntoTheRecordFields)
{
    struct Case
    {
        const char* what;
        Tintora::FloatRef start, end, density;
        float expectedStart, expectedEnd, expectedDensity;
    };
    const Case cases[] = {
        {"literals", Literal(1), Literal(10), Literal(0.5f), 1, 10, 0.5f},
        {"start from the sheet", FromSheet(), Literal(10), Literal(0.5f), 0.25f, 10, 0.5f},
        {"density from the sheet", Literal(1), Literal(10), FromSheet(), 1, 10, 0.25f},
    };
    for (const Case& c : cases)
    {
        SetFogFromProperties(kFogExp2, c.start, c.end, c.density,
                             Components(Literal(0.5f), Literal(0.5f), Literal(0.5f), Literal(1)), sheet);
        EXPECT_EQ(recorder.fog.mode, kFogExp2) << c.what;
        EXPECT_FLOAT_EQ(recorder.fog.start, c.expectedStart) << c.what;
        EXPECT_FLOAT_EQ(recorder.fog.end, c.expectedEnd) << c.what;
        EXPECT_FLOAT_EQ(recorder.fog.density, c.expectedDensity) << c.what;
        EXPECT_FLOAT_EQ(recorder.fog.color[0], 0.5f) << c.what;
        EXPECT_FLOAT_EQ(recorder.fog.color[3], 1) << c.what;
    }
}

// Material and blend state: the four colours land in ambient, diffuse, specular and emissive in that order, the
// shininess and the alpha reference resolve like any float. Guards against swapped colour slots.
TEST_F(PassStateTest, MaterialAndBlendValuesResolve)
{
    const Tintora::ColorRef ambient = Components(Literal(1), Literal(0), Literal(0), Literal(1));
    const Tintora::ColorRef diffuse = Components(Literal(0), Literal(1), Literal(0), Literal(1));
    const Tintora::ColorRef specular = Components(Literal(0), Literal(0), Literal(1), Literal(1), vectorName);
    const Tintora::ColorRef emission = Components(FromSheet(), Literal(0), Literal(0), Literal(0));
    SetMaterialFromProperties(ambient, diffuse, specular, emission, FromSheet(), sheet);
    EXPECT_FLOAT_EQ(recorder.material.ambient[0], 1);
    EXPECT_FLOAT_EQ(recorder.material.diffuse[1], 1);
    EXPECT_FLOAT_EQ(recorder.material.specular[2], 0.3f);
    EXPECT_FLOAT_EQ(recorder.material.emissive[0], 0.25f);
    EXPECT_FLOAT_EQ(recorder.material.shininess, 0.25f);

    const DeviceBlendState* state = recorder.CreateBlendState(BlendStateDesc());
    SetBlendStateFromProperties(state, Literal(0.5f), sheet);
    EXPECT_EQ(recorder.blend, state);
    EXPECT_FLOAT_EQ(recorder.alphaReference, 0.5f);
    SetBlendStateFromProperties(state, FromSheet(), sheet);
    EXPECT_FLOAT_EQ(recorder.alphaReference, 0.25f);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"SetMaterial", "SetBlendState", "SetBlendState"}));
}

// While the device records a display list nothing is resolved: the recording variants get the very values
// and the sheet, in the order received, and the direct variants are not called. Guards against resolving
// (and so freezing) property values into a list that is played later with other sheet contents.
TEST_F(PassStateTest, RecordingHandsOnUnresolvedValues)
{
    recorder.Record(true);
    const Tintora::FloatRef a = FromSheet(), b = Literal(2), c = Literal(3);
    const Tintora::ColorRef red = Components(Literal(1), Literal(0), Literal(0), Literal(1), vectorName);
    const Tintora::ColorRef green = Components(Literal(0), Literal(1), Literal(0), Literal(1));

    SetFogFromProperties(kFogLinear, a, b, c, red, sheet);
    EXPECT_EQ(recorder.recordedMode, kFogLinear);
    EXPECT_EQ(recorder.recordedFloats, (std::vector<const Tintora::FloatRef*>{&a, &b, &c}));
    EXPECT_EQ(recorder.recordedColors, (std::vector<const Tintora::ColorRef*>{&red}));
    EXPECT_EQ(recorder.sheet, &sheet);

    SetMaterialFromProperties(red, green, green, red, a, sheet);
    EXPECT_EQ(recorder.recordedColors, (std::vector<const Tintora::ColorRef*>{&red, &green, &green, &red}));
    EXPECT_EQ(recorder.recordedFloats, (std::vector<const Tintora::FloatRef*>{&a}));

    SetColorFromProperties(green, sheet);
    EXPECT_EQ(recorder.recordedColors, (std::vector<const Tintora::ColorRef*>{&green}));

    SetBlendStateFromProperties(nullptr, c, sheet);
    EXPECT_EQ(recorder.recordedFloats, (std::vector<const Tintora::FloatRef*>{&c}));

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"RecordEnableFog", "RecordSetMaterial", "RecordSetColor",
                                                        "RecordSetBlendState"}));
}

// A device that sets its recording flag without recording variants of its own gets the base device's error
// for each of the four, and nothing reaches the direct variants.
// Guards against a recording flag silently dropping pass state.
TEST_F(PassStateTest, RecordingOnADeviceWithoutRecordingLogs)
{
    recorder.Record(true, false);
    const Tintora::FloatRef value = Literal(1);
    const Tintora::ColorRef white = Components(value, value, value, value);
    SetFogFromProperties(kFogLinear, value, value, value, white, sheet);
    SetMaterialFromProperties(white, white, white, white, value, sheet);
    SetColorFromProperties(white, sheet);
    SetBlendStateFromProperties(nullptr, value, sheet);
    EXPECT_EQ(log.Errors(), std::vector<std::string>(4, "GfxDevice does not support recording"));
    EXPECT_TRUE(recorder.calls.empty());
}

// Applying a pass goes through the pass-state functions: a pass whose colour and alpha reference read the
// sheet reaches the device with the sheet's values, and with the device recording the same pass hands on the
// unresolved values instead. Guards against the pass state resolving values itself past the recording check.
TEST_F(PassStateTest, AppliedPassUsesThePassStateFunctions)
{
    Shader* shader = MakeShader("Shader \"PassStateApplied\" { Properties { _Tint (\"t\", Color) = (1,1,1,1) "
                                "_Cutoff (\"c\", Float) = 0.5 } SubShader { " +
                                ProgramPass("Color [_Tint] AlphaTest Greater [_Cutoff]") + " } }");
    ASSERT_NE(shader, nullptr);
    Tintora::PropertySheet props;
    props.SetVector(FastPropertyName("_Tint").index, Vector4f(0.2f, 0.4f, 0.6f, 0.8f));
    props.SetFloat(FastPropertyName("_Cutoff").index, 0.3f);
    const int subShader = shader->GetActiveSubShaderIndex();
    shader->ApplyPass(subShader, 0, 0, props);
    EXPECT_FLOAT_EQ(recorder.color[1], 0.4f);
    EXPECT_FLOAT_EQ(recorder.alphaReference, 0.3f);

    recorder.calls.clear();
    recorder.Record(true);
    shader->ApplyPass(subShader, 0, 0, props);
    const auto called = [&](const char* name)
    { return std::find(recorder.calls.begin(), recorder.calls.end(), name) != recorder.calls.end(); };
    EXPECT_TRUE(called("RecordSetColor"));
    EXPECT_TRUE(called("RecordSetBlendState"));
    EXPECT_FALSE(called("SetColor"));
    EXPECT_FALSE(called("SetBlendState"));
    EXPECT_EQ(recorder.sheet, &props);
}

// A null device whose current target is 640 x 480.
class TargetSizeDevice : public TextureTestDevice
{
public:
    int GetCurrentTargetWidth() const override { return 640; }
    int GetCurrentTargetHeight() const override { return 480; }

    std::vector<NullGfxCallRecord> CallsOf(NullGfxCall call) const
    {
        std::vector<NullGfxCallRecord> found;
        for (const NullGfxCallRecord& record : GetCalls())
            if (record.call == call)
                found.push_back(record);
        return found;
    }
};

class ImmediateDrawTest : public ShaderTest
{
protected:
    TargetSizeDevice target;
};

// Sub-mesh k of the mesh holds k + 1 triangles, so a draw's primitive count names its sub-mesh. An index past
// the last sub-mesh draws the last one, -1 draws them all in order; either way the view and world matrices the
// device had come back (no camera is rendering).
TEST_F(ImmediateDrawTest, DrawMeshNowPicksItsSubMeshesAndGivesTheMatricesBack)
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f positions[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    mesh->SetVertices(positions, 3);
    mesh->SetSubMeshCount(3, false);
    const int32_t triangles[18] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
    for (uint32_t k = 0; k < 3; ++k)
        ASSERT_TRUE(mesh->SetTriangles(triangles, 3 * (k + 1), k));

    Matrix4x4f view, world, placed;
    view.SetTranslate(Vector3f(0, 0, -5));
    world.SetTranslate(Vector3f(3, 0, 0));
    placed.SetTranslate(Vector3f(0, 2, 0));
    VertexChannelMap channels;
    struct Case
    {
        int subMesh;
        std::vector<int> primitives;
    } cases[] = {{0, {1}}, {2, {3}}, {7, {3}}, {-1, {1, 2, 3}}};
    for (const Case& c : cases)
    {
        target.SetViewMatrix(view);
        target.SetWorldMatrix(world);
        target.ClearCalls();
        DrawMeshNow(channels, *mesh, placed, c.subMesh);
        std::vector<int> drawn;
        for (const NullGfxCallRecord& record : target.CallsOf(NullGfxCall::Draw))
            drawn.push_back(record.b);
        EXPECT_EQ(drawn, c.primitives) << "sub-mesh " << c.subMesh;
        EXPECT_EQ(std::memcmp(target.GetViewMatrix().GetPtr(), view.GetPtr(), 64), 0) << c.subMesh;
        EXPECT_EQ(std::memcmp(target.GetWorldMatrix().GetPtr(), world.GetPtr(), 64), 0) << c.subMesh;
    }
    DestroyObjectImmediately(mesh);
}

// The device clears only a viewport that covers the whole target; a part of it is cleared with a quad, which
// never reaches the device's clear.
TEST_F(ImmediateDrawTest, OnlyAWholeTargetViewportIsClearedByTheDevice)
{
    const float color[4] = {0.5f, 0.25f, 0, 1};
    struct Case
    {
        int viewport[4];
        size_t deviceClears;
    } cases[] = {{{0, 0, 640, 480}, 1}, {{0, 0, 320, 240}, 0}, {{10, 0, 630, 480}, 0}};
    for (const Case& c : cases)
    {
        target.SetViewport(c.viewport[0], c.viewport[1], c.viewport[2], c.viewport[3]);
        target.ClearCalls();
        ClearRenderTarget(7, color, 1.0f, 0);
        const std::vector<NullGfxCallRecord> clears = target.CallsOf(NullGfxCall::Clear);
        ASSERT_EQ(clears.size(), c.deviceClears) << c.viewport[2] << " x " << c.viewport[3];
        if (!clears.empty())
        {
            EXPECT_EQ(clears[0].a, 7);
        }
    }
}
} // namespace
