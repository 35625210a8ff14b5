// Wrapped and nine-sliced drawing built from plain DrawSprite calls.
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

void Graphics::DrawSpriteSliced(const Sprite& sprite, const ScreenRect& r, float border,
                                float scale, Color tint, bool hollow) {
    if (!(r.width > 0) || !(r.height > 0) || !(border > 0) || !(scale > 0)) return;
    if (!(sprite.pixelSize.x > 2 * border) || !(sprite.pixelSize.y > 2 * border)) return;
    const float b = std::min({border * scale, r.width / 2, r.height / 2});
    const float xs[4] = {std::round(r.x), std::round(r.x + b), std::round(r.x + r.width - b),
                         std::round(r.x + r.width)};
    const float ys[4] = {std::round(r.y), std::round(r.y + b), std::round(r.y + r.height - b),
                         std::round(r.y + r.height)};
    const float bu = border / sprite.pixelSize.x;
    const float bv = border / sprite.pixelSize.y;
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {1, 1 - bv, bv, 0};  // v runs down from the picture's top
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (hollow && row == 1 && col == 1) continue;
            const float w = xs[col + 1] - xs[col];
            const float h = ys[row + 1] - ys[row];
            if (w <= 0 || h <= 0) continue;
            const UvRect uv{us[col], vs[row + 1], us[col + 1], vs[row]};
            DrawSprite(sprite, Quad::FromRect({xs[col], ys[row]}, {w, h}), tint, uv);
        }
    }
}

}  // namespace vexlo::platform
