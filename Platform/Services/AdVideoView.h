#pragma once

#include "Platform/Host/HostGeometry.h"

#include <cstdint>
#include <string>
#include <vector>

// What the local ad provider's playing video shows, as a device's ad library lays its own view over the game: a
// dark screen with "Video Advert", the seconds left, a bar that fills as it plays and the close control. It is a
// list of filled rectangles in points of the screen (origin top left, painted in order), so the shell can paint it
// with the graphics device while the engine is paused under the video.
struct AdVideoRect
{
    HostRect rect;
    uint32_t rgba = 0; // 0xRRGGBBAA
};

struct AdVideoFrame
{
    std::vector<AdVideoRect> rects;
};

bool operator==(const AdVideoRect& a, const AdVideoRect& b);

namespace AdVideoColors
{
constexpr uint32_t kScreen = 0x101018FF;
constexpr uint32_t kText = 0xF0F0F0FF;
constexpr uint32_t kBar = 0x3C3C4CFF;
constexpr uint32_t kBarFill = 0xF0B428FF;
constexpr uint32_t kClose = 0x5A5A6EFF;
}

// The frame of a video `played` seconds into its `length`, on a screen of that size with its close control there.
AdVideoFrame LayOutAdVideo(HostSize screen, double played, double length, const HostRect& close);
// "Reward in N s": the whole seconds still to play, rounded up.
std::string AdVideoSecondsLeftText(double played, double length);
// Text in the view's pixel font, `pixel` points a font pixel, from its top-left corner.
void AddAdVideoText(AdVideoFrame& frame, const std::string& text, HostPoint at, float pixel, uint32_t rgba);
// The width the text takes in the pixel font.
float AdVideoTextWidth(const std::string& text, float pixel);
