#pragma once

class Texture;

// A material texture slot that holds a texture (a texture env of the shader runtime). The texture keeps a dense
// list of its users so that a changed mip bias or UV scale reaches every slot; each user stores its texture and
// its index in that list, so removal is constant time.
class TextureUser
{
public:
    virtual ~TextureUser() = default;
    virtual void SetMipBias(float bias) = 0;
    virtual void SetUVScale(float x, float y) = 0;

    Texture* m_UserTexture = nullptr;
    int m_UserIndex = 0;
};
