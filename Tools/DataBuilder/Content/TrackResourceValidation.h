#pragma once

class ContentBuildContext;

// With the themes loaded for the layers' test builds: every prefab of those themes that carries checks of its own
// (models, collisions, layers, pieces) is copied and checked by the track's validation pass, as an editor runs it.
// A check that refuses refuses the build.
void ValidateTrackResources(ContentBuildContext& context);
