#pragma once

#include "game/data/PlayerPrefsCryp.h"
#include "game/data/SerializableDictionary.h"
#include "game/data/StoreSettings.h"
#include "support/MemoryStore.h"

#include <gtest/gtest.h>

namespace vel::test
{

// A fresh in-memory store with empty caches for every test.
class DataFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoreSettings::RestoreDefaults();
        Store = InstallMemoryStore();
        PlayerPrefsCryp::ClearCache();
        PlayerData::SerializableDictionary::Clear();
    }

    void TearDown() override
    {
        PlayerPrefsCryp::ClearCache();
        PlayerData::SerializableDictionary::Clear();
        PreferenceStore::SetInstance(nullptr);
        StoreSettings::RestoreDefaults();
    }

    // Forgets the caches, as a new run of the game would.
    void Restart() { PlayerPrefsCryp::ClearCache(); }

    std::shared_ptr<MemoryStore> Store;
};

} // namespace vel::test
