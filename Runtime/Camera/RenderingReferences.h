#pragma once

// Names of the rendering asset classes that references of the camera and the render settings point at. Only
// their class IDs and names are used (the serialized reference types, the class a reference resolves to);
// no object of these types is made through them.
struct MaterialReferenceClass
{
    static constexpr int kClassID = 21;
    static const char* GetClassStringStatic() { return "Material"; }
};

struct Texture2DReferenceClass
{
    static constexpr int kClassID = 28;
    static const char* GetClassStringStatic() { return "Texture2D"; }
};

struct RenderTextureReferenceClass
{
    static constexpr int kClassID = 84;
    static const char* GetClassStringStatic() { return "RenderTexture"; }
};

struct ShaderReferenceClass
{
    static constexpr int kClassID = 48;
    static const char* GetClassStringStatic() { return "Shader"; }
};

struct TextureReferenceClass
{
    static constexpr int kClassID = 27;
    static const char* GetClassStringStatic() { return "Texture"; }
};

struct FlareReferenceClass
{
    static constexpr int kClassID = 121;
    static const char* GetClassStringStatic() { return "Flare"; }
};

struct RendererReferenceClass
{
    static constexpr int kClassID = 25;
    static const char* GetClassStringStatic() { return "Renderer"; }
};

struct OcclusionPortalReferenceClass
{
    static constexpr int kClassID = 41;
    static const char* GetClassStringStatic() { return "OcclusionPortal"; }
};
