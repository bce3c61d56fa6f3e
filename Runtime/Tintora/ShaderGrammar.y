%{
// The shader source grammar: an LALR(1) parser whose actions build the parse tree. Render state flows into
// nested blocks through the state stack: a category, sub-shader or pass edits a copy of the enclosing state.
#include <climits>
#include <string>

#include "Runtime/Tintora/FastPropertyName.h"
#include "Runtime/Tintora/ParserShader.h"
#include "Runtime/Tintora/ShaderParseDriver.h"
#include "Runtime/Tintora/ShaderParserPrivate.h"
#include "Runtime/Tintora/ShaderTags.h"
#include "Runtime/Utilities/FormatToString.h"
#include "Runtime/Utilities/WordUtilities.h"
%}

%code requires {
#include <memory>
#include <string>
#include <vector>

#include "Runtime/Tintora/ParserShader.h"

struct ParserVector
{
    float v[4];
};

namespace Tintora
{
using ParserPassList = std::vector<std::unique_ptr<ParserBasePass>>;
using ParserStringList = std::vector<std::string>;
using ParserTextureStageList = std::vector<ParserTextureStage>;
} // namespace Tintora
}

%code {
int tintora_yylex();
void tintora_yyerror(const char* message);

namespace
{
using namespace Tintora;

ShaderParseContext& Context()
{
    return GetShaderParseContext();
}

ParserShaderState& Top()
{
    return *Context().states.back();
}

std::string TakeString(char* text)
{
    std::string copy(text);
    ReleaseParseString(text);
    return copy;
}

// Truncation toward zero; numbers beyond the int range stop at its ends.
int ToInt(float value)
{
    if (!(value > -2147483648.0f))
        return value != value ? 0 : INT_MIN;
    if (value >= 2147483648.0f)
        return INT_MAX;
    return int(value);
}

int PropertyHandle(char* name)
{
    const int handle = FastPropertyName().Init(name);
    ReleaseParseString(name);
    return handle;
}

ParserValue PropertyValue(char* name)
{
    return {0, PropertyHandle(name)};
}

ParserValue CodeValue(int code)
{
    return LiteralValue(float(code));
}

uint32_t Combiner(int a, int operation, int b, int scale)
{
    return (uint32_t(scale) << 24) | (uint32_t(a & 0xFF) << 16) | (uint32_t(operation & 0xFF) << 8) |
           uint32_t(b & 0xFF);
}

void SetTag(ParserTagMap& tags, char* key, char* value)
{
    const int keyID = GetShaderTagID(key);
    tags[keyID] = GetShaderTagID(value);
    ReleaseParseString(key);
    ReleaseParseString(value);
}

void SetProgram(char* typeName, ParserProgram* list)
{
    const std::string type = TakeString(typeName);
    std::unique_ptr<ParserProgram> program(list);
    static const char* const kTypes[kParserProgramSlots] = {nullptr, "vp", "fp", "gp", "hp", "dp"};
    int slot = 0;
    for (int i = 1; i < kParserProgramSlots; ++i)
        if (type == kTypes[i])
            slot = i;
    if (slot == 0)
    {
        AddShaderError(*Context().errors, "Shader program had errors", GetScannerLine(), false);
        return;
    }
    if (Context().programs[slot])
        AddShaderError(*Context().errors, FormatToString("Shader program of type '%s' already exists", type.c_str()),
                       GetScannerLine(), false);
    Context().programs[slot] = std::move(program);
}

ParserTextureOptions* TextureOptions(ParserTextureOptions* options, char* defaultTexture, int dimension)
{
    options->defaultTextureName = TakeString(defaultTexture);
    options->dimension = dimension;
    return options;
}

void AddTextureProperty(ParserPropertyList& list, char* name, char* description, ParserStringList* attributes,
                        ParserTextureOptions* options)
{
    AddTexturePropertyDecl(list, TakeString(name), TakeString(description), *attributes, *options);
    delete attributes;
    delete options;
}

void AddValueProperty(ParserPropertyList& list, char* name, char* description, ParserStringList* attributes,
                      int type, const float* value)
{
    const std::string nameText = TakeString(name);
    const std::string descriptionText = TakeString(description);
    if (type == kPropertyColor)
        AddColorPropertyDecl(list, nameText, descriptionText, *attributes, value);
    else if (type == kPropertyVector)
        AddVectorPropertyDecl(list, nameText, descriptionText, *attributes, value);
    else
        AddFloatPropertyDecl(list, nameText, descriptionText, *attributes, value[0]);
    delete attributes;
}

void AddValue(ParserSubProgram* program, int type, float index, char* name, int dimension)
{
    if (program != nullptr)
        AddValueParam(*program, type, ToInt(index), dimension, name);
    ReleaseParseString(name);
}

void AddMatrix(ParserSubProgram* program, int type, float index, char* name, int rows)
{
    if (program != nullptr)
        AddMatrixParam(*program, type, ToInt(index), name, rows);
    ReleaseParseString(name);
}

void AddTexture(ParserSubProgram* program, int unit, char* name, int dimension, int sampler)
{
    if (program != nullptr)
        AddTextureParam(*program, unit, name, dimension, sampler);
    ReleaseParseString(name);
}
} // namespace
}

%define api.prefix {tintora_yy}
%define api.token.prefix {TOK_}
%token-table
%expect 0

%union {
    int ival;
    float fval;
    char* sval;
    bool bval;
    Tintora::ParserValue value;
    Tintora::ParserColor color;
    ParserVector vector;
    uint32_t combiner;
    Tintora::ParserPropertyList* properties;
    Tintora::ParserStringList* strings;
    Tintora::ParserTextureOptions* texOptions;
    Tintora::ParserShaderState* state;
    Tintora::ParserSubShader* subShader;
    Tintora::ParserPassList* passes;
    Tintora::ParserBasePass* pass;
    Tintora::ParserGrabPass* grabPass;
    Tintora::ParserTagMap* tags;
    Tintora::ParserChannels* channels;
    Tintora::ParserTextureStageList* stages;
    Tintora::ParserTextureStage* stage;
    Tintora::ParserProgram* program;
    Tintora::ParserSubProgram* subProgram;
}

%token SHADER PROPERTIES CATEGORY SUBSHADER PASS GRABPASS USEPASS FALLBACK DEPENDENCY CUSTOMEDITOR TAGS LOD NAME
%token RANGE FLOAT VECTOR COLOR
%token CULL ZTEST ZWRITE ALPHATEST ALPHATOMASK BLEND BLENDOP COLORMASK OFFSET LIGHTING SEPARATESPECULAR
%token COLORMATERIAL MATERIAL AMBIENT DIFFUSE SPECULAR EMISSION SHININESS FOG MODE DENSITY BINDCHANNELS BIND ON OFF
%token GPUPROGRAMID
%token STENCIL REF READMASK WRITEMASK COMP STENCILPASS FAIL ZFAIL COMPFRONT PASSFRONT FAILFRONT ZFAILFRONT COMPBACK
%token PASSBACK FAILBACK ZFAILBACK
%token SETTEXTURE COMBINE CONSTANTCOLOR ONE LERP DOT3 DOT3RGBA DOUBLE QUAD TEXGEN LIGHTMAPMODE MATRIX
%token PROGRAM SUBPROGRAM KEYWORDS MATRIXHALF CONSTBUFFER BINDCB SETBUFFER VECTORINT SCALARINT VECTORBOOL SCALARBOOL
%token VECTORHALF SCALARHALF VECTORSHORT SCALARSHORT
%token <sval> IDENTIFIER STRING BRACKETED_NAME
%token <fval> NUMBER
%token <ival> CULL_MODE BLEND_FACTOR BLEND_OPERATION COMPARE_FUNC STENCIL_OP TEXGEN_MODE COLOR_MASK_BITS CHANNEL
%token <ival> FOG_MODE COMBINE_SOURCE TEX_DIMENSION COLOR_MATERIAL_MODE

%type <properties> properties property_list
%type <strings> property_attributes keyword_list
%type <texOptions> texture_options
%type <state> state_commands fog_body material_body stencil_body
%type <subShader> subshader
%type <passes> subshader_body
%type <pass> pass
%type <grabPass> grabpass_body
%type <tags> tag_list
%type <channels> bind_list
%type <stages> texture_stage_list
%type <stage> texture_stage texture_stage_body
%type <combiner> combiner
%type <ival> combine_source combine_scale combine_operator
%type <program> subprogram_list
%type <subProgram> subprogram_body
%type <value> value blend_factor_value blend_op_value compare_value stencil_op_value cull_value color_mask_value
%type <value> switch_value
%type <bval> bool_value
%type <color> color_value
%type <vector> vector_value

/* Whatever a failed parse leaves on the stack is given back. */
%destructor { Tintora::ReleaseParseString($$); } <sval>
%destructor { delete $$; } <properties> <strings> <texOptions> <subShader> <passes> <pass> <grabPass> <tags>
%destructor { delete $$; } <channels> <stages> <stage> <program> <subProgram>

%%

shader
    : SHADER STRING
        {
            Context().shader->name = $2;
            SetCurrentShaderName($2);
            ReleaseParseString($2);
            $2 = nullptr;
        }
      '{' properties
        {
            if ($5 != nullptr)
                Context().shader->properties = *$5;
            delete $5;
            $5 = nullptr;
        }
      shader_body '}'
    ;

shader_body
    : %empty
    | shader_body category
    | shader_body subshader { Context().shader->subShaders.emplace_back($2); }
    | shader_body fallback_or_dependency
    | shader_body custom_editor
    ;

category
    : CATEGORY '{' { PushPassState(); } state_commands shader_body '}' { PopPassState(); }
    ;

subshader
    : SUBSHADER '{' { PushPassState(); } subshader_body '}'
        {
            $$ = new ParserSubShader;
            $$->tags = Top().tags;
            $$->lod = Top().lod;
            $$->passes = std::move(*$4);
            delete $4;
            PopPassState();
        }
    ;

fallback_or_dependency
    : FALLBACK STRING { Context().shader->fallback = TakeString($2); }
    | FALLBACK STRING ',' NUMBER { Context().shader->fallback = TakeString($2); }
    | FALLBACK OFF { Context().shader->fallbackOff = true; }
    | DEPENDENCY STRING '=' STRING
        {
            std::string dependency = TakeString($2);
            Context().shader->dependencies.emplace_back(std::move(dependency), TakeString($4));
        }
    ;

custom_editor
    : CUSTOMEDITOR STRING { Context().shader->customEditor = TakeString($2); }
    ;

subshader_body
    : state_commands pass { $$ = new ParserPassList; $$->emplace_back($2); }
    | subshader_body state_commands pass { $$ = $1; $$->emplace_back($3); }
    ;

pass
    : PASS '{'
        {
            PushPassState();
            for (auto& program : Context().programs)
                program.reset();
        }
      state_commands texture_stage_list '}'
        {
            ParserPass* pass = new ParserPass(Top());
            pass->textureStages = std::move(*$5);
            delete $5;
            for (int i = 0; i < kParserProgramSlots; ++i)
                pass->programs[i] = std::move(Context().programs[i]);
            PopPassState();
            $$ = pass;
        }
    | GRABPASS '{' grabpass_body '}' { $$ = $3; }
    | USEPASS STRING { $$ = new ParserUsePass(TakeString($2)); }
    ;

grabpass_body
    : %empty { $$ = new ParserGrabPass; }
    | grabpass_body TAGS '{' tag_list '}' { $$ = $1; MergeTags($$->tags, *$4); delete $4; }
    | grabpass_body NAME STRING { $$ = $1; $$->name = ToUpperASCII(TakeString($3)); }
    | grabpass_body STRING { $$ = $1; $$->textureName = TakeString($2); }
    ;

properties
    : %empty { $$ = nullptr; }
    | PROPERTIES '{' property_list '}' { $$ = $3; }
    ;

property_list
    : %empty { $$ = new ParserPropertyList; }
    | property_list property_attributes IDENTIFIER '(' STRING ',' COLOR ')' '=' vector_value
        { $$ = $1; AddValueProperty(*$$, $3, $5, $2, kPropertyColor, $10.v); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' FLOAT ')' '=' vector_value
        { $$ = $1; AddValueProperty(*$$, $3, $5, $2, kPropertyVector, $10.v); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' VECTOR ')' '=' vector_value
        { $$ = $1; AddValueProperty(*$$, $3, $5, $2, kPropertyVector, $10.v); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' FLOAT ')' '=' NUMBER
        { $$ = $1; AddValueProperty(*$$, $3, $5, $2, kPropertyFloat, &$10); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' RANGE '(' NUMBER ',' NUMBER ')' ')' '=' NUMBER
        {
            $$ = $1;
            const std::string name = TakeString($3);
            AddRangePropertyDecl(*$$, name, TakeString($5), *$2, $15, $9, $11);
            delete $2;
        }
    | property_list property_attributes IDENTIFIER '(' STRING ',' TEX_DIMENSION ')' '=' STRING
        { $$ = $1; AddTextureProperty(*$$, $3, $5, $2, TextureOptions(new ParserTextureOptions, $10, $7)); }
    | property_list property_attributes IDENTIFIER '(' STRING ',' TEX_DIMENSION ')' '=' STRING '{' texture_options '}'
        { $$ = $1; AddTextureProperty(*$$, $3, $5, $2, TextureOptions($12, $10, $7)); }
    ;

property_attributes
    : %empty { $$ = new ParserStringList; }
    | property_attributes BRACKETED_NAME { $$ = $1; $$->push_back(TakeString($2)); }
    ;

texture_options
    : %empty { $$ = new ParserTextureOptions; }
    | texture_options TEX_DIMENSION { $$ = $1; $$->dimension = $2; }
    | texture_options TEXGEN TEXGEN_MODE { $$ = $1; $$->texGenMode = $3; }
    | texture_options MATRIX BRACKETED_NAME { $$ = $1; $$->texMatrixName = TakeString($3); }
    | texture_options LIGHTMAPMODE { $$ = $1; }
    ;

tag_list
    : %empty { $$ = new ParserTagMap; }
    | tag_list IDENTIFIER '=' IDENTIFIER { $$ = $1; SetTag(*$$, $2, $4); }
    | tag_list STRING '=' STRING { $$ = $1; SetTag(*$$, $2, $4); }
    ;

bind_list
    : BIND STRING ',' CHANNEL
        {
            $$ = new ParserChannels;
            BindChannel(*$$, ShaderChannelFromName(TakeString($2)), $4, true, Context().errors);
        }
    | bind_list BIND STRING ',' CHANNEL
        {
            $$ = $1;
            BindChannel(*$$, ShaderChannelFromName(TakeString($3)), $5, true, Context().errors);
        }
    ;

state_commands
    : %empty { $$ = &Top(); }
    | state_commands LOD NUMBER { $$ = $1; $$->lod = ToInt($3); }
    | state_commands NAME STRING { $$ = $1; $$->name = ToUpperASCII(TakeString($3)); }
    | state_commands TAGS '{' tag_list '}' { $$ = $1; MergeTags($$->tags, *$4); delete $4; }
    | state_commands BINDCHANNELS '{' bind_list '}' { $$ = $1; MergeChannelBindings($$->channels, *$4); delete $4; }
    | state_commands MATERIAL '{' material_body '}'
        {
            $$ = $1;
            $$->diffuse = $4->diffuse;
            $$->ambient = $4->ambient;
            $$->specular = $4->specular;
            $$->emission = $4->emission;
            $$->shininess = $4->shininess;
            PopPassState();
        }
    | state_commands FOG '{' fog_body '}'
        {
            $$ = $1;
            $$->fogColor = $4->fogColor;
            $$->fogMode = $4->fogMode;
            $$->fogDensity = $4->fogDensity;
            $$->fogStart = $4->fogStart;
            $$->fogEnd = $4->fogEnd;
            PopPassState();
        }
    | state_commands STENCIL '{' stencil_body '}'
        {
            $$ = $1;
            $$->stencilRef = $4->stencilRef;
            $$->stencilReadMask = $4->stencilReadMask;
            $$->stencilWriteMask = $4->stencilWriteMask;
            for (int i = 0; i < 3; ++i)
                $$->stencil[i] = $4->stencil[i];
            PopPassState();
        }
    | state_commands COLOR color_value { $$ = $1; $$->color = $3; }
    | state_commands LIGHTING bool_value { $$ = $1; $$->lighting = $3; }
    | state_commands SEPARATESPECULAR bool_value { $$ = $1; $$->separateSpecular = $3; }
    | state_commands ALPHATOMASK switch_value { $$ = $1; $$->alphaToMask = $3; }
    | state_commands ZWRITE switch_value { $$ = $1; $$->zWrite = $3; }
    | state_commands ZTEST compare_value { $$ = $1; $$->zTest = $3; }
    | state_commands ZTEST ON { $$ = $1; $$->zTest = LiteralValue(4); }
    | state_commands ZTEST OFF { $$ = $1; $$->zTest = LiteralValue(0); }
    | state_commands ALPHATEST compare_value value { $$ = $1; $$->alphaTestFunc = $3; $$->alphaTestRef = $4; }
    | state_commands ALPHATEST ON value { $$ = $1; $$->alphaTestFunc = LiteralValue(4); $$->alphaTestRef = $4; }
    | state_commands ALPHATEST OFF { $$ = $1; $$->alphaTestFunc = LiteralValue(0); }
    | state_commands CULL cull_value { $$ = $1; $$->cull = $3; }
    | state_commands CULL OFF { $$ = $1; $$->cull = LiteralValue(0); }
    | state_commands COLORMASK color_mask_value { $$ = $1; $$->colorMask = $3; }
    | state_commands COLORMATERIAL COLOR_MATERIAL_MODE { $$ = $1; $$->colorMaterial = $3; }
    | state_commands BLEND blend_factor_value blend_factor_value ',' blend_factor_value blend_factor_value
        {
            $$ = $1;
            $$->srcBlend = $3;
            $$->dstBlend = $4;
            $$->srcBlendAlpha = $6;
            $$->dstBlendAlpha = $7;
        }
    | state_commands BLEND blend_factor_value blend_factor_value
        {
            $$ = $1;
            $$->srcBlend = $$->srcBlendAlpha = $3;
            $$->dstBlend = $$->dstBlendAlpha = $4;
        }
    | state_commands BLEND OFF
        {
            $$ = $1;
            $$->srcBlend = $$->srcBlendAlpha = LiteralValue(1);
            $$->dstBlend = $$->dstBlendAlpha = LiteralValue(0);
        }
    | state_commands BLENDOP blend_op_value ',' blend_op_value { $$ = $1; $$->blendOp = $3; $$->blendOpAlpha = $5; }
    | state_commands BLENDOP blend_op_value { $$ = $1; $$->blendOp = $$->blendOpAlpha = $3; }
    | state_commands OFFSET value ',' value { $$ = $1; $$->offsetFactor = $3; $$->offsetUnits = $5; }
    | state_commands GPUPROGRAMID NUMBER { $$ = $1; $$->gpuProgramId = ToInt($3); }
    | state_commands PROGRAM STRING '{' subprogram_list '}' { $$ = $1; SetProgram($3, $5); }
    ;

material_body
    : %empty { PushPassState(); $$ = &Top(); }
    | material_body AMBIENT color_value { $$ = $1; $$->ambient = $3; }
    | material_body DIFFUSE color_value { $$ = $1; $$->diffuse = $3; }
    | material_body SPECULAR color_value { $$ = $1; $$->specular = $3; }
    | material_body EMISSION color_value { $$ = $1; $$->emission = $3; }
    | material_body SHININESS value { $$ = $1; $$->shininess = $3; }
    ;

fog_body
    : %empty { PushPassState(); $$ = &Top(); }
    | fog_body COLOR color_value { $$ = $1; $$->fogColor = $3; }
    | fog_body MODE FOG_MODE { $$ = $1; $$->fogMode = $3; }
    | fog_body DENSITY value { $$ = $1; $$->fogDensity = $3; }
    | fog_body RANGE value ',' value { $$ = $1; $$->fogStart = $3; $$->fogEnd = $5; }
    ;

stencil_body
    : %empty { PushPassState(); $$ = &Top(); }
    | stencil_body REF value { $$ = $1; $$->stencilRef = $3; }
    | stencil_body READMASK value { $$ = $1; $$->stencilReadMask = $3; }
    | stencil_body WRITEMASK value { $$ = $1; $$->stencilWriteMask = $3; }
    | stencil_body COMP compare_value { $$ = $1; $$->stencil[kStencilGeneral].comp = $3; }
    | stencil_body COMPFRONT compare_value { $$ = $1; $$->stencil[kStencilFront].comp = $3; }
    | stencil_body COMPBACK compare_value { $$ = $1; $$->stencil[kStencilBack].comp = $3; }
    | stencil_body STENCILPASS stencil_op_value { $$ = $1; $$->stencil[kStencilGeneral].pass = $3; }
    | stencil_body PASSFRONT stencil_op_value { $$ = $1; $$->stencil[kStencilFront].pass = $3; }
    | stencil_body PASSBACK stencil_op_value { $$ = $1; $$->stencil[kStencilBack].pass = $3; }
    | stencil_body FAIL stencil_op_value { $$ = $1; $$->stencil[kStencilGeneral].fail = $3; }
    | stencil_body FAILFRONT stencil_op_value { $$ = $1; $$->stencil[kStencilFront].fail = $3; }
    | stencil_body FAILBACK stencil_op_value { $$ = $1; $$->stencil[kStencilBack].fail = $3; }
    | stencil_body ZFAIL stencil_op_value { $$ = $1; $$->stencil[kStencilGeneral].zFail = $3; }
    | stencil_body ZFAILFRONT stencil_op_value { $$ = $1; $$->stencil[kStencilFront].zFail = $3; }
    | stencil_body ZFAILBACK stencil_op_value { $$ = $1; $$->stencil[kStencilBack].zFail = $3; }
    ;

value
    : NUMBER { $$ = LiteralValue($1); }
    | BRACKETED_NAME { $$ = PropertyValue($1); }
    ;

blend_factor_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | BLEND_FACTOR { $$ = CodeValue($1); }
    ;

blend_op_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | BLEND_OPERATION { $$ = CodeValue($1); }
    ;

compare_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | COMPARE_FUNC { $$ = CodeValue($1); }
    ;

stencil_op_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | STENCIL_OP { $$ = CodeValue($1); }
    ;

cull_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | CULL_MODE { $$ = CodeValue($1); }
    ;

color_mask_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | COLOR_MASK_BITS { $$ = CodeValue($1); }
    | OFF { $$ = LiteralValue(0); }
    ;

switch_value
    : BRACKETED_NAME { $$ = PropertyValue($1); }
    | ON { $$ = LiteralValue(1); }
    | OFF { $$ = LiteralValue(0); }
    ;

bool_value
    : ON { $$ = true; }
    | OFF { $$ = false; }
    ;

color_value
    : '(' value ',' value ',' value ',' value ')' { $$ = {{$2, $4, $6, $8}, -1}; }
    | '(' value ',' value ',' value ')' { $$ = {{$2, $4, $6, LiteralValue(1)}, -1}; }
    | BRACKETED_NAME { $$ = LiteralColor(0, 0, 0, 0); $$.property = PropertyHandle($1); }
    ;

vector_value
    : '(' NUMBER ',' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = {{$2, $4, $6, $8}}; }
    | '(' NUMBER ',' NUMBER ',' NUMBER ')' { $$ = {{$2, $4, $6, 1}}; }
    ;

texture_stage_list
    : %empty { $$ = new ParserTextureStageList; }
    | texture_stage_list texture_stage { $$ = $1; $$->push_back(*$2); delete $2; }
    ;

texture_stage
    : SETTEXTURE BRACKETED_NAME { $$ = new ParserTextureStage; $$->texture = PropertyHandle($2); }
    | SETTEXTURE BRACKETED_NAME '{' texture_stage_body '}' { $$ = $4; $$->texture = PropertyHandle($2); }
    ;

texture_stage_body
    : %empty { $$ = new ParserTextureStage; }
    | texture_stage_body CONSTANTCOLOR color_value { $$ = $1; $$->constantColor = $3; $$->hasConstantColor = true; }
    | texture_stage_body COMBINE combiner { $$ = $1; $$->colorCombiner = $$->alphaCombiner = $3; }
    | texture_stage_body COMBINE combiner ',' combiner
        {
            $$ = $1;
            $$->colorCombiner = $3;
            $$->alphaCombiner = $5 | 0x00040004u;
        }
    | texture_stage_body MATRIX BRACKETED_NAME { $$ = $1; $$->matrix = PropertyHandle($3); }
    ;

combiner
    : combine_source combine_scale { $$ = Combiner($1, 0, 0, $2); }
    | combine_source '*' combine_source combine_scale { $$ = Combiner($1, 1, $3, $4); }
    | combine_source combine_operator combine_source combine_scale { $$ = Combiner($1, $2, $3, $4); }
    | combine_source '*' combine_source '+' combine_source combine_scale { $$ = Combiner($1, 0xA0 + $3, $5, $6); }
    | combine_source '*' combine_source '+' '-' combine_source combine_scale
        { $$ = Combiner($1, 0xC0 + $3, $6, $7); }
    | combine_source '*' combine_source '-' combine_source combine_scale { $$ = Combiner($1, 0xE0 + $3, $5, $6); }
    ;

combine_source
    : COMBINE_SOURCE { $$ = $1; }
    | ONE '-' COMBINE_SOURCE { $$ = $3 + 8; }
    ;

combine_scale
    : %empty { $$ = 1; }
    | DOUBLE { $$ = 2; }
    | QUAD { $$ = 4; }
    ;

combine_operator
    : '+' { $$ = 2; }
    | '+' '-' { $$ = 3; }
    | '-' { $$ = 4; }
    | DOT3 { $$ = 6; }
    | DOT3RGBA { $$ = 7; }
    | LERP '(' COMBINE_SOURCE ')' { $$ = 0x80 + $3; }
    ;

subprogram_list
    : %empty { $$ = new ParserProgram; }
    | subprogram_list SUBPROGRAM STRING '{' { Context().skipSubProgram = IsRendererExcluded(Context().renderer, $3); }
      subprogram_body '}'
        {
            $$ = $1;
            if ($6 != nullptr)
                $$->subPrograms.emplace_back($6);
            ReleaseParseString($3);
            Context().skipSubProgram = false;
        }
    | subprogram_list SUBPROGRAM '{' subprogram_body '}'
        {
            $$ = $1;
            Context().skipSubProgram = false;
            if ($4 != nullptr)
                $$->subPrograms.emplace_back($4);
        }
    ;

subprogram_body
    : %empty { $$ = Context().skipSubProgram ? nullptr : new ParserSubProgram; }
    | subprogram_body STRING
        {
            $$ = $1;
            if ($$ != nullptr)
                $$->text = $2;
            ReleaseParseString($2);
        }
    | subprogram_body BIND STRING CHANNEL
        {
            $$ = $1;
            const int source = ShaderChannelFromName(TakeString($3));
            if ($$ != nullptr)
                BindChannel($$->channels, source, $4, false, Context().errors);
        }
    | subprogram_body FLOAT NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 0, $3, $4, 1); }
    | subprogram_body VECTOR NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 0, $3, $4, 4); }
    | subprogram_body VECTOR NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddValue($$, 0, $3, $4, ToInt($5)); }
    | subprogram_body SCALARINT NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 1, $3, $4, 1); }
    | subprogram_body SCALARBOOL NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 2, $3, $4, 1); }
    | subprogram_body SCALARHALF NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 3, $3, $4, 1); }
    | subprogram_body SCALARSHORT NUMBER BRACKETED_NAME { $$ = $1; AddValue($$, 4, $3, $4, 1); }
    | subprogram_body VECTORINT NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddValue($$, 1, $3, $4, ToInt($5)); }
    | subprogram_body VECTORBOOL NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddValue($$, 2, $3, $4, ToInt($5)); }
    | subprogram_body VECTORHALF NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddValue($$, 3, $3, $4, ToInt($5)); }
    | subprogram_body VECTORSHORT NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddValue($$, 4, $3, $4, ToInt($5)); }
    | subprogram_body MATRIX NUMBER BRACKETED_NAME { $$ = $1; AddMatrix($$, 0, $3, $4, 4); }
    | subprogram_body MATRIX NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddMatrix($$, 0, $3, $4, ToInt($5)); }
    | subprogram_body MATRIXHALF NUMBER BRACKETED_NAME { $$ = $1; AddMatrix($$, 3, $3, $4, 4); }
    | subprogram_body MATRIXHALF NUMBER BRACKETED_NAME NUMBER { $$ = $1; AddMatrix($$, 3, $3, $4, ToInt($5)); }
    | subprogram_body SETTEXTURE NUMBER BRACKETED_NAME TEX_DIMENSION NUMBER
        { $$ = $1; AddTexture($$, ToInt($3), $4, $5, ToInt($6)); }
    | subprogram_body SETTEXTURE NUMBER BRACKETED_NAME TEX_DIMENSION
        { $$ = $1; AddTexture($$, ToInt($3), $4, $5, ToInt($3)); }
    | subprogram_body SETTEXTURE BRACKETED_NAME TEX_DIMENSION
        {
            $$ = $1;
            const int unit = $$ != nullptr ? int($$->textureParams.size()) : 0;
            AddTexture($$, unit, $3, $4, unit);
        }
    | subprogram_body KEYWORDS '{' keyword_list '}'
        {
            $$ = $1;
            if ($$ != nullptr)
                SetKeywords(*$$, *$4);
            delete $4;
        }
    | subprogram_body CONSTBUFFER STRING NUMBER
        {
            $$ = $1;
            const std::string name = TakeString($3);
            if ($$ != nullptr)
                AddConstantBuffer(*$$, name, ToInt($4));
        }
    | subprogram_body BINDCB STRING NUMBER
        {
            $$ = $1;
            const std::string name = TakeString($3);
            if ($$ != nullptr)
                AddConstantBufferBinding(*$$, name, ToInt($4));
        }
    | subprogram_body SETBUFFER NUMBER BRACKETED_NAME
        {
            $$ = $1;
            const std::string name = TakeString($4);
            if ($$ != nullptr)
                AddBufferParam(*$$, ToInt($3), name);
        }
    ;

keyword_list
    : %empty { $$ = new ParserStringList; }
    | keyword_list STRING { $$ = $1; $$->push_back(TakeString($2)); }
    ;

%%

void tintora_yyerror(const char* message)
{
    Tintora::ReportParseError(message);
}

int Tintora::ParseShader()
{
    return tintora_yyparse();
}

std::string Tintora::DescribeScannedToken(int token)
{
    if (token > 0 && token < 256)
        return std::string("'") + char(token) + "'";
    std::string text = token <= 0 ? "$end" : yytname[YYTRANSLATE(token)];
    switch (token)
    {
        case TOK_IDENTIFIER:
        case TOK_STRING:
        case TOK_BRACKETED_NAME: return text + " \"" + tintora_yylval.sval + "\"";
        case TOK_NUMBER: return text + FormatToString(" %g", tintora_yylval.fval);
        case TOK_CULL_MODE:
        case TOK_BLEND_FACTOR:
        case TOK_BLEND_OPERATION:
        case TOK_COMPARE_FUNC:
        case TOK_STENCIL_OP:
        case TOK_TEXGEN_MODE:
        case TOK_COLOR_MASK_BITS:
        case TOK_CHANNEL:
        case TOK_FOG_MODE:
        case TOK_COMBINE_SOURCE:
        case TOK_TEX_DIMENSION:
        case TOK_COLOR_MATERIAL_MODE: return text + " " + std::to_string(tintora_yylval.ival);
        default: return text;
    }
}
