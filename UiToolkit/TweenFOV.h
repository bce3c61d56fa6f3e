/*
 * Ties the shared camera tween to `fieldOfView` through `Read` and `Write`.
 */
#pragma once

#include "UiToolkit/TweenCameraValue.h"

// Tweens its camera's field of view in degrees.

namespace UiToolkit
{

class TweenFOV : public TweenCameraValue<TweenFOV>
{
    SCRIPT_CLASS(TweenFOV)
public:
    // Starting value of both ends, so a tween with neither set holds the view at 45 degrees.
    static constexpr float kDefault = 45.0f;

    TweenFOV() {}

    float get_fov() { return get_value(); }
    void set_fov(float value) { set_value(value); }
    void SetCurrentValueToStart() { set_value(from); }
    void SetCurrentValueToEnd() { set_value(to); }

    static float Read(OrrinEngine::Camera* cam) { return cam->get_fieldOfView(); }
    static void Write(OrrinEngine::Camera* cam, float value) { cam->set_fieldOfView(value); }
};

}
