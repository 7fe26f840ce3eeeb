#pragma once
// Ids of the base module's string table.
namespace krv {
namespace base {
constexpr int IDS_MULTIPLIER_AREA = 1;
constexpr int IDS_SECONDARY_SCALE = 2;
constexpr int IDS_MULTIPLIER = 3;
constexpr int IDS_OLDER_VERSION = 19;
constexpr int IDS_NEWER_VERSION = 20;
constexpr int IDS_SUBSTITUTED = 49;
constexpr int IDS_SETUP_PROXY = 50;
}  // namespace base
}  // namespace krv
