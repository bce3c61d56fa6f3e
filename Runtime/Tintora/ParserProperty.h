#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tintora
{
enum ParserPropertyType
{
    kPropertyColor = 0,
    kPropertyVector = 1,
    kPropertyFloat = 2,
    kPropertyRange = 3,
    kPropertyTexture = 4,
};

enum ParserPropertyFlags : uint32_t
{
    kPropertyHideInInspector = 1,
    kPropertyPerRendererData = 2,
};

// Texture dimension codes of the source: 2 for 2D and rect, 3 3D, 4 cube, 5 any.
constexpr int kTexDimensionAny = 5;

// The texture part of a declaration, gathered before the declaration itself is made.
struct ParserTextureOptions
{
    std::string texMatrixName;
    std::string defaultTextureName;
    int dimension = kTexDimensionAny;
    // 0 none, 1 spheremap, 2 objectlinear, 3 eyelinear, 4 cubereflect, 5 cubenormal.
    int texGenMode = 0;
};

void InitTextureOptions(ParserTextureOptions& options);

// One declaration of a shader's property block. Nothing is validated: a default outside its range or a name
// declared twice is kept as written.
struct ParserProperty
{
    // The attributes "HideInInspector" and "PerRendererData" (any letter case) become flags; the others are
    // kept in written order, duplicates included.
    ParserProperty(const std::string& name, const std::string& description, int type,
                   const std::vector<std::string>& attributes);

    std::string name;
    std::string description;
    std::vector<std::string> attributes;
    int type;
    uint32_t flags = 0;
    // Color and Vector: as written. Float: (value, 0, 0, 0). Range: (value, minimum, maximum, 0). Texture: 0.
    float defaultValue[4] = {0, 0, 0, 0};
    std::string texMatrixName;
    std::string defaultTextureName;
    int dimension = kTexDimensionAny;
    int texGenMode = 0;
};

using ParserPropertyList = std::vector<ParserProperty>;

void AddColorPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, const float value[4]);
void AddVectorPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                           const std::vector<std::string>& attributes, const float value[4]);
void AddFloatPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value);
void AddRangePropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value, float minimum, float maximum);
void AddTexturePropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, const ParserTextureOptions& options);
} // namespace Tintora
