#pragma once

#include "ScriptApi/ScriptAttributes.h"

// Marks on the serialized fields of track objects for the authoring inspector; only the authoring tools read them.

namespace Game
{

// A field whose value is one of the layer's spline names; with onlyLaneSplines the alignment splines are left out
// of the choices.
class TrackLayerSplinePopup : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(TrackLayerSplinePopup)
public:
    explicit TrackLayerSplinePopup(bool pOnlyLaneSplines) : onlyLaneSplines(pOnlyLaneSplines) {}

    bool get_onlyLaneSplines() { return onlyLaneSplines; }
    void set_onlyLaneSplines(bool value) { onlyLaneSplines = value; }

    bool onlyLaneSplines = false;
};

// A field whose value is one of the layer's configurations.
class TrackLayerConfigAttribute : public OrrinEngine::PropertyAttribute
{
    SCRIPT_CLASS(TrackLayerConfigAttribute)
public:
    TrackLayerConfigAttribute() {}
};

}
