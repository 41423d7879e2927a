#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "support/ProcessState.h"

namespace vel::test
{

// A fresh engine per test, stepped by hand with a fixed frame time. Real time follows the
// unscaled clock so real-time waits are repeatable. Teardown also puts back the process-wide
// state, so cases stay independent when a program runs whole.
class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
    }

    void TearDown() override
    {
        Engine::Instance().Shutdown();
        ResetProcessState();
    }

    void Step(int aFrames = 1, double aDelta = 1.0 / 60.0)
    {
        for (int i = 0; i < aFrames; ++i)
            Engine::Instance().Step(aDelta);
    }
};

} // namespace vel::test
