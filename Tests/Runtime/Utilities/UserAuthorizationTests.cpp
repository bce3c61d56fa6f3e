#include "Runtime/Utilities/UserAuthorization.h"

#include <gtest/gtest.h>

// Nothing counts as granted before the user answers; a yes grants what was asked for, any answer ends the request.
TEST(UserAuthorizationTest, OnlyAnAnswerGrants)
{
    UserAuthorizationState state;
    EXPECT_EQ(GetUserAuthorizationRequestMode(state), 0);
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_WebCam));
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_Microphone));

    RequestUserAuthorization(state, UserAuthorization_WebCam | UserAuthorization_Microphone | 8);
    EXPECT_EQ(GetUserAuthorizationRequestMode(state), 3);
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_WebCam));
    ReplyToUserAuthorizationRequest(state, false, false);
    EXPECT_EQ(GetUserAuthorizationRequestMode(state), 0);
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_WebCam));

    RequestUserAuthorization(state, UserAuthorization_Microphone);
    ReplyToUserAuthorizationRequest(state, true, true);
    EXPECT_EQ(GetUserAuthorizationRequestMode(state), 0);
    EXPECT_TRUE(HasUserAuthorization(state, UserAuthorization_Microphone));
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_WebCam | UserAuthorization_Microphone));
    // An answer with no request waiting grants nothing more.
    ReplyToUserAuthorizationRequest(state, true, false);
    EXPECT_FALSE(HasUserAuthorization(state, UserAuthorization_WebCam));
}
