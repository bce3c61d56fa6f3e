/*
 * Runs the track's resource checks and turns both what they log and a script exception they throw
 * into errors of the build context, so either kind of failure is reported the same way.
 */
#include "Tools/DataBuilder/Content/TrackResourceValidation.h"

#include "Game/Track/Objects/TrackSystemHelper.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/ScriptBindings/ScriptApplication.h"
#include "Tools/DataBuilder/BuildErrorLog.h"
#include "Tools/DataBuilder/Content/ContentImporter.h"

#include <string>
#include <vector>

void ValidateTrackResources(ContentBuildContext& context)
{
    std::vector<std::string> errors;
    {
        BuildErrorLog log(true);
        // Outside play the copies go at once and nothing is unloaded: the built assets are in no file yet.
        const bool playing = GetScriptIsPlaying();
        SetScriptIsPlaying(false);
        try
        {
            Game::TrackSystemHelper::ValidateResManResources(nullptr, nullptr);
        }
        catch (const ScriptRuntime::ScriptException& failure)
        {
            errors.push_back(std::string("the track's resources could not be validated: ") + failure.what());
        }
        // Puts the earlier play state back after the pass, including when a script exception was
        // caught, so later code finds it as it was.
        SetScriptIsPlaying(playing);
        for (const std::string& error : log.GetErrors())
            errors.push_back("validating the track's resources: " + error);
    }
    context.AddErrors(errors);
}
