/*
 * Maps each placement to its event text, spelled exactly like the enumerator. The texts are string
 * literals, so a returned view stays valid for the whole run.
 */
#include "services/where.h"

std::string_view where_name(where placement) {
    // There is no default case, which lets a compiler warn when a new placement has no name here.
    switch (placement) {
        case where::rw_add_coin_in_home: return "rw_add_coin_in_home";
        case where::rw_x2_daily_reward: return "rw_x2_daily_reward";
        case where::btn_claim_daily_next_day: return "btn_claim_daily_next_day";
        case where::rw_claim_gift_popup: return "rw_claim_gift_popup";
        case where::rw_buy_animal: return "rw_buy_animal";
        case where::rw_buy_human: return "rw_buy_human";
        case where::rw_get_coin_new_ally_popup: return "rw_get_coin_new_ally_popup";
        case where::rw_x2_coin_win: return "rw_x2_coin_win";
        case where::btn_get_more_key: return "btn_get_more_key";
        case where::btn_spin_by_video: return "btn_spin_by_video";
        case where::btn_one1time: return "btn_one1time";
        case where::offline_earning: return "offline_earning";
        case where::rw_go_bonus_level: return "rw_go_bonus_level";
        case where::run_revive: return "run_revive";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}
