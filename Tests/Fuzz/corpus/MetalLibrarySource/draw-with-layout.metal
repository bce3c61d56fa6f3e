#include <metal_stdlib>
using namespace metal;
struct VertexIn
{
    float2 pos [[attribute(0)]];
    float4 tint [[attribute(1)]];
};
struct VertexOut
{
    float4 tint;
    float4 position [[position]];
    float2 uv;
};
struct FragmentIn
{
    float2 uv;
    float4 tint;
};
struct Globals
{
    float3 offset;
    float scale;
    half4 halves;
    bool flag;
    float4x4 matrix;
    half4x4 halfMatrix;
};
struct FragmentOut
{
    half4 color [[color(0)]];
};
float4 shade(float4 c, float s);
vertex VertexOut vmain(VertexIn in [[stage_in]], constant Globals& g [[buffer(0)]])
{
    VertexOut out = {};
    out.position = g.matrix * float4(in.pos, 0.0, 1.0);
    out.uv = in.pos * 0.5 + 0.5;
    out.tint = in.tint;
    return out;
};
fragment FragmentOut fmain(FragmentIn in [[stage_in]], constant Globals& g [[buffer(0)]],
                           texture2d<float> tex [[texture(1)]], sampler smp [[sampler(1)]])
{
    FragmentOut out;
    float4 texel = tex.sample(smp, in.uv);
    float red = g.flag ? saturate(g.offset.z * g.scale) : 0.0h;
    out.color = half4(shade(float4(red, float(g.halves.y), float(g.halfMatrix[1][2]), 1.0), 1.0f) * texel);
    if (in.tint.a < 0.5)
        discard_fragment();
    return out;
};
float4 shade(float4 c, float s)
{
    (void)s;
    return c;
}
