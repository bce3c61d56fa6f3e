#include <metal_stdlib>
using namespace metal;
struct G { float4 a; float4 b; };
struct O { half4 c [[color(0)]]; };
float4 pick(thread const float4& a, thread const float4& b, thread float4& smaller)
{
    smaller = select(a, b, b < a);
    return float4(a >= b);
}
fragment O fs(constant G& g [[buffer(0)]])
{
    O o;
    float4 m;
    float4 ge = pick(g.a, g.b, m);
    bool4 same = g.a == g.b;
    float chained = g.a.x < g.b.x == g.a.z <= g.b.z ? 0.0 : 1.0;
    o.c = half4(m + ge + float4(same) + chained + float4(g.a > 0.4));
    return o;
}
