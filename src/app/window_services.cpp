#include "app/window_services.h"

#include <memory>

#include "app/game_view.h"
#include "platform/engine.h"
#include "platform/services/ad_video_screen.h"
#include "platform/services/stand_in_ads_network.h"

namespace zg {

void DrawnServices::install(Engine& engine, GameView& view) {
    view.set_frame_hook([this, &engine] { audio_.install_when_ready(engine.audio()); });
    if (!windowed_) return;
    // Headless --render keeps the automation's outcomes exactly as headless has them.
    if (auto* ads = dynamic_cast<StandInAdsNetwork*>(&engine.ads()))
        ads->set_video_view(std::make_unique<AdVideoScreen>(engine));
}

}  // namespace zg
