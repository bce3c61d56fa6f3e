#include "Game/Track/Pieces/TrackRefSpline.h"

SCRIPT_DEFINE_CLASS(Game::TrackRefSpline, Game::SplineTBase<Game::TrackRefBase>, "", "TrackRefSpline",
                    Game::GetScriptImage)
{
}
