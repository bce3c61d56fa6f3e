#pragma once

#include "Game/Track/Objects/TrackObjectLayerView.h"

// The layer view of a side popper: its record's distances are kept positive and its direction of unit length, and
// its range is where its model is at the start and at the end of its pop.

namespace Game
{

class SidePopperData;

class SidePopperLayerView : public TrackObjectLayerView
{
    SCRIPT_CLASS(SidePopperLayerView)
public:
    SidePopperLayerView() {}

    SidePopperData* get_popperData();
    System::String* PopperTypeName();
    System::Type* PopperModelType();
    System::Type* PopperCollisionType();
    // The prefix and the number of carriages ("1x Carriage").
    void PopperRefreshName();
    void PopperRefreshData();
    void PopperCalculateRangeAndOriginFromModel(OrrinEngine::GameObject* model, float& min, float& max);

    float visualiseDistanceFromGrum = 0.0f;
};

}
