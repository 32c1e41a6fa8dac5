// ads: what the next rewarded video does.
#include "app/automation_driver.h"
#include "app/standard_commands.h"
#include "platform/engine.h"
#include "platform/services/stand_in_ads_network.h"

namespace zg {
namespace {

// An empty action must come with a failure recorded in the arguments, or the driver answers with
// an internal error. Everything that can be refused is therefore settled here, before an action is
// returned.
CommandAction parse_ads(AutomationDriver& d, CommandArgs& a) {
    auto word = a.count(1)
                    ? a.choice(0, "OUTCOME", {"reward", "close-reward", "reward-late-close", "close", "nofill", "fail"})
                    : std::nullopt;
    if (!word) return {};
    // The pointer form of dynamic_cast gives null for another kind of network, which becomes an
    // ordinary error reply.
    auto* ads = dynamic_cast<StandInAdsNetwork*>(&d.engine().ads());
    if (!ads) {
        a.fail("not available: the ads network is not our stand-in");
        return {};
    }
    auto outcome = parse_ad_outcome(a.word(0).text);
    if (!outcome) {
        a.fail("the ads network does not know the outcome '" + a.word(0).text + "'");
        return {};
    }
    // The outcome is copied into the action because the local one is gone when it runs. The reply
    // reads the value back from the network rather than echoing the word.
    return [ads, o = *outcome] {
        ads->set_next_outcome(o);
        Reply r = ok_reply();
        r["next"] = ad_outcome_name(ads->next_outcome());
        return r;
    };
}

}  // namespace

void add_ads_commands(CommandTable& t) {
    t.add({"ads", "ads reward|close-reward|reward-late-close|close|nofill|fail", "what the next rewarded video does",
           parse_ads});
}

}  // namespace zg
