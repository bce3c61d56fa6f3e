#include "Runtime/Utilities/UserAuthorization.h"

#include <gtest/gtest.h>

// No request is ever raised here: the mode stays 0 and no dialog appears, whatever the replies.
TEST(UserAuthorizationTest, NoRequestIsEverPending)
{
    UserAuthorizationState& state = GetUserAuthorizationState();
    EXPECT_EQ(&state, &GetUserAuthorizationState());
    EXPECT_EQ(GetUserAuthorizationRequestMode(state), 0);
    EXPECT_EQ(GetUserAuthorizationDialog(state), nullptr);
    for (bool accepted : {true, false})
        for (bool remember : {true, false})
        {
            ReplyToUserAuthorizationRequest(state, accepted, remember);
            EXPECT_EQ(GetUserAuthorizationRequestMode(state), 0);
            EXPECT_EQ(GetUserAuthorizationDialog(state), nullptr);
        }
}
