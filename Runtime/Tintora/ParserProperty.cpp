/*
 * Appends the entries of a shader's property list, one per call. Every Add function constructs a
 * ParserProperty in place at the end of the list, where the constructor separates flag attributes
 * from the others, and then writes the defaults its type uses. Texture settings travel in their
 * own record, which InitTextureOptions resets and AddTexturePropertyDecl copies into the finished
 * entry.
 */
#include "Runtime/Tintora/ParserProperty.h"

#include "Runtime/Utilities/WordUtilities.h"

namespace Tintora
{
void InitTextureOptions(ParserTextureOptions& options)
{
    // Assigning a fresh record empties both strings as well as restoring the numbers, so a reused
    // record carries nothing over from an earlier texture.
    options = ParserTextureOptions();
}

ParserProperty::ParserProperty(const std::string& name_, const std::string& description_, int type_,
                               const std::vector<std::string>& givenAttributes)
    : name(name_), description(description_), type(type_)
{
    // Enough room for the case where no attribute turns into a flag.
    attributes.reserve(givenAttributes.size());
    for (const std::string& attribute : givenAttributes)
    {
        // A recognised word is used up here and never reaches the list: {"hideininspector",
        // "Gamma"} gives flags 1 and attributes {"Gamma"}.
        if (CompareStringIgnoreCase(attribute, "HideInInspector") == 0)
            flags |= kPropertyHideInInspector;
        else if (CompareStringIgnoreCase(attribute, "PerRendererData") == 0)
            flags |= kPropertyPerRendererData;
        else
            attributes.push_back(attribute);
    }
}

namespace
{
void AddFourValueDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                      const std::vector<std::string>& attributes, int type, const float value[4])
{
    // The reference points into the vector's storage, so it holds only until the next append to
    // the list; the defaults are written before that can happen.
    ParserProperty& property = list.emplace_back(name, description, type, attributes);
    for (int i = 0; i < 4; ++i)
        property.defaultValue[i] = value[i];
}
} // namespace

void AddColorPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, const float value[4])
{
    AddFourValueDecl(list, name, description, attributes, kPropertyColor, value);
}

void AddVectorPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                           const std::vector<std::string>& attributes, const float value[4])
{
    AddFourValueDecl(list, name, description, attributes, kPropertyVector, value);
}

void AddFloatPropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value)
{
    list.emplace_back(name, description, kPropertyFloat, attributes).defaultValue[0] = value;
}

void AddRangePropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                          const std::vector<std::string>& attributes, float value, float minimum, float maximum)
{
    ParserProperty& property = list.emplace_back(name, description, kPropertyRange, attributes);
    // A range 0 to 10 with default 2.5 is stored as (2.5, 0, 10, 0). Readers depend on this order.
    property.defaultValue[0] = value;
    property.defaultValue[1] = minimum;
    property.defaultValue[2] = maximum;
}

void AddTexturePropertyDecl(ParserPropertyList& list, const std::string& name, const std::string& description,
                            const std::vector<std::string>& attributes, const ParserTextureOptions& options)
{
    ParserProperty& property = list.emplace_back(name, description, kPropertyTexture, attributes);
    // These are copies, so the caller may reset the options for the next declaration once this
    // returns.
    property.texMatrixName = options.texMatrixName;
    property.defaultTextureName = options.defaultTextureName;
    property.dimension = options.dimension;
    property.texGenMode = options.texGenMode;
}
} // namespace Tintora
