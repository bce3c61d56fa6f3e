struct A { float4 x; ;
vertex A f(A a [[stage_in]]) { return a; }
