/*
 * Provides tests with a fresh catalogue store, an engine holding one empty scene, and no installed
 * video or game service from an earlier test. Real time is tied to the stepped frames, so waits
 * depend on the steps a test makes and not on the machine's clock. FakeVideo stands in for a
 * rewarded video and can answer at once or later.
 */
#pragma once

#include "../data/CatalogueFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/GameOverInfo.h"
#include "game/services/GameServiceInterface.h"
#include "game/services/ZQVRewardedVideoManager.h"
#include "support/EngineFixture.h"

#include <functional>
#include <memory>

namespace vel::test
{

// A rewarded video that is ready and answers as told, counting its shows.
class FakeVideo : public ZQVRewardedVideoManager
{
public:
    bool IsVideoAvaliable() const override { return Available; }
    void ShowVideo(std::function<void(bool)> aOnDone) override
    {
        ++Shows;
        // With AnswerAtOnce off, the callback is kept in Pending for the test to call when it
        // wants the answer to arrive. Showing again before that replaces the waiting callback.
        if (AnswerAtOnce && aOnDone)
            aOnDone(Watched);
        else
            Pending = std::move(aOnDone);
    }
    bool Available = true;
    bool Watched = true;
    bool AnswerAtOnce = true;
    int Shows = 0;
    std::function<void(bool)> Pending;
};

// A fresh store with the catalogues, a fresh engine with one loaded scene, and the default
// services, for every test.
class ResultsFixture : public CatalogueFixture
{
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Whatever an earlier test left in the engine is removed before the new scene is
        // registered and loaded.
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        // Unscaled time is used so that a slowed or frozen game does not stop the real-time clock.
        Time::SetRealtimeSource([] { return Time::UnscaledTime(); });
        SceneManager::RegisterScene("Highway", 2, [](Scene&) {});
        SceneManager::LoadScene("Highway");
        Step(1);
        Config::Game::GameOverInfo::Reset();
        Config::Game::GameOverInfo::ResetMultiplayer();
        ZQVRewardedVideoManager::SetInstance(nullptr);
        GameServiceInterface::SetInstance(nullptr);
    }

    void TearDown() override
    {
        ZQVRewardedVideoManager::SetInstance(nullptr);
        GameServiceInterface::SetInstance(nullptr);
        Engine::Instance().Shutdown();
        SceneManager::ClearRegistrations();
        Templates::Clear();
        // The source, like the time scale below, is static and would otherwise carry over into the
        // next test.
        Time::SetRealtimeSource({});
        Time::SetTimeScale(1.0f);
        CatalogueFixture::TearDown();
    }

public:
    void Step(int aFrames = 1, double aDelta = 1.0 / 60.0)
    {
        for (int i = 0; i < aFrames; ++i)
            Engine::Instance().Step(aDelta);
    }

    // Steps whole frames until aSeconds of real time have passed.
    void StepSeconds(double aSeconds) { Step(static_cast<int>(aSeconds * 60.0 + 0.5)); }

protected:
    // The caller shares ownership with the manager, so its flags can still be changed and its
    // shows counted after it is installed.
    std::shared_ptr<FakeVideo> InstallVideo()
    {
        auto video = std::make_shared<FakeVideo>();
        ZQVRewardedVideoManager::SetInstance(video);
        return video;
    }
};

} // namespace vel::test
