/*
 * Turns ad outcomes into short words and back; both directions use the same six words, so a name
 * parses to the outcome it came from.
 */
#include "platform/services/rewarded_ads_network.h"

namespace zg {

// Matches whole words, case included; an empty or unknown word gives nullopt, not a default
// outcome.
std::optional<AdOutcome> parse_ad_outcome(std::string_view word) {
    if (word == "reward") return AdOutcome::Reward;
    if (word == "close-reward") return AdOutcome::RewardAfterClose;
    if (word == "reward-late-close") return AdOutcome::CloseAfterReward;
    if (word == "close") return AdOutcome::Close;
    if (word == "nofill") return AdOutcome::NoFill;
    if (word == "fail") return AdOutcome::Fail;
    return std::nullopt;
}

const char* ad_outcome_name(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Reward: return "reward";
        case AdOutcome::RewardAfterClose: return "close-reward";
        case AdOutcome::CloseAfterReward: return "reward-late-close";
        case AdOutcome::Close: return "close";
        case AdOutcome::NoFill: return "nofill";
        case AdOutcome::Fail: return "fail";
    }
    return "?";
}

}  // namespace zg
