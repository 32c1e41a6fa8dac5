#pragma once
// What the home screen's popups share when they pay out: the rewarded-video request for the
// stored level, and a coin grant written to the store and shown on the coin counter.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/where.h"

namespace zg {
class Engine;
class GameObject;
}  // namespace zg

namespace HomeRewards {

// The player's level number ("level_unlock" + 1).
int32_t LevelNumber(zg::Engine& engine);

// Asks for a rewarded video at `placement` for the stored level, telling the player `offer`
// (what watching gives). With no ad adapter in the scene no video can play, so `onFail` runs at
// once.
void ShowVideo(zg::Engine& engine, where placement, std::function<void()> onReward, std::function<void()> onFail,
               std::string_view offer = {});
// "Watch to get 1,820 coins": a video's offer of coins, the amount in full with its thousands.
std::string CoinOffer(int64_t coins);

// Adds `amount` to the stored coins (held at the top of the range), then the coin counter counts
// to the new total and, given a source, icons fly from it. Returns the new total; empty when the
// store refused the coins: the player is told, and the counter does not move.
std::optional<int64_t> GrantCoins(zg::Engine& engine, int64_t amount, const zg::GameObject* source);
// The coin counter counting to a `total` that is stored, and, given a source, the icons.
void ShowCoins(int64_t total, const zg::GameObject* source);

void PlayCollectCoin();

}  // namespace HomeRewards
