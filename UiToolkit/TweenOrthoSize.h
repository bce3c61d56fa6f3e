/*
 * Ties the shared camera tween to `orthographicSize` through `Read` and `Write`.
 */
#pragma once

#include "UiToolkit/TweenCameraValue.h"

// Tweens its orthographic camera's size.

namespace UiToolkit
{

class TweenOrthoSize : public TweenCameraValue<TweenOrthoSize>
{
    SCRIPT_CLASS(TweenOrthoSize)
public:
    // Starting value of both ends, so a tween with neither set holds the size at 1.
    static constexpr float kDefault = 1.0f;

    TweenOrthoSize() {}

    float get_orthoSize() { return get_value(); }
    void set_orthoSize(float value) { set_value(value); }

    static float Read(OrrinEngine::Camera* cam) { return cam->get_orthographicSize(); }
    static void Write(OrrinEngine::Camera* cam, float value) { cam->set_orthographicSize(value); }
};

}
