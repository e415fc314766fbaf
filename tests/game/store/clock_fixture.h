// A store scene with a data manager over the designer's assets (a new game, opening at
// 08:00) and a clock whose night runs from 20:00 to 06:00, in a headless game.
#pragma once

#include <gtest/gtest.h>

#include "engine/render/render_settings.h"
#include "game/core/data_manager.h"
#include "game/store/time_manager.h"
#include "tests/support/headless_game.h"

namespace game::testing {

class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderSettings::Reset();
        data = &game.Scene().CreateObject("DataManager").AddComponent<DataManager>();
    }
    void TearDown() override { engine::RenderSettings::Reset(); }

    static TimeManager::Setup NightFromEightToSix() {
        TimeManager::Setup setup;
        setup.nightTime = {20, 0, 6, 0};
        return setup;
    }

    TimeManager& AddClock(TimeManager::Setup setup = NightFromEightToSix()) {
        TimeManager& added = game.Scene().CreateObject("TimeManager").AddComponent<TimeManager>();
        added.Configure(std::move(setup));
        return added;
    }

    // Starts the scene with the saved time of day at this minute.
    TimeManager& StartAt(const int minutes, TimeManager::Setup setup = NightFromEightToSix()) {
        data->Data().TotalMinutes = minutes;
        TimeManager& added = AddClock(std::move(setup));
        game.Step(1);
        return added;
    }

    testing_support::HeadlessGame game;
    DataManager* data = nullptr;
};

}  // namespace game::testing
