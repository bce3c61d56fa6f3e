#pragma once

namespace Game
{
// Declares the script classes of the spline toolkit with the game's assembly.
void DeclareSplineClasses();
}
