#pragma once

#include <string_view>

namespace vel
{

// A check entry beside the player's values: a known text and the symbol table, scrambled with
// the password and table that wrote them. Verified once at start, before anything is written: a store written
// with other [store] settings would misread every value and then be overwritten with wrong
// figures, so it is left untouched and the run plays from memory (one log line, the
// StorageNotice). A store from before the check entry is taken on when its numbers read back.
class StoreCheck
{
public:
    static constexpr std::string_view KEY = "zqvStoreCheck";
    static constexpr std::string_view TEXT = "velocitra-store-1";

    enum class EResult
    {
        eMatching,
        // A fresh store, or an older one whose values read back: the entry was written.
        eCreated,
        // Written with another password or symbol table: nothing of it is used.
        eMismatch
    };

    // Checks PreferenceStore::Instance() with StoreSettings; on a mismatch installs an empty store
    // in memory in its place.
    static EResult Verify();
};

} // namespace vel
