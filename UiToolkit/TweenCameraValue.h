/*
 * Holds all the shared work of the camera tweens, with the property itself left to `Derived`. An
 * update blends `from` and `to` and passes the result to `set_value`, which looks up the camera
 * and calls `Derived::Write`; captures go the other way through `Derived::Read`.
 */
#pragma once

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptApi/Rendering/Camera.h"
#include "UiToolkit/UITweener.h"
#include "UiToolkit/UiToolkitPrivate.h"

// One float of its object's camera tweened linearly (the factor is not limited, so curves may overshoot).
// `Derived` reads and writes the value.

namespace UiToolkit
{

// `Derived` must supply static `Read(cam)` and `Write(cam, value)` and a float constant
// `kDefault`.
template <class Derived>
class TweenCameraValue : public UITweener
{
public:
    // Looked up again while there is none.
    OrrinEngine::Camera* get_cachedCamera()
    {
        if (!Exists(mCam))
            mCam = reinterpret_cast<OrrinEngine::Camera*>(get_camera());
        return mCam;
    }
    // 0 without a camera.
    float get_value()
    {
        OrrinEngine::Camera* cam = get_cachedCamera();
        return Exists(cam) ? Derived::Read(cam) : 0.0f;
    }
    void set_value(float value)
    {
        // Without a camera the value is dropped, and the next call searches again.
        OrrinEngine::Camera* cam = get_cachedCamera();
        if (Exists(cam))
            Derived::Write(cam, value);
    }

    // With 60 to 40 and a factor of 1.1 this gives -6 + 44 = 38, past the end.
    void CameraOnUpdate(float factor, bool) { set_value(from * (1.0f - factor) + to * factor); }
    void CameraSetStartToCurrentValue() { from = get_value(); }
    void CameraSetEndToCurrentValue() { to = get_value(); }

    static Derived* Begin(OrrinEngine::GameObject* go, float duration, float to)
    {
        return BeginTowards<Derived>(go, duration, to);
    }

    // Called from the derived class's own registration, so these members land on that script
    // class. The getter and setter are registered twice, under the common names and under the
    // given aliases.
    static void DefineCameraValue(ScriptRuntime::ClassBuilder<Derived>& builder, const char* getAlias,
                                  const char* setAlias)
    {
        using namespace ScriptRuntime;
        builder.template Field<&TweenCameraValue::from>("from");
        builder.template Field<&TweenCameraValue::to>("to");
        builder.template Field<&TweenCameraValue::mCam>("mCam", kFieldPrivate | kFieldNotSerialized);
        builder.template Method<&TweenCameraValue::get_cachedCamera>("get_cachedCamera");
        builder.template Method<&TweenCameraValue::get_value>("get_value");
        builder.template Method<&TweenCameraValue::set_value>("set_value");
        builder.template Method<&TweenCameraValue::get_value>(getAlias);
        builder.template Method<&TweenCameraValue::set_value>(setAlias);
        builder.template Method<&TweenCameraValue::Begin>("Begin");
        builder.template Override<&TweenCameraValue::CameraOnUpdate>("OnUpdate", kMethodFamily);
        builder.template Override<&TweenCameraValue::CameraSetStartToCurrentValue>("SetStartToCurrentValue");
        builder.template Override<&TweenCameraValue::CameraSetEndToCurrentValue>("SetEndToCurrentValue");
    }

    // `Derived` is still incomplete when this base is instantiated; it works because member
    // initializers are instantiated only once a constructor needs them.
    float from = Derived::kDefault;
    float to = Derived::kDefault;
    OrrinEngine::Camera* mCam = nullptr;
};

}
