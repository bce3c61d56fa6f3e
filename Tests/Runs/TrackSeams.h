#pragma once

struct ImageRGBA8;

// A thin line across the track (a crack showing the background, or a dark mark where two pieces meet): the
// first row from the top in which most of the board's columns show, for at most kSeamThickness rows, a colour
// unlike the board just above and below, which match each other; -1 when there is none.
constexpr int kSeamThickness = 6;
int FindSeamAcrossTrack(const ImageRGBA8& picture);
