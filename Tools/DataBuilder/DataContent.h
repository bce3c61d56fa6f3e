#pragma once

class DataBuild;

// The content of the player's data, one function per kind of content. Each class that the game needs at run
// time adds a small function of its own to the list of its kind.

// The global managers in "mainData".
void AddGlobalManagers(DataBuild& build);
// The first level: its scene lives in "mainData", its shared assets in "sharedassets0.assets".
void AddFirstLevel(DataBuild& build);

// Everything above, in file order.
void AddAllContent(DataBuild& build);
