/*
 * Judges a store address by its prefix, length and bytes, without parsing host or path.
 */
#include "platform/services/device_services.h"

namespace zg {

bool is_store_url(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
    if (!scheme || url.size() > 2048 || url.ends_with("://")) return false;
    // The cast keeps bytes above 0x7f from comparing as negative, so UTF-8 text passes.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace zg
