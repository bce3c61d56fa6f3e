#pragma once

struct ContentAsset;
class ContentBuildContext;

// The records of a track layer prefab (an object source whose root carries the TrackLayer script) take their
// place from where the source puts them: the distance along their spline ("_layerSplineDist"), the offset across
// and up ("_splineOffsetPos") and, for the kinds that keep it in fields, the stretch their model and collision
// prefabs occupy ("_poolingRangeMin", "_poolingRangeMax"), all written by the layer's views once the objects are
// built (TrackLayerViews.h). Written by hand these would drift from the placement, so a source that writes them is
// refused, and so is a record off its reference piece or a model no theme holds. Runs on the parsed document before
// its objects are described; the sources it reads join the asset's content hash, so a changed model rebuilds the
// layer.
void PlaceTrackLayerRecords(ContentAsset& asset, ContentBuildContext& context);
