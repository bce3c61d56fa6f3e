/*
 * Copies a renderer's property block into a material just before a draw, keeping to the entries
 * that some pass of the chosen sub-shader reads. An entry gives a name, a shape and an offset into
 * the block's shared array of values, and the shape picks the setter.
 */
#include "Runtime/RenderLoops/RendererCustomProperties.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialProperties.h"
#include "Runtime/Shaders/RuntimeShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
bool SubShaderUsesProperty(const Tintora::SubShader& subShader, int name)
{
    for (const Tintora::Pass* pass : subShader.passes)
        if (pass->UsesProperty(name))
            return true;
    return false;
}
} // namespace

void ApplyCustomProperties(const BaseRenderer& renderer, Orrin::Material& material, Shader& shader, int subShaderIndex)
{
    const PropertyValueList* block = renderer.GetCustomProperties();
    if (block == nullptr || block->GetEntryCount() == 0)
        return;
    Tintora::RuntimeShader* form = shader.GetRuntimeShader();
    if (form == nullptr)
        return;
    // A negative index means the shader's active sub-shader, while an index past the end leaves
    // the material untouched.
    if (subShaderIndex < 0)
        subShaderIndex = form->activeSubShader;
    if (subShaderIndex >= form->GetSubShaderCount())
        return;
    const Tintora::SubShader& subShader = *form->subShaders[size_t(subShaderIndex)];
    const float* values = reinterpret_cast<const float*>(block->GetWords());
    for (int i = 0; i < block->GetEntryCount(); ++i)
    {
        const PropertyValueList::Entry& entry = block->GetEntry(i);
        if (!SubShaderUsesProperty(subShader, entry.name))
            continue;
        // Offsets count floats, so a 1x4 entry at offset 4 reads values 4 to 7.
        const float* v = values + entry.offset;
        FastPropertyName name;
        name.index = entry.name;
        if (entry.rows == 1 && entry.cols == 4)
            material.SetColor(name, ColorRGBAf(v[0], v[1], v[2], v[3]));
        else if (entry.rows == 1 && entry.cols == 1)
            material.SetFloat(name, v[0]);
        else if (entry.rows == 4 && entry.cols == 4)
            material.SetMatrix(name, v);
    }
}
