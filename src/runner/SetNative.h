#pragma once
// Shows a sprite in an image, fitted into a box with the sprite's aspect kept.
#include <string>

#include "platform/math.h"

namespace zg {
class Image;
}

// A badge picture and the size of its texture in pixels.
struct RankSprite {
    std::string name;
    float width = 1.0f;
    float height = 1.0f;
};

class SetNative {
public:
    static void SetNativeSprite(zg::Image& avatar, const RankSprite& s, zg::Vec2 best_size);
    // The size SetNativeSprite gives the image.
    static zg::Vec2 FittedSize(const RankSprite& s, zg::Vec2 best_size);
};
