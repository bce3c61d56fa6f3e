#pragma once

// The run flow's sources for the faces the folders below it read (Game/Shared/FaceSlot.h): each answers while its
// object holds its singleton slot, else null. The game's one list installs them (Game/Developer/GameFaces.cpp).

namespace Game
{

class ICharacterRoster;
class IDailyRewards;
class IGameClientHolder;
class IOutfitPowers;
class IRunHero;
class IRunState;
class IRunnerBoost;
class IRunnerPickups;
class IRunnerView;
class IRunnerWord;
class ISoundPool;

IRunState* RunStateSource();
IGameClientHolder* GameClientHolderSource();
IDailyRewards* DailyRewardsSource();
IRunnerView* RunnerViewSource();
IRunHero* RunHeroSource();
IRunnerPickups* RunnerPickupsSource();
IRunnerWord* RunnerWordSource();
IRunnerBoost* RunnerBoostSource();
ICharacterRoster* CharacterRosterSource();
IOutfitPowers* OutfitPowersSource();
ISoundPool* SoundPoolSource();

}
