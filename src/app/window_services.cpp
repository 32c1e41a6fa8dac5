#include "app/window_services.h"

#include <memory>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/services/stand_in_ads_network.h"
#include "render/ad_video_screen.h"
#include "render/audio_mixer_backend.h"

namespace zg {

void install_drawn_services(Engine& engine, bool windowed) {
    engine.audio().set_backend(open_device_audio(engine.time()));
    if (!windowed) return;
    // Headless --render keeps the automation's outcomes exactly as headless has them.
    if (auto* ads = dynamic_cast<StandInAdsNetwork*>(&engine.ads()))
        ads->set_video_view(std::make_unique<AdVideoScreen>(engine));
}

}  // namespace zg
