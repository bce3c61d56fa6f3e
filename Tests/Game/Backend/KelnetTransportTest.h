#pragma once

#include "Game/Backend/KelnetClient/BasicKelnetter.h"
#include "Tests/ScriptApi/BindingTestSupport.h"

// A test whose transport is installed for the clients it builds and gone again afterwards, so that no test
// sees another's queue.
template <class Transport>
class KelnetTransportTest : public BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        KelnetClient::KelnetTransport::Install(&transport);
    }
    void TearDown() override
    {
        KelnetClient::KelnetTransport::Install(nullptr);
        BindingTest::TearDown();
    }

    Transport transport;
};
