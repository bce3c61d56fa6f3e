#pragma once

// How a blit treats differing sizes: copy the overlap unscaled, or scale to the destination by nearest sampling
// or bilinear filtering. Layouts are converted in every mode.
enum BlitMode
{
    kBlitCopy = 0,
    kBlitNearest = 1,
    kBlitBilinear = 2,
};
