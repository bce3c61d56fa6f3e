//// unlit vertex colour
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// unlit constant colour
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_u.ff_color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// replace texture
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// combiners without the texture, units 4 to 7 read their constants
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
	float3 texcoord2 [[attribute(4)]];
	float3 texcoord3 [[attribute(5)]];
	float3 texcoord5 [[attribute(6)]];
	float3 texcoord6 [[attribute(7)]];
	float3 texcoord7 [[attribute(8)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float2 texcoord1;
	float2 texcoord2;
	float2 texcoord3;
	float2 texcoord5;
	float2 texcoord6;
	float2 texcoord7;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	mtl_o.texcoord1 = mtl_i.texcoord1.xy;
	mtl_o.texcoord2 = mtl_i.texcoord2.xy;
	mtl_o.texcoord3 = mtl_i.texcoord3.xy;
	mtl_o.texcoord5 = mtl_i.texcoord5.xy;
	mtl_o.texcoord6 = mtl_i.texcoord6.xy;
	mtl_o.texcoord7 = mtl_i.texcoord7.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
	float2 texcoord1;
	float2 texcoord2;
	float2 texcoord3;
	float2 texcoord5;
	float2 texcoord6;
	float2 texcoord7;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	texture2d<float> tex2 [[texture(2)]], sampler smp2 [[sampler(2)]],
	texture2d<float> tex3 [[texture(3)]], sampler smp3 [[sampler(3)]],
	texture2d<float> tex4 [[texture(4)]], sampler smp4 [[sampler(4)]],
	texture2d<float> tex5 [[texture(5)]], sampler smp5 [[sampler(5)]],
	texture2d<float> tex6 [[texture(6)]], sampler smp6 [[sampler(6)]],
	texture2d<float> tex7 [[texture(7)]], sampler smp7 [[sampler(7)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 2 */
		float4 texture = tex2.sample(smp2, mtl_i.texcoord2.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 3 */
		float4 texture = tex3.sample(smp3, mtl_i.texcoord3.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 4 */
		float4 prev = color;
		(void)prev;
        color = (mtl_u.textureEnvColor4).rgba;
    }
    {
        /* Combiner 5 */
		float4 texture = tex5.sample(smp5, mtl_i.texcoord5.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = (texture).rgb * (mtl_i.v_color).rgb;
        color.a = (prev).a * (mtl_u.textureEnvColor5).a;
    }
    {
        /* Combiner 6 */
		float4 texture = tex6.sample(smp6, mtl_i.texcoord6.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = ((prev).rgb + (mtl_u.textureEnvColor6).rgb);
        color.a = (texture).a * (mtl_i.v_color).a;
    }
    {
        /* Combiner 7 */
		float4 texture = tex7.sample(smp7, mtl_i.texcoord7.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = (float4(1.0) - mtl_u.textureEnvColor7).aaa;
        color.a = (texture).a * (mtl_i.v_color).a;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// add, add signed, subtract, scaled
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float2 texcoord1;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	mtl_o.texcoord1 = mtl_i.texcoord1.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
	float2 texcoord1;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color.rgb = ((texture).rgb + (mtl_i.v_color).rgb) * float(2.0);
        color.a = ((texture).a + (prev).a - float(0.5));
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = ((prev).rgb - (float4(1.0) - texture).rgb) * float(4.0);
        color.a = ((prev).a - (float4(1.0) - texture).a);
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// interpolate, multiply-add, multiply-subtract
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float2 texcoord1;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	mtl_o.texcoord1 = mtl_i.texcoord1.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
	float2 texcoord1;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color.rgb = mix((mtl_i.v_color).rgb, (texture).rgb, (mtl_u.textureEnvColor0).a);
        color.a = ((texture).a * (mtl_u.textureEnvColor0).a + (mtl_i.v_color).a);
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color.rgb = ((prev).rgb * (mtl_i.v_color).aaa - (texture).rgb);
        color.a = (texture).a * (mtl_i.v_color).a;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// dot products
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
	float3 texcoord2 [[attribute(4)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float2 texcoord1;
	float2 texcoord2;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	mtl_o.texcoord1 = mtl_i.texcoord1.xy;
	mtl_o.texcoord2 = mtl_i.texcoord2.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
	float2 texcoord1;
	float2 texcoord2;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	texture2d<float> tex2 [[texture(2)]], sampler smp2 [[sampler(2)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color.rgb = float3(4.0* dot((texture).rgb - float3(0.5), (mtl_i.v_color).rgb - float3(0.5)));
        color.a = (texture).a;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color = float4(float3(4.0 * dot((prev).rgb - float3(0.5), (texture).rgb - float3(0.5))), (prev).a);
    }
    {
        /* Combiner 2 */
		float4 texture = tex2.sample(smp2, mtl_i.texcoord2.xy);
		float4 prev = color;
		(void)prev;
        color = float4(4.0 * dot((prev).rgb - float3(0.5), (texture).rgb - float3(0.5)));
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// texture matrix, projected
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 tmpTexCoord0 = mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 1);
    mtl_o.texcoord0 = tmpTexCoord0.xy / tmpTexCoord0.w;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// texture matrix
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 tmpTexCoord0 = mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 1);
    mtl_o.texcoord0 = tmpTexCoord0.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// sphere map
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
{
    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord0, 0));
    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);
    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));
    float2 texCoord = refl.xy * m + float2(0.5, 0.5);
    mtl_o.texcoord0 = (mtl_u.matrix_texture0 * float4(texCoord, 0, 0)).xy;
}
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// object and eye linear
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float4 texcoord0;
	float2 texcoord1;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    mtl_o.texcoord0 = mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 1);
    float4 tmpTexCoord1 = mtl_u.matrix_texture1 * float4(mtl_i.texcoord1, 1);
    mtl_o.texcoord1 = tmpTexCoord1.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float4 texcoord0;
	float2 texcoord1;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texture2d<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
	float2 texCoord0 = mtl_i.texcoord0.xy / mtl_i.texcoord0.w;
		float4 texture = tex0.sample(smp0, texCoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xy);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// cube reflection and normal
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
	float3 texcoord1 [[attribute(3)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float3 texcoord0;
	float3 texcoord1;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	mtl_o.texcoord0 = (mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 0)).xyz;
	mtl_o.texcoord0 = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord0);
	mtl_o.texcoord1 = (mtl_u.matrix_texture1 * float4(mtl_i.texcoord1, 0)).xyz;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float3 texcoord0;
	float3 texcoord1;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texturecube<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	texturecube<float> tex1 [[texture(1)]], sampler smp1 [[sampler(1)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xyz);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
    {
        /* Combiner 1 */
		float4 texture = tex1.sample(smp1, mtl_i.texcoord1.xyz);
		float4 prev = color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// cube
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float3 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = (mtl_u.matrix_texture0 * float4(mtl_i.texcoord0, 0)).xyz;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float3 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texturecube<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xyz);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// lighting, no lights
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// lighting without normals
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// directional light, textured
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = mtl_u.mat_diffuse;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computeDirLight(light0, eyeNormal, mat);
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// directional and point
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = mtl_u.mat_diffuse;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computeDirLight(light0, eyeNormal, mat);
	LightSourceParameters light1;
	light1.diffuse = mtl_u.light1Diffuse;
	light1.position = mtl_u.light1Position;
	light1.spotDirection = mtl_u.light1SpotDirection.xyz;
	light1.atten = mtl_u.light1Atten;
	color += computePointLight(light1, eyePosition, eyeNormal, mat);
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// spot, point, directional with specular
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	if (NdotL > 0.0)
	{
		float3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));
		float HdotN = max(dot(eyeNormal, h), 0.0);
		color += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;
    }
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = mtl_u.mat_diffuse;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computeSpotLight(light0, eyePosition, eyeNormal, mat);
	LightSourceParameters light1;
	light1.diffuse = mtl_u.light1Diffuse;
	light1.position = mtl_u.light1Position;
	light1.spotDirection = mtl_u.light1SpotDirection.xyz;
	light1.atten = mtl_u.light1Atten;
	color += computePointLight(light1, eyePosition, eyeNormal, mat);
	LightSourceParameters light2;
	light2.diffuse = mtl_u.light2Diffuse;
	light2.position = mtl_u.light2Position;
	light2.spotDirection = mtl_u.light2SpotDirection.xyz;
	light2.atten = mtl_u.light2Atten;
	color += computeDirLight(light2, eyeNormal, mat);
	LightSourceParameters light3;
	light3.diffuse = mtl_u.light3Diffuse;
	light3.position = mtl_u.light3Position;
	light3.spotDirection = mtl_u.light3SpotDirection.xyz;
	light3.atten = mtl_u.light3Atten;
	color += computeSpotLight(light3, eyePosition, eyeNormal, mat);
	LightSourceParameters light4;
	light4.diffuse = mtl_u.light4Diffuse;
	light4.position = mtl_u.light4Position;
	light4.spotDirection = mtl_u.light4SpotDirection.xyz;
	light4.atten = mtl_u.light4Atten;
	color += computePointLight(light4, eyePosition, eyeNormal, mat);
	LightSourceParameters light5;
	light5.diffuse = mtl_u.light5Diffuse;
	light5.position = mtl_u.light5Position;
	light5.spotDirection = mtl_u.light5SpotDirection.xyz;
	light5.atten = mtl_u.light5Atten;
	color += computeDirLight(light5, eyeNormal, mat);
	LightSourceParameters light6;
	light6.diffuse = mtl_u.light6Diffuse;
	light6.position = mtl_u.light6Position;
	light6.spotDirection = mtl_u.light6SpotDirection.xyz;
	light6.atten = mtl_u.light6Atten;
	color += computeSpotLight(light6, eyePosition, eyeNormal, mat);
	LightSourceParameters light7;
	light7.diffuse = mtl_u.light7Diffuse;
	light7.position = mtl_u.light7Position;
	light7.spotDirection = mtl_u.light7SpotDirection.xyz;
	light7.atten = mtl_u.light7Atten;
	color += computePointLight(light7, eyePosition, eyeNormal, mat);
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// emission from colour
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 normal [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
	float3 color = vertexColor.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = mtl_u.mat_diffuse;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computeDirLight(light0, eyeNormal, mat);
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// ambient and diffuse from colour, constant colour
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	float4 vertexColor = mtl_u.ff_color;
	float3 color = mtl_u.mat_emission.rgb + vertexColor.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = vertexColor;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computePointLight(light0, eyePosition, eyeNormal, mat);
    float alpha = vertexColor.a;
    mtl_o.v_color = float4(color, alpha);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// fog linear
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
    float4 fogColorPreMul;
    float4 fogVar;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	mtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, 1.0));
	mtl_o.fogVar.a = 1.0;
	mtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
    float4 fogColorPreMul;
    float4 fogVar;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba * (mtl_i.v_color).rgba;
    }
	color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// fog exponential, lit
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float3 normal [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
    float4 fogColorPreMul;
    float4 fogVar;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

float3 direction(float4 from, float4 to);
float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);
float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);
float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);
float3 direction(float4 from, float4 to)
{
	return (to.xyz * from.w - from.xyz * to.w);
}

float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)
{
	float NdotL = max(dot(eyeNormal, dirToLight), 0.0);
	float3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;
	return color;
}

float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = light.position.xyz;
    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}

float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat)
{
    float3 dirToLight = direction(eyePosition, light.position);
    float distSqr = dot(dirToLight, dirToLight);
    float att = 1.0 / (1.0 + light.atten.z * distSqr);
    dirToLight *= rsqrt(distSqr);
    float rho = max(dot(dirToLight, light.spotDirection), 0.0);
    float spotAtt = (rho - light.atten.x) * light.atten.y;
    spotAtt = clamp(spotAtt, 0.0, 1.0);
    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);
}
struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
    float4 eyePosition  = mtl_u.mv * mtl_i.pos;
	float3 color = mtl_u.mat_emission.rgb + mtl_u.mat_ambient.rgb * mtl_u.lightmodel_ambient.rgb;
	MaterialParameters mat;
	mat.diffuse = mtl_u.mat_diffuse;
	mat.specular = mtl_u.mat_specular;
	mat.shininess = mtl_u.mat_shininess.x;
	float3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;
	LightSourceParameters light0;
	light0.diffuse = mtl_u.light0Diffuse;
	light0.position = mtl_u.light0Position;
	light0.spotDirection = mtl_u.light0SpotDirection.xyz;
	light0.atten = mtl_u.light0Atten;
	color += computePointLight(light0, eyePosition, eyeNormal, mat);
    float alpha = mtl_u.mat_diffuse.a;
    mtl_o.v_color = float4(color, alpha);
	float _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;
	mtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));
	mtl_o.fogVar.a = 1.0;
	mtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
    float4 fogColorPreMul;
    float4 fogVar;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// fog exponential squared
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
    float4 fogColorPreMul;
    float4 fogVar;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	float _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;
	_patchFog = _patchFog * _patchFog;
	mtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));
	mtl_o.fogVar.a = 1.0;
	mtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
    float4 fogColorPreMul;
    float4 fogVar;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha never
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha less
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    if(color.a >= mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha equal
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    if(color.a != mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha less or equal
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    if(color.a > mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha greater, fogged
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
    float4 fogColorPreMul;
    float4 fogVar;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	mtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, 1.0));
	mtl_o.fogVar.a = 1.0;
	mtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
    float4 fogColorPreMul;
    float4 fogVar;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
	color = color * mtl_i.fogVar + mtl_i.fogColorPreMul;
    if(color.a <= mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha not equal
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    if(color.a == mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
//// alpha greater or equal, textured
#include <metal_stdlib>
using namespace metal;


/* Vertex Program */

struct ffpMtlVProgInput
{
	float4	pos [[attribute(0)]];
	float4 color [[attribute(1)]];
	float3 texcoord0 [[attribute(2)]];
};
struct ffpMtlVProgOutput
{
	float4	screen_pos [[position]];
	float4	v_color;
	float2 texcoord0;
	float	point_sz [[point_size]];
};

struct LightSourceParameters
{
	float4	diffuse;
	float4	position;
	float4	atten;
	float3	spotDirection;
};
struct MaterialParameters
{
	float4	diffuse;
	float4	specular;
	float	shininess;
};

struct ffpMtlVProgUniform
{
	float4x4	mvp;
	float4x4	mv;
	float4x4	mv_invt;
	float4x4	normalMatrix;
	float4x4	matrix_texture0;
	float4x4	matrix_texture1;
	float4x4	matrix_texture2;
	float4x4	matrix_texture3;
	float4x4	matrix_texture4;
	float4x4	matrix_texture5;
	float4x4	matrix_texture6;
	float4x4	matrix_texture7;
	float4	fogColor;
	float4	fogParams;
	float4	lightmodel_ambient;
	float4	ff_color;
	float4	mat_ambient;
	float4	mat_diffuse;
	float4	mat_specular;
	float4	mat_shininess;
	float4	mat_emission;
	float4	light0Diffuse;
	float4	light1Diffuse;
	float4	light2Diffuse;
	float4	light3Diffuse;
	float4	light4Diffuse;
	float4	light5Diffuse;
	float4	light6Diffuse;
	float4	light7Diffuse;
	float4	light0Position;
	float4	light1Position;
	float4	light2Position;
	float4	light3Position;
	float4	light4Position;
	float4	light5Position;
	float4	light6Position;
	float4	light7Position;
	float4	light0SpotDirection;
	float4	light1SpotDirection;
	float4	light2SpotDirection;
	float4	light3SpotDirection;
	float4	light4SpotDirection;
	float4	light5SpotDirection;
	float4	light6SpotDirection;
	float4	light7SpotDirection;
	float4	light0Atten;
	float4	light1Atten;
	float4	light2Atten;
	float4	light3Atten;
	float4	light4Atten;
	float4	light5Atten;
	float4	light6Atten;
	float4	light7Atten;
};
vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant ffpMtlVProgUniform& mtl_u [[buffer(0)]])
{
	ffpMtlVProgOutput mtl_o;
	mtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;
	mtl_o.point_sz = 1.0f;
	mtl_o.texcoord0 = mtl_i.texcoord0.xy;
	float4 vertexColor = mtl_i.color;
    mtl_o.v_color = vertexColor;
	return mtl_o;
};


/* Fragment Shader */

struct ffpMtlFShaderInput
{
	float4 v_color;
	float2 texcoord0;
};
struct ffpMtlFShaderOutput
{
	float4 fragData0 [[color(0)]];
};
struct ffpMtlFShaderUniform
{
	float4	textureEnvColor0;
	float4	textureEnvColor1;
	float4	textureEnvColor2;
	float4	textureEnvColor3;
	float4	textureEnvColor4;
	float4	textureEnvColor5;
	float4	textureEnvColor6;
	float4	textureEnvColor7;
	float4	alphaTestReference;
};
fragment ffpMtlFShaderOutput ffpMtlFShaderMain(
	ffpMtlFShaderInput mtl_i [[stage_in]],
	texture2d<float> tex0 [[texture(0)]], sampler smp0 [[sampler(0)]],
	constant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]
)
{
	ffpMtlFShaderOutput mtl_o;
    float4 color = mtl_i.v_color;
    {
        /* Combiner 0 */
		float4 texture = tex0.sample(smp0, mtl_i.texcoord0.xy);
		float4 prev = mtl_i.v_color;
		(void)prev;
        color = (texture).rgba;
    }
    if(color.a < mtl_u.alphaTestReference.a)
        discard_fragment();
	mtl_o.fragData0 = color;
	return mtl_o;
};
