/*
 * Decides at start whether the saved store can be read with the current password and symbol table,
 * and swaps in an empty in-memory store when it cannot. A store with a check entry is judged by
 * that entry alone. One without it is judged by how many of a dozen well-known values decrypt to
 * whole numbers, and on success receives the entry for later runs. Other code must reach the store
 * through PreferenceStore::Instance() after this has run, because the instance may have been
 * replaced.
 */
#include "game/data/StoreCheck.h"

#include "engine/core/Log.h"
#include "engine/platform/InMemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/StorageNotice.h"
#include "game/data/Cryp.h"
#include "game/data/DataText.h"
#include "game/data/PlayerDataKeys.h"
#include "game/data/PlayerPrefsCryp.h"
#include "game/data/StoreSettings.h"

#include <array>

namespace vel
{
namespace
{
namespace Keys = PlayerDataKeys;

// Whole numbers every played store holds; an older store without the entry is judged by them.
constexpr std::array<std::string_view, 12> SAMPLE_KEYS = {Keys::CASH,
                                                          Keys::GOLD,
                                                          Keys::LANGUAGE,
                                                          Keys::CAMERA_MODE,
                                                          Keys::CONTROLLER_MODE,
                                                          Keys::UNITS,
                                                          Keys::LAST_MODE_TYPE,
                                                          Keys::TOTAL_RACE_INSTANCE,
                                                          Keys::PRIVACY_POLICY_ACCEPTED,
                                                          Keys::SOFTWARE_VERSION,
                                                          Keys::FIRST_PLAYED_VERSION,
                                                          Keys::FIRST_PLAYED_DATE};

// How many sample values read back as numbers, and how many are present at all.
std::pair<int, int> ReadableSamples(const IPreferenceStoreInterface& aStore)
{
    int readable = 0;
    int present = 0;
    for (const std::string_view key : SAMPLE_KEYS)
    {
        const std::optional<std::string> stored = aStore.GetString(key);
        if (!stored)
            continue;
        ++present;
        const std::optional<std::string> text = Cryp::Decrypt(*stored, StoreSettings::Password(), "");
        // The wrong password can still yield some text, so a value counts as readable only when it
        // is also a whole number.
        if (text && !text->empty() && DataText::ParseInt64(*text))
            ++readable;
    }
    return {readable, present};
}

// The known text followed by the table itself: a table that differs only in symbols the text's
// scramble does not use still reads back as another table.
std::string CheckText()
{
    return std::string(StoreCheck::TEXT) + StoreSettings::SymbolTable();
}
} // namespace

StoreCheck::EResult StoreCheck::Verify()
{
    IPreferenceStoreInterface& store = PreferenceStore::Instance();
    const std::string& password = StoreSettings::Password();
    if (const std::optional<std::string> stored = store.GetString(KEY))
    {
        // A failed decryption gives no text and so cannot equal the check text; it falls through
        // to the mismatch below, as a different text does.
        if (Cryp::Decrypt(*stored, password, "") == CheckText())
            return EResult::eMatching;
    }
    else
    {
        const auto [readable, present] = ReadableSamples(store);
        // With no samples present the store is taken as fresh. Otherwise more than half must read
        // back: of 12 present, 7 pass (14 > 12) and 6 do not (12 > 12 is false).
        if (present == 0 || readable * 2 > present)
        {
            // If the check text cannot be encrypted no entry is written, and the next start judges
            // the store by its samples again.
            if (const std::optional<std::string> check = Cryp::Encrypt(CheckText(), password))
                store.SetString(KEY, *check);
            return EResult::eCreated;
        }
    }
    // Reached from both branches: a check entry that does not match, or too few readable samples.
    // Neither path has written to the store.
    Log::Error("StoreCheck: the save file was written with another store password or symbol table "
               "([store] of velocitra.ini); it is left untouched, this run plays from memory and saves "
               "nothing");
    StorageNotice::Raise("the save file was written with other [store] settings");
    // Cleared along with the swap, since values remembered from the old store do not belong to the
    // new one.
    PlayerPrefsCryp::ClearCache();
    // From here on the local reference must not be used, as the instance it was taken from has
    // been replaced.
    PreferenceStore::SetInstance(std::make_shared<InMemoryPreferenceStore>());
    return EResult::eMismatch;
}

} // namespace vel
