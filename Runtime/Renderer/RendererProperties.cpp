/*
 * Flattens a property list into three parallel arrays of vectors, names and texture dimensions and
 * passes them to the device in one call. Entry i of each array describes the same value, so every
 * push must go to all three.
 */
#include "Runtime/Renderer/RendererProperties.h"

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/MaterialProperties.h"

void ApplyRendererProperties(const PropertyValueList& properties)
{
    std::vector<Vector4f> values;
    std::vector<int32_t> names;
    std::vector<int32_t> textureDims;
    const uint32_t* words = properties.GetWords();
    for (int i = 0; i < properties.GetEntryCount(); ++i)
    {
        const PropertyValueList::Entry& entry = properties.GetEntry(i);
        // A 4 x 4 matrix (a tree's bend) goes as its four columns in order under its one name.
        if (entry.rows == 4 && entry.cols == 4)
        {
            // Offsets count 32-bit words: for an entry at offset 8, column 2 starts at word 8 + 2
            // * 4 = 16.
            for (int column = 0; column < 4; ++column)
            {
                Vector4f value;
                std::memcpy(&value, words + entry.offset + column * 4, sizeof value);
                values.push_back(value);
                names.push_back(entry.name);
                textureDims.push_back(0);
            }
            continue;
        }
        if (entry.rows != 1 || entry.cols > 4)
            continue;
        Vector4f value(0, 0, 0, 0);
        // Components the entry lacks stay zero, so a two-float value (3, 5) is sent as (3, 5, 0,
        // 0).
        std::memcpy(&value, words + entry.offset, size_t(entry.cols) * 4);
        values.push_back(value);
        names.push_back(entry.name);
        textureDims.push_back(entry.texDim);
    }
    GetGfxDevice().SetMaterialProperties(values.data(), names.data(), values.size(), textureDims.data());
}
