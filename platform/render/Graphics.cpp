// Wrapped drawing built from plain DrawSprite calls: one piece per whole or partial repeat.
#include "platform/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexlo::platform {

namespace {

// Cuts [start, start + length) at whole numbers: (piece start, piece end) pairs.
std::vector<std::pair<double, double>> Pieces(double start, double length) {
    std::vector<std::pair<double, double>> out;
    const double end = start + length;
    double at = start;
    while (at < end - 1e-9 && out.size() <= 2u * Graphics::kMaxTiles) {
        const double next = std::min(end, std::floor(at + 1e-9) + 1.0);
        out.emplace_back(at, next);
        at = next;
    }
    return out;
}

}  // namespace

void Graphics::DrawSpriteTiled(const Sprite& sprite, const ScreenRect& r, Color tint,
                               Vector2 offset, Vector2 tiles) {
    if (!(tiles.x > 0) || !(tiles.y > 0) || !(r.width > 0) || !(r.height > 0)) return;
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    tiles = {std::min(tiles.x, float(kMaxTiles)), std::min(tiles.y, float(kMaxTiles))};
    // Only the fractional offset matters for a repeating picture.
    const double ox = offset.x - std::floor(offset.x);
    const double oy = offset.y - std::floor(offset.y);
    // Cuts land on whole pixels, so neighbouring pieces share their edge pixel exactly: at a
    // fraction both would half-cover it and the background would show through as a seam.
    auto at = [](float start, double fraction, float length) {
        return std::round(start + float(fraction) * length);
    };
    for (const auto& [ya, yb] : Pieces(oy, tiles.y)) {
        const float y0 = at(r.y, (ya - oy) / tiles.y, r.height);
        const float y1 = at(r.y, (yb - oy) / tiles.y, r.height);
        const double fy = std::floor(ya + 1e-9);
        if (y1 <= y0) continue;
        for (const auto& [xa, xb] : Pieces(ox, tiles.x)) {
            const float x0 = at(r.x, (xa - ox) / tiles.x, r.width);
            const float x1 = at(r.x, (xb - ox) / tiles.x, r.width);
            if (x1 <= x0) continue;
            const double fx = std::floor(xa + 1e-9);
            // uv's v runs down from the picture's top; picture y runs up from its bottom.
            const UvRect uv{float(xa - fx), float(1 - (yb - fy)), float(xb - fx),
                            float(1 - (ya - fy))};
            DrawSprite(sprite, Quad::FromRect({x0, y0}, {x1 - x0, y1 - y0}), tint, uv);
        }
    }
}

}  // namespace vexlo::platform
