/*
 * Builds the scene for tests of a race's end: the fake host and the flow share one game object,
 * the two offers sit on another, and Host->Bind joins them. A test sets a mode, starts a race on
 * the host, then mixes calls on the flow or the offers with steps that let scene time pass.
 */
#pragma once

#include "FakeRaceHost.h"
#include "ResultsFixture.h"

namespace vel::test
{

// A race scene with the flow, the two offers and the stand-in race controller.
class FlowFixture : public ResultsFixture
{
protected:
    void SetUp() override
    {
        ResultsFixture::SetUp();
        GameObject* race = GameObject::Create("GameManager");
        Host = race->AddComponent<FakeRaceHost>();
        Flow = race->AddComponent<GameOverFlow>();
        GameObject* ui = GameObject::Create("UIManager");
        Continue = ui->AddComponent<UIGameOverContinue>();
        ExtraLife = ui->AddComponent<UIExtraLife>();
        Continue->GameOverContinueWidget = GameObject::Create("GameOverContinueWidget");
        Continue->GameOverContinueVideoWidget = GameObject::Create("GameOverContinueVideoWidget");
        ExtraLife->ExtraLifeWidget = GameObject::Create("ExtraLifeWidget");
        // Hidden before Bind and the first step, so that no offer is open when a test body starts.
        Continue->GameOverContinueWidget->SetActive(false);
        Continue->GameOverContinueVideoWidget->SetActive(false);
        ExtraLife->ExtraLifeWidget->SetActive(false);
        Host->Bind(Flow, Continue, ExtraLife);
        Step(1);
    }

    void SetMode(GameScenario::EModeType aMode) { GameScenario::Instance().SetModeType(aMode); }

    // The car reports a heavy contact on aFrames frames in a row.
    void HeavyCrash(int aFrames = 1)
    {
        // Contact first, then a step: three frames give three reports.
        for (int i = 0; i < aFrames; ++i)
        {
            Flow->OnPlayerVehicleCrashed(Vector3(0.0f, 0.0f, 1.0f), true);
            Step(1);
        }
    }

    FakeRaceHost* Host = nullptr;
    GameOverFlow* Flow = nullptr;
    UIGameOverContinue* Continue = nullptr;
    UIExtraLife* ExtraLife = nullptr;
};

} // namespace vel::test
