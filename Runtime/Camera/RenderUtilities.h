#pragma once

#include "Runtime/Math/Rect.h"

class GfxDevice;

void RoundRectToPixels(const Rectf& rect, int out[4]);
void FlipRectToDeviceOrigin(GfxDevice& device, int rect[4]);
void SetCameraWorldClipPlanes(GfxDevice& device);
