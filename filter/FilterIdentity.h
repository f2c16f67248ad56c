#pragma once

#include <cstdint>

constexpr int IDENTITY_TEXT_LENGTH = 256;

// What every filter of the class reports about itself; shared, never written.
struct FilterIdentityRecord {
    char description[IDENTITY_TEXT_LENGTH];
    char authorName[IDENTITY_TEXT_LENGTH];
    char legalNotice[IDENTITY_TEXT_LENGTH];
    std::uint32_t version;
    std::uint32_t capability;
    std::int32_t aboutDialogId;
    std::int32_t controlDialogId;
};

extern const FilterIdentityRecord FilterIdentity;
