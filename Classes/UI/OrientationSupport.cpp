/*
 * Converts between platform and engine orientation numbers and turns a view by setting its
 * transform and bounds together. Numbers outside 1 to 4 are treated as portrait throughout, which
 * means bit 1 and no rotation.
 */
#include "Classes/UI/OrientationSupport.h"

#include "Classes/ShellGlobals.h"
#include "Platform/Host/HostWindow.h"

#include <cmath>

int ConvertToEngineOrientation(int interfaceOrientation, int* outBit)
{
    // The engine's autorotation value (5) is out of range here, so it becomes portrait as well.
    int result = interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : portrait;
    if (outBit)
        *outBit = (int)EngineOrientationBit(result);
    return result;
}

int ConvertToInterfaceOrientation(int engineOrientation)
{
    return engineOrientation >= 1 && engineOrientation <= 4 ? engineOrientation : 1;
}

unsigned EngineOrientationBit(int engineOrientation)
{
    switch (engineOrientation)
    {
    case portraitUpsideDown: return kOrientationBitPortraitUpsideDown;
    case landscapeLeft: return kOrientationBitLandscapeLeft;
    case landscapeRight: return kOrientationBitLandscapeRight;
    default: return kOrientationBitPortrait;
    }
}

HostAffineTransform OrientationRotationTransform(int engineOrientation)
{
    const float pi = 3.14159265358979f;
    switch (engineOrientation)
    {
    case portraitUpsideDown: return HostAffineTransform::Rotation(pi);
    case landscapeLeft: return HostAffineTransform::Rotation(pi / 2);
    case landscapeRight: return HostAffineTransform::Rotation(-pi / 2);
    default: return HostAffineTransform::Identity();
    }
}

HostAffineTransform OrientationChangeTransform(int fromOrientation, int toOrientation)
{
    // Undoing the old rotation first leaves just the difference: landscapeLeft to landscapeRight
    // is -90 - 90 = -180 degrees.
    return HostAffineTransform::Concat(OrientationRotationTransform(fromOrientation).Inverted(),
                                       OrientationRotationTransform(toOrientation));
}

void OrientView(HostViewController* controller, HostView* view, int target)
{
    if (!view)
        return;
    int current = ConvertToEngineOrientation(controller ? controller->GetInterfaceOrientation() : 1, nullptr);
    HostAffineTransform next =
        OSVersionAtLeast80 ? OrientationChangeTransform(current, target) : OrientationRotationTransform(target);
    // m is the step from the view's present transform to the new one. For a 320x480 view at
    // identity making a quarter turn, a and d are about 0 and b and c are 1 and -1 in some order,
    // so the bounds become 480x320; fabs drops the sign. A view already at the target keeps its
    // size.
    HostAffineTransform m = HostAffineTransform::Concat(view->GetTransform().Inverted(), next);
    HostSize size = view->GetBounds().size;
    view->SetTransform(next);
    view->SetBounds(MakeHostRect(0, 0, std::fabs(size.width * m.a + size.height * m.c),
                                 std::fabs(size.width * m.b + size.height * m.d)));
}
