/*
 * Writes the Metal source of a vertex program that imitates fixed-function lighting,
 * texture-coordinate generation and fog for one key. EmitFixedFunctionVertexProgram sets the
 * order: input and output structs, light and material structs, the lighting functions if needed,
 * the uniform struct, then the main function. The helpers write pieces of that text and share
 * names such as eyePosition, vertexColor and mtl_o, so a piece may only use what an earlier one
 * has declared. Branches on the key are taken while the text is written, so the shader itself
 * holds only the chosen paths.
 */
#include "Runtime/Metal/FixedFunctionMetal.h"

#include <ostream>

// The vertex program of a fixed-function key. The text is fixed to the character, since the same text is
// compiled everywhere and its entry point is found by name.

namespace
{
// False only when bit 0x1 is set and both 0x20 and 0x40 are clear. Flags of 0x81 mask to 0x1 and
// give false, while 0x21 and 0x80 give true.
bool VertexDeclaresColor(const FixedFunctionKey& key)
{
    // Lighting without colour material reads no vertex colour at all.
    return (key.flags & 0x61) != 0x1;
}

// The text stops inside computeLighting, after the diffuse term, so that the specular block can be
// added before the return. direction() leaves its result unnormalised and weighs each point by the
// other's w: from (1,2,3,1) to (4,6,3,1) gives (3,4,0), while a target with w 0 gives its own xyz
// scaled by from.w.
const char* const kVertexLightingLibrary[] = {
    "float3 direction(float4 from, float4 to);\n",
    "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat);\n",
    "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n",
    "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);\n",
    "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, MaterialParameters mat);\n",
    "float3 direction(float4 from, float4 to)\n",
    "{\n",
    "\treturn (to.xyz * from.w - from.xyz * to.w);\n",
    "}\n\n",
    "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, MaterialParameters mat)\n",
    "{\n",
    "\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n",
    "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n",
};

// The half vector takes (0,0,1) as the direction to the viewer for every vertex. The test on NdotL
// keeps highlights off surfaces turned away from the light.
const char* const kVertexSeparateSpecular[] = {
    "\tif (NdotL > 0.0)\n",
    "\t{\n",
    "\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n",
    "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n",
    "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n",
    "    }\n",
};

// Shared by point and spot lights. The squared distance has to be taken before dirToLight is
// scaled to unit length: with distSqr 4 and atten.z 0.25, att is 1 / (1 + 1) = 0.5 and the vector
// is then multiplied by 0.5.
const char* const kVertexPointDistance[] = {
    "    float3 dirToLight = direction(eyePosition, light.position);\n",
    "    float distSqr = dot(dirToLight, dirToLight);\n",
    "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n",
    "    dirToLight *= rsqrt(distSqr);\n",
};

void EmitVertexLines(std::ostream& out, const char* const* lines, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out << lines[i];
}

void EmitVertexLightingLibrary(std::ostream& out, const FixedFunctionKey& key)
{
    EmitVertexLines(out, kVertexLightingLibrary, std::size(kVertexLightingLibrary));
    if (key.flags & FixedFunctionKey::kSeparateSpecular)
        EmitVertexLines(out, kVertexSeparateSpecular, std::size(kVertexSeparateSpecular));
    // Closes computeLighting, whose body the tables left open. A directional light uses
    // position.xyz unnormalised as the direction to the light, so the uniform has to hold a unit
    // vector.
    out << "\treturn color;\n"
        << "}\n\n"
        << "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n"
        << "{\n"
        << "    float3 dirToLight = light.position.xyz;\n"
        << "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
        << "}\n\n"
        << "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n"
        << "{\n";
    EmitVertexLines(out, kVertexPointDistance, std::size(kVertexPointDistance));
    out << "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
        << "}\n\n"
        << "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
           "MaterialParameters mat)\n"
        << "{\n";
    EmitVertexLines(out, kVertexPointDistance, std::size(kVertexPointDistance));
    // The cone falls off linearly in the cosine: with atten.x 0.5 and atten.y 4, rho 0.75 gives 1,
    // 0.625 gives 0.5, and 0.5 or less gives 0. Since dirToLight runs from vertex to light,
    // spotDirection has to point back against the beam.
    out << "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
        << "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
        << "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
        << "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n"
        << "}\n";
}

// Writes the assignment of one unit's output coordinate. The cube test comes first, so the texgen
// modes below it apply to other textures only, and mode 4 acts only on cubes.
void EmitVertexTexCoord(std::ostream& out, const FixedFunctionKey& key, int j)
{
    const int mode = key.texGenModes[j];
    if (key.IsCube(j))
    {
        // The w of 0 leaves the matrix's translation out, as suits a direction. In mode 4 the
        // result is then used as the normal about which the eye position is reflected.
        out << "\tmtl_o.texcoord" << j << " = (mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 0)).xyz;\n";
        if (mode == 4)
            out << "\tmtl_o.texcoord" << j << " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" << j
                << ");\n";
    }
    else if (mode == 1)
    {
        // Sphere mapping, with the input coordinate serving as the normal. The braces let several
        // units declare n, refl and m. For an eye position of (0,0,-1) and normal (0,0,1), refl is
        // (0,0,2), m is 0.25 and the coordinate is the centre, (0.5, 0.5).
        out << "{\n"
            << "    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" << j << ", 0));\n"
            << "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
            << "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
            << "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
            << "    mtl_o.texcoord" << j << " = (mtl_u.matrix_texture" << j << " * float4(texCoord, 0, 0)).xy;\n"
            << "}\n";
    }
    else if (mode == 2)
        out << "    mtl_o.texcoord" << j << " = mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 1);\n";
    else if (key.Transforms(j))
    {
        // No braces here, so the unit number in the temporary's name keeps units apart. A
        // projected unit is divided per vertex: (2,4,0,2) becomes (1,2).
        out << "    float4 tmpTexCoord" << j << " = mtl_u.matrix_texture" << j << " * float4(mtl_i.texcoord" << j
            << ", 1);\n"
            << "    mtl_o.texcoord" << j << " = tmpTexCoord" << j;
        if (key.Projects(j))
            out << ".xy / tmpTexCoord" << j << ".w;\n";
        else
            out << ".xy;\n";
    }
    else
        out << "\tmtl_o.texcoord" << j << " = mtl_i.texcoord" << j << ".xy;\n";
}

void EmitVertexColor(std::ostream& out, const FixedFunctionKey& key)
{
    const bool lighting = (key.flags & FixedFunctionKey::kLighting) != 0;
    if (!lighting)
    {
        out << "    mtl_o.v_color = vertexColor;\n";
        return;
    }
    // Emission, ambient and diffuse each come from the vertex colour or the material. Naming
    // vertexColor here relies on the main function having declared it.
    const char* E = (key.flags & FixedFunctionKey::kEmissionFromColor) ? "vertexColor" : "mtl_u.mat_emission";
    const bool fromColor = (key.flags & FixedFunctionKey::kAmbientDiffuseFromColor) != 0;
    const char* A = fromColor ? "vertexColor" : "mtl_u.mat_ambient";
    const char* D = fromColor ? "vertexColor" : "mtl_u.mat_diffuse";
    out << "\tfloat3 color = " << E << ".rgb + " << A << ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
    // Without lights or normals only emission and ambient remain, and the material and light
    // structs are not filled.
    if (key.lightCount > 0 && (key.flags & FixedFunctionKey::kHasNormals))
    {
        out << "\tMaterialParameters mat;\n"
            << "\tmat.diffuse = " << D << ";\n"
            << "\tmat.specular = mtl_u.mat_specular;\n"
            << "\tmat.shininess = mtl_u.mat_shininess.x;\n"
            << "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
        for (int k = 0; k < key.lightCount; ++k)
        {
            out << "\tLightSourceParameters light" << k << ";\n"
                << "\tlight" << k << ".diffuse = mtl_u.light" << k << "Diffuse;\n"
                << "\tlight" << k << ".position = mtl_u.light" << k << "Position;\n"
                << "\tlight" << k << ".spotDirection = mtl_u.light" << k << "SpotDirection.xyz;\n"
                << "\tlight" << k << ".atten = mtl_u.light" << k << "Atten;\n";
            // Type 0 is a spot light, 1 directional, and any other value a point light. Each
            // function clamps its own result to 0..1, but the sum is not clamped here.
            switch (key.LightType(k))
            {
            case 0: out << "\tcolor += computeSpotLight(light" << k << ", eyePosition, eyeNormal, mat);\n"; break;
            case 1: out << "\tcolor += computeDirLight(light" << k << ", eyeNormal, mat);\n"; break;
            default: out << "\tcolor += computePointLight(light" << k << ", eyePosition, eyeNormal, mat);\n"; break;
            }
        }
    }
    // Alpha comes from the diffuse source alone; lights do not change it.
    out << "    float alpha = " << D << ".a;\n"
        << "    mtl_o.v_color = float4(color, alpha);\n";
}

// fogVar is the share of the unfogged colour that stays, from the position's z before the
// perspective divide. In mode 2 a product of 2 gives exp2(-2) = 0.25; mode 3 squares it first,
// giving 0.0625. Mode 1 is linear: fogParams.z -0.01 and w 1.5 give 0.5 at z 100 and 0 from z 150
// on.
void EmitVertexFog(std::ostream& out, const FixedFunctionKey& key)
{
    const char* exp2Line = "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    switch (key.fogMode)
    {
    case 3:
        out << "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n"
            << "\t_patchFog = _patchFog * _patchFog;\n"
            << exp2Line;
        break;
    case 2: out << "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n" << exp2Line; break;
    case 1:
        out << "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
        break;
    default: return;
    }
    // Alpha is set to 1 before the product is formed, which makes the alpha of fogColorPreMul 0.
    out << "\tmtl_o.fogVar.a = 1.0;\n"
        << "\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
}
} // namespace

namespace FixedFunctionMetal
{
// The width has to fit what EmitVertexTexCoord assigns: mode 2 passes all four components on, a
// cube needs a direction, and the rest use two.
void EmitTexCoordDeclaration(std::ostream& out, const FixedFunctionKey& key, int j)
{
    if (key.texGenModes[j] == 2)
        out << "\tfloat4 texcoord";
    else if (key.IsCube(j))
        out << "\tfloat3 texcoord";
    else
        out << "\tfloat2 texcoord";
    out << j << ";\n";
}

void EmitFixedFunctionVertexProgram(std::ostream& out, const FixedFunctionKey& key)
{
    const bool declaresColor = VertexDeclaresColor(key);
    const bool constantColor = (key.flags & FixedFunctionKey::kNoVertexColor) != 0;
    // Numbers go only to inputs that are present, so the vertex layout must count in the same
    // order. With colour and normal, the first sampled unit gets attribute 3; without colour it
    // gets 2. Member names keep the unit's own number even when units are skipped.
    int attribute = 0;
    out << "struct ffpMtlVProgInput\n"
        << "{\n"
        << "\tfloat4\tpos [[attribute(" << attribute++ << ")]];\n";
    if (declaresColor && !constantColor)
        out << "\tfloat4 color [[attribute(" << attribute++ << ")]];\n";
    if (key.flags & FixedFunctionKey::kHasNormals)
        out << "\tfloat3 normal [[attribute(" << attribute++ << ")]];\n";
    for (int j = 0; j < key.stageCount; ++j)
        if (UnitSamplesTexture(key, j))
            out << "\tfloat3 texcoord" << j << " [[attribute(" << attribute++ << ")]];\n";
    out << "};\n";

    out << "struct ffpMtlVProgOutput\n"
        << "{\n"
        << "\tfloat4\tscreen_pos [[position]];\n"
        << "\tfloat4\tv_color;\n";
    for (int j = 0; j < key.stageCount; ++j)
        if (UnitSamplesTexture(key, j))
            EmitTexCoordDeclaration(out, key, j);
    if (key.fogMode >= 1)
        out << "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out << "\tfloat\tpoint_sz [[point_size]];\n"
        << "};\n\n";

    out << "struct LightSourceParameters\n"
        << "{\n"
        << "\tfloat4\tdiffuse;\n"
        << "\tfloat4\tposition;\n"
        << "\tfloat4\tatten;\n"
        << "\tfloat3\tspotDirection;\n"
        << "};\n"
        << "struct MaterialParameters\n"
        << "{\n"
        << "\tfloat4\tdiffuse;\n"
        << "\tfloat4\tspecular;\n"
        << "\tfloat\tshininess;\n"
        << "};\n\n";
    // These functions take the two structs above as parameters, so they can only follow them.
    if (key.flags & FixedFunctionKey::kLighting)
        EmitVertexLightingLibrary(out, key);

    int rows = 0;
    const UniformRow* table = VertexUniformRows(rows);
    out << "struct ffpMtlVProgUniform\n"
        << "{\n";
    // All rows are written whatever the key uses, since leaving one out would shift the offsets of
    // the members after it.
    for (int r = 0; r < rows; ++r)
        out << "\t" << table[r].type << "\t" << table[r].member << ";\n";
    out << "};\n";

    // screen_pos is assigned first because the fog code reads its z back from mtl_o.
    out << "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n"
        << "{\n"
        << "\tffpMtlVProgOutput mtl_o;\n"
        << "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n"
        << "\tmtl_o.point_sz = 1.0f;\n";
    // Declared ahead of the coordinates and lighting, whose text refers to it by name.
    if (key.NeedsEyePosition())
        out << "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int j = 0; j < key.stageCount; ++j)
        if (UnitSamplesTexture(key, j))
            EmitVertexTexCoord(out, key, j);
    // A draw without vertex colours takes the constant ff_color under the same name, so the colour
    // code need not tell the cases apart.
    if (declaresColor)
        out << (constantColor ? "\tfloat4 vertexColor = mtl_u.ff_color;\n" : "\tfloat4 vertexColor = mtl_i.color;\n");
    EmitVertexColor(out, key);
    EmitVertexFog(out, key);
    out << "\treturn mtl_o;\n"
        << "};\n";
}
} // namespace FixedFunctionMetal
