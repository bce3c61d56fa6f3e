#pragma once

#include <string>
#include <vector>

namespace Game
{
class DynamicTrack;
class StaticTrack;
}

// A dynamic piece laid as the track lays it: on copies, between two copies of a fixed piece, joined output to
// input. Each fixed piece then eases the flexible paths beside it onto its connection poses, as an author snaps a
// bend between fixed pieces, and the bend is built along the eased path. What went wrong, or nothing: a path
// whose ends do not land on its neighbours' poses, or a bend that cannot be built or logs an error while it is.
// The copies go again. Needs the engine's managers of the build in their slots, as the layers' test builds do.
std::vector<std::string> CheckDynamicTrackJoins(Game::DynamicTrack* piece, Game::StaticTrack* neighbour);
