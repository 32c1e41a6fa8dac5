#pragma once
// The places in the game a rewarded video can be asked for. The name of each value is written
// into the analytics events of a paid-out view, so the names are part of the event texts.
#include <string_view>

enum class where {
    rw_add_coin_in_home,
    rw_x2_daily_reward,
    btn_claim_daily_next_day,
    rw_claim_gift_popup,
    rw_buy_animal,
    rw_buy_human,
    rw_get_coin_new_ally_popup,
    rw_x2_coin_win,
    btn_get_more_key,
    btn_spin_by_video,
    btn_one1time,
    offline_earning,
    rw_go_bonus_level,
    run_revive,
};

std::string_view where_name(where placement);
