struct O { float4 c [[color(0)]]; };
fragment O f(texture2d<float> t [[texture(0)]], sampler s [[sampler(0)]])
{
    O o;
    o.c = t.sample(s, t.sample(s, float2(0)).xy, level(t.sample(s, float2(1)).x));
    o.c = t.sample(s);
    return o;
}
