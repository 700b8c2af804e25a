// Configuration values of the game: advert units and store pages. Nothing else reads a
// settings file; these are the only values that differ between publishers.
#pragma once

namespace bonewild::config {

// Rewarded-video advert units. Debug builds on Android use the advertising network's public
// test unit, so that developers never earn from their own views; release builds use ours.
inline constexpr const char* kAdUnitTest = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kAdUnitProduction = "ca-app-pub-7410958307461942/2958601837";

// This game's own store page (the review prompts) and the page of our other game (options).
inline constexpr const char* kStoreUrlSelf =
    "https://play.google.com/store/apps/details?id=com.bonewild.game";
inline constexpr const char* kStoreUrlOtherGame =
    "https://play.google.com/store/apps/details?id=com.bonewild.skullrun";

}  // namespace bonewild::config
