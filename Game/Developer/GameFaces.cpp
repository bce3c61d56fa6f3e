#include "Game/Backend/Network/GameClient.h"
#include "Game/Developer/OptimisationManager.h"
#include "Game/MetaGame/CharacterRoster.h"
#include "Game/MetaGame/DailyRewards.h"
#include "Game/MetaGame/RunState.h"
#include "Game/MetaGame/ScreenRequests.h"
#include "Game/MetaGame/StoreCatalogue.h"
#include "Game/RunFlow/RunFlowFaces.h"
#include "Game/RunFlow/RunFrontEnd.h"
#include "Game/Screens/ScreenFaces.h"
#include "Game/Shared/AudioPoolClip.h"
#include "Game/Shared/FaceSlot.h"
#include "Game/Shared/ScreenPrompts.h"
#include "Game/Track/Objects/OptimisationSwitches.h"
#include "Game/Track/RunnerView.h"

namespace Game
{

namespace
{
// Every face the game's lower folders read, bottom up by the folder that owns it, with the upper folder's source
// that answers it. One place, so a face never goes unanswered because its source's file was left out of a program.
void InstallGameFaces()
{
    FaceSlot<ISoundPool>::Install(&SoundPoolSource);
    FaceSlot<IScreenPrompts>::Install(&ScreenPromptsSource);
    FaceSlot<IGameClientHolder>::Install(&GameClientHolderSource);
    FaceSlot<IRunState>::Install(&RunStateSource);
    FaceSlot<IDailyRewards>::Install(&DailyRewardsSource);
    FaceSlot<IRunHero>::Install(&RunHeroSource);
    FaceSlot<IScreenRequests>::Install(&ScreenRequestsSource);
    FaceSlot<IStoreCatalogue>::Install(&StoreCatalogueSource);
    FaceSlot<ICharacterRoster>::Install(&CharacterRosterSource);
    FaceSlot<IOutfitPowers>::Install(&OutfitPowersSource);
    FaceSlot<IRunnerView>::Install(&RunnerViewSource);
    FaceSlot<IRunnerPickups>::Install(&RunnerPickupsSource);
    FaceSlot<IRunnerWord>::Install(&RunnerWordSource);
    FaceSlot<IRunnerBoost>::Install(&RunnerBoostSource);
    FaceSlot<IOptimisationSwitches>::Install(&OptimisationSwitchesSource);
    FaceSlot<RunFrontEnd>::Install(&RunFrontEndSource);
}
}

// Installed when the program starts, before any scene: the game's image keeps this file in every program that
// uses it (Game/GameImage.cpp).
extern const bool kGameFacesInstalled;
const bool kGameFacesInstalled = (InstallGameFaces(), true);

}
