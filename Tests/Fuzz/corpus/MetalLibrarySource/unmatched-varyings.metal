struct I { float4 p [[attribute(0)]]; float4 c [[attribute(3)]]; };
struct V { float4 p [[position]]; float4 c; };
struct F { float4 c; float4 extra; };
struct O { float4 color [[color(0)]]; };
vertex V vs(I i [[stage_in]]) { V v; v.p = i.p; v.c = i.c; return v; }
fragment O fs(F f [[stage_in]]) { O o; o.color = f.c + f.extra; return o; }
fragment O fs2(V f [[stage_in]]) { O o; o.color = f.c; return o; }
