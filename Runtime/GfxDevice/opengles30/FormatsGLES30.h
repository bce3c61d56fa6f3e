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
