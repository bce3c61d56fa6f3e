#pragma once

// Pixel formats of the OpenGL ES 3 device.

struct GLPixelFormatType
{
    unsigned format = 0;
    unsigned type = 0;
};

// The pixel format and type that go with a sized internal format; (0, 0) for anything else (unsized formats
// included).
GLPixelFormatType GetPixelFormatForInternalFormat(unsigned internalFormat);

// The sized colour format of a framebuffer with these channel bit counts: RGBA4, RGB5_A1, RGB565, RGB8 or RGBA8;
// 0 for any other combination.
unsigned BackBufferColorFormatFromBits(int red, int green, int blue, int alpha);
// The same for the framebuffer bound now (a context must be current).
unsigned GetBackBufferColorFormat();

// The sized internal format of a render texture's colour of that RenderTextureFormat value (GL_RGBA8 above the
// table, 0 for the values that name no colour); sRGB asks GL_SRGB8_ALPHA8 whatever the value.
unsigned GetColorSurfaceFormatGLES30(int renderTextureFormat, bool sRGB);
// The depth format (0 none, 1 16-bit, 2 24-bit): depth only for shadow maps, else depth with stencil; 0 for none.
unsigned GetDepthSurfaceFormatGLES30(int depthFormat, bool shadowMap);
