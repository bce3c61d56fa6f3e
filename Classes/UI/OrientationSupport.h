#pragma once

#include "Platform/Host/HostGeometry.h"

class HostView;
class HostViewController;

// The engine's screen orientations and their bits.
enum ScreenOrientation
{
    portrait = 1,
    portraitUpsideDown = 2,
    landscapeLeft = 3,
    landscapeRight = 4,
    autorotation = 5,
};
enum
{
    kOrientationBitPortrait = 1,
    kOrientationBitPortraitUpsideDown = 2,
    kOrientationBitLandscapeLeft = 4,
    kOrientationBitLandscapeRight = 8,
};

// Platform interface orientation (1 portrait, 2 upside down, 3 landscape right, 4 landscape left) to the
// engine's; anything else is portrait. `outBit` (may be null) receives the result's orientation bit.
int ConvertToEngineOrientation(int interfaceOrientation, int* outBit);
// The engine orientation as the platform's interface orientation (the same numbers).
int ConvertToInterfaceOrientation(int engineOrientation);
unsigned EngineOrientationBit(int engineOrientation);

HostAffineTransform OrientationRotationTransform(int engineOrientation);
HostAffineTransform OrientationChangeTransform(int fromOrientation, int toOrientation);
// Turns the view to the target orientation: the transform from the controller's orientation, bounds swapped on
// a quarter turn.
void OrientView(HostViewController* controller, HostView* view, int targetOrientation);
