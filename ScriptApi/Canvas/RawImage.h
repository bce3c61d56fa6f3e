#pragma once

#include "ScriptApi/Canvas/MaskableGraphic.h"

// OrrinEngine.UI.RawImage: the canvas graphic that draws any texture as one quad, showing the part a UV rectangle
// selects.

namespace OrrinEngine::UI
{
class RawImage : public MaskableGraphic
{
    SCRIPT_CLASS(RawImage)
public:
    RawImage() {}

    Texture* get_texture() { return m_Texture; }
    void set_texture(Texture* value);
    Rect get_uvRect() { return m_UVRect; }
    void set_uvRect(Rect value);

    // The texture while it exists, else the white texture.
    Texture* get_mainTexture();
    void SetNativeSize();
    void OnFillVBO(VertexList* vbo);

    Texture* m_Texture = nullptr;
    Rect m_UVRect = Rect(0, 0, 1, 1);
};
} // namespace OrrinEngine::UI
