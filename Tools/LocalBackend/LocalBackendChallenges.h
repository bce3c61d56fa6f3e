#pragma once

#include "Tools/LocalBackend/LocalBackendState.h"

#include <functional>
#include <optional>
#include <string>

// The challenge, leaderboard and social login families' answers, from files of the state folder:
//   challenges.json          the event challenges, a JSON array of event challenge objects
//   daily-challenges.json    the daily challenges, a JSON array
//   daily-word               "DAY-OF-YEAR WORD", the day's word
//   friend-challenges.json   the player's friend challenges, a JSON array; rewritten when he attempts one
//                            ("Attempted") and completes it ("ChallengerLost" when his result beats it, else
//                            "ChallengerWon")
//   friend-run-counts.json   the friends' run counters, a JSON array
//   friend-scores.json       the friends' best scores, a JSON array of leaderboard entries; the player's own
//                            entry carries his best from "scores" (LocalBackendService.h), added when absent;
//                            the friend chase streams the nearest ones above the score it asks from
//   top-run-week             "WEEK END-EPOCH-MILLIS", this week's ranking; without it the ranking is not ready
//   top-runs.json            this week's tiers, a JSON array of ranks with their entries
//   challenge-lines          written: one line per entry, friend challenge step, poke or collection sent,
//                            "CLASS IDENTIFIER MEMBERS" with the members as compact JSON
//   chase-lines              written: one line per friend chase stream asked, "GetFriendChaseStream IDENTIFIER
//                            MEMBERS COUNT" with the count of friends answered
//   social-lines             written: one line per social login linked, "ConnectFacebook IDENTIFIER USER-ID"

namespace LocalBackend
{

using ChallengePrinter = std::function<void(const std::string&)>;

// The answer of one element of these families; none for a class of another family.
std::optional<std::string> AnswerChallengeFamily(LocalBackendState& state, const std::string& className,
                                                 const std::string& element, const std::string& identifier,
                                                 const ChallengePrinter& print);

}
