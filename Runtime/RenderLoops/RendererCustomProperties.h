#pragma once

class BaseRenderer;
class Shader;
namespace Orrin
{
class Material;
}

// Writes the renderer's per-renderer values into the material before a draw: each value the chosen
// sub-shader reads, as a colour (1x4), a float (1x1) or a matrix (4x4); other shapes are left out.
void ApplyCustomProperties(const BaseRenderer& renderer, Orrin::Material& material, Shader& shader, int subShaderIndex);
