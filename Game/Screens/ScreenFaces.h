#pragma once

// The screens' sources for the faces the folders below them read (Game/Shared/FaceSlot.h). The game's one list
// installs them (Game/Developer/GameFaces.cpp).

namespace Game
{

class IScreenPrompts;
class IScreenRequests;
class IStoreCatalogue;
class RunFrontEnd;

// The prompts and the meta-game's requests answer always: each finds its page itself.
IScreenPrompts* ScreenPromptsSource();
IScreenRequests* ScreenRequestsSource();
// The flow controller's front end while it holds its slot, else null.
RunFrontEnd* RunFrontEndSource();
// The store manager's catalogue while it holds its slot, else null.
IStoreCatalogue* StoreCatalogueSource();

}
