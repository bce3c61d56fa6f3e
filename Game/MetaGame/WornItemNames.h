#pragma once

namespace System
{
class String;
}

// Clothing items were once named after the garment their store front sold ("Grum_Cap_Hats" in "Hats"); they are
// named after their body slot now ("Grum_Cap_Hat" in "Hat"), as the showroom's titles and slots read them. A worn
// item kept under its old name is renamed where it is kept, so a save from before keeps its outfit.

namespace Game
{
class UserBaseCore;
}

namespace Game::WornItemNames
{

// The slot's current name for an item name kept from before the rename; any other name as it is.
System::String* Current(const char* slot, System::String* stored);
// Renames the character's worn items kept under "Outfit_{character}_{slot}" for the five clothing slots; a name
// already current, or one that never had the old form, is not written.
void MigrateStored(UserBaseCore* settings, System::String* character);

}
