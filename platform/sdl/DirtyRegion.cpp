// Dirty rectangles: bounds or content of the changed calls, less what later calls cover.
#include "platform/sdl/DirtyRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sdl/RowEdges.h"

namespace vexlo::platform::sdl {

namespace {

// Where a pixel-for-pixel copy lands (its destination, whole pixels) and the source rectangle.
struct Placement {
    SDL_Rect dst;
    SDL_Rect src;
};

Placement PlacementOf(const DrawOp& op) {
    return {{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y), op.src.w, op.src.h}, op.src};
}

// A stretch of frame row y that one copy fills, with the source pixel of its first x (at sx in
// the picture's row sy).
struct Span {
    int x0 = 0;
    int x1 = 0;
    const Uint32* source = nullptr;
    const SDL_Surface* pixels = nullptr;
    const RowEdges* edges = nullptr;
    int sx = 0;
    int sy = 0;
};

// The spans the copies put on frame row y, left to right; false when two of them overlap (the
// later would win: the row is then compared pixel by pixel through a buffer).
bool SpansOf(const DrawOp* ops, std::size_t count, int y, int frameWidth, std::vector<Span>& out) {
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const DrawOp& op = ops[i];
        const Placement p = PlacementOf(op);
        if (y < p.dst.y || y >= p.dst.y + p.dst.h) continue;
        const int x0 = std::max(0, p.dst.x);
        const int x1 = std::min(frameWidth, p.dst.x + p.dst.w);
        const int sy = p.src.y + (y - p.dst.y);
        const int sx = p.src.x + (x0 - p.dst.x);
        if (x1 <= x0 || sy < 0 || sy >= op.pixels->h || sx < 0 || sx + (x1 - x0) > op.pixels->w) {
            continue;
        }
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(op.pixels->pixels) + sy * op.pixels->pitch);
        out.push_back({x0, x1, row + sx, op.pixels, op.edges, sx, sy});
    }
    std::sort(out.begin(), out.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    for (std::size_t i = 1; i < out.size(); ++i) {
        if (out[i].x0 < out[i - 1].x1) return false;
    }
    return true;
}

// Fills row (indexed by frame x) as the copies do, the later over the earlier; 0 where none.
void FillRow(const DrawOp* ops, std::size_t count, int y, int frameWidth,
             std::vector<Uint32>& row) {
    std::fill(row.begin(), row.end(), 0u);
    std::vector<Span> one;
    for (std::size_t i = 0; i < count; ++i) {
        SpansOf(ops + i, 1, y, frameWidth, one);
        for (const Span& s : one) {
            std::copy(s.source, s.source + (s.x1 - s.x0), row.begin() + s.x0);
        }
    }
}

// Marks the tiles of [x0, x1) where a and b (pixels from x0 on) differ.
void MarkDifferences(const Uint32* a, const Uint32* b, int x0, int x1, int tile,
                     std::vector<char>& dirty) {
    for (int x = x0; x < x1;) {
        const int tileEnd = std::min(x1, (x / tile + 1) * tile);
        // Without branches inside, so the compiler can compare many pixels at once.
        Uint32 differ = 0;
        for (int k = x - x0; k < tileEnd - x0; ++k) differ |= a[k] ^ b[k];
        if (differ) dirty[static_cast<std::size_t>(x / tile)] = 1;
        x = tileEnd;
    }
}

// Marks every tile of [x0, x1).
void MarkAll(int x0, int x1, int tile, std::vector<char>& dirty) {
    for (int c = x0 / tile; c * tile < x1; ++c) dirty[static_cast<std::size_t>(c)] = 1;
}

// Marks the tiles of [x0, x1) where two stretches of one picture row, read from a and b (source
// x = frame x + shift), can differ: a pixel can change only where an edge of the row passes
// between its two source places. False when the row's edges are not known.
bool MarkNearEdges(const Span& a, const Span& b, int x0, int x1, int tile,
                   std::vector<char>& dirty) {
    if (!a.edges || a.pixels != b.pixels || a.sy != b.sy) return false;
    const int shiftA = a.sx - a.x0;
    const int shiftB = b.sx - b.x0;
    if (shiftA == shiftB) return true;  // the same pixels
    const int lo = std::min(shiftA, shiftB);
    const int hi = std::max(shiftA, shiftB);
    for (const std::uint16_t e : a.edges->Row(a.sy)) {
        // Source x of frame x runs from x + lo to x + hi: it straddles edge e (between e - 1 and
        // e) for frame x in [e - hi, e - lo).
        const int from = std::max(x0, e - hi);
        const int to = std::min(x1, e - lo);
        if (from < to) MarkAll(from, to, tile, dirty);
    }
    return true;
}

// Compares frame row y as the two sets of copies fill it.
void CompareRow(const DrawOp* shown, std::size_t shownCount, const DrawOp* next,
                std::size_t nextCount, int y, int width, int tile, std::vector<char>& dirty) {
    thread_local std::vector<Span> a;
    thread_local std::vector<Span> b;
    if (SpansOf(shown, shownCount, y, width, a) && SpansOf(next, nextCount, y, width, b)) {
        // Walk both rows' spans together; a stretch filled on one side only has changed.
        std::size_t i = 0;
        std::size_t j = 0;
        int x = 0;
        while (x < width) {
            while (i < a.size() && a[i].x1 <= x) ++i;
            while (j < b.size() && b[j].x1 <= x) ++j;
            const bool inA = i < a.size() && a[i].x0 <= x;
            const bool inB = j < b.size() && b[j].x0 <= x;
            int end = width;
            if (i < a.size()) end = std::min(end, inA ? a[i].x1 : a[i].x0);
            if (j < b.size()) end = std::min(end, inB ? b[j].x1 : b[j].x0);
            if (inA && inB) {
                if (!MarkNearEdges(a[i], b[j], x, end, tile, dirty)) {
                    MarkDifferences(a[i].source + (x - a[i].x0), b[j].source + (x - b[j].x0), x,
                                    end, tile, dirty);
                }
            } else if (inA || inB) {
                MarkAll(x, end, tile, dirty);
            }
            x = end;
        }
        return;
    }
    thread_local std::vector<Uint32> before;
    thread_local std::vector<Uint32> after;
    before.resize(static_cast<std::size_t>(width));
    after.resize(static_cast<std::size_t>(width));
    FillRow(shown, shownCount, y, width, before);
    FillRow(next, nextCount, y, width, after);
    MarkDifferences(before.data(), after.data(), 0, width, tile, dirty);
}

// The pieces of each rectangle not covered by those before it.
std::vector<SDL_Rect> Disjoint(const std::vector<SDL_Rect>& rects) {
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : rects) {
        std::vector<SDL_Rect> pieces{r};
        for (const SDL_Rect& taken : out) {
            std::vector<SDL_Rect> rest;
            for (const SDL_Rect& piece : pieces) DirtyRegion::Subtract(piece, taken, rest);
            pieces.swap(rest);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

}  // namespace

bool DirtyRegion::CopiesPixels(const DrawOp& op) {
    return op.PixelForPixel() && op.blend == SDL_BLENDMODE_NONE && op.color.r == 255 &&
           op.color.g == 255 && op.color.b == 255 && op.color.a == 255 && op.pixels &&
           op.pixels->format->BytesPerPixel == 4;
}

void DirtyRegion::Subtract(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
    if (!Overlaps(r, hole)) {
        if (!Empty(r)) out.push_back(r);
        return;
    }
    const SDL_Rect h = Intersection(r, hole);
    const int right = r.x + r.w;
    const int bottom = r.y + r.h;
    if (h.y > r.y) out.push_back({r.x, r.y, r.w, h.y - r.y});
    if (h.y + h.h < bottom) out.push_back({r.x, h.y + h.h, r.w, bottom - (h.y + h.h)});
    if (h.x > r.x) out.push_back({r.x, h.y, h.x - r.x, h.h});
    if (h.x + h.w < right) out.push_back({h.x + h.w, h.y, right - (h.x + h.w), h.h});
}

std::vector<SDL_Rect> DirtyRegion::ByContent(const DrawOp* shown, std::size_t shownCount,
                                             const DrawOp* next, std::size_t nextCount,
                                             SDL_Point frame) {
    std::vector<SDL_Rect> out;
    if (frame.x <= 0 || frame.y <= 0) return out;
    const int columns = (frame.x + kTileWidth - 1) / kTileWidth;
    std::vector<char> dirty(static_cast<std::size_t>(columns));
    std::vector<SDL_Rect> open;  // rectangles that reach the tile row above
    for (int ty = 0; ty < frame.y; ty += kTileHeight) {
        const int rows = std::min(kTileHeight, frame.y - ty);
        std::fill(dirty.begin(), dirty.end(), 0);
        for (int y = ty; y < ty + rows; ++y) {
            CompareRow(shown, shownCount, next, nextCount, y, frame.x, kTileWidth, dirty);
        }
        // Runs of dirty tiles; a run under one of the same width above extends it.
        std::vector<SDL_Rect> row;
        for (int c = 0; c < columns;) {
            if (!dirty[static_cast<std::size_t>(c)]) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && dirty[static_cast<std::size_t>(c)]) ++c;
            const int x = start * kTileWidth;
            row.push_back({x, ty, std::min(c * kTileWidth, frame.x) - x, rows});
        }
        std::vector<SDL_Rect> stillOpen;
        for (SDL_Rect& r : row) {
            auto above = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) {
                return o.x == r.x && o.w == r.w && o.y + o.h == ty;
            });
            if (above != open.end()) {
                r = {above->x, above->y, above->w, above->h + rows};
                open.erase(above);
            }
            stillOpen.push_back(r);
        }
        out.insert(out.end(), open.begin(), open.end());  // ended above this row
        open.swap(stillOpen);
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

std::vector<SDL_Rect> DirtyRegion::Changed(const DrawOp* shown, std::size_t shownCount,
                                           const DrawOp* next, std::size_t nextCount,
                                           SDL_Point frame) {
    bool byContent = shownCount > 0 || nextCount > 0;
    for (std::size_t i = 0; i < shownCount && byContent; ++i) byContent = CopiesPixels(shown[i]);
    for (std::size_t i = 0; i < nextCount && byContent; ++i) byContent = CopiesPixels(next[i]);
    if (byContent) return ByContent(shown, shownCount, next, nextCount, frame);
    std::vector<SDL_Rect> rects;
    for (std::size_t i = 0; i < shownCount; ++i) {
        if (!Empty(shown[i].bounds)) rects.push_back(shown[i].bounds);
    }
    for (std::size_t i = 0; i < nextCount; ++i) {
        if (!Empty(next[i].bounds)) rects.push_back(next[i].bounds);
    }
    return rects;
}

void DirtyRegion::Uncover(std::vector<SDL_Rect>& rects, const std::vector<DrawOp>& next,
                          std::size_t after, std::size_t limit, const std::vector<char>* changed) {
    for (std::size_t j = after; j < std::min(limit, next.size()) && !rects.empty(); ++j) {
        if (Empty(next[j].opaque) || (changed && (*changed)[j])) continue;
        std::vector<SDL_Rect> rest;
        for (const SDL_Rect& r : rects) Subtract(r, next[j].opaque, rest);
        rects.swap(rest);
    }
}

std::vector<SDL_Rect> DirtyRegion::Between(const std::vector<DrawOp>& shown, std::size_t shownTo,
                                           const std::vector<DrawOp>& next, std::size_t nextTo,
                                           std::size_t from, SDL_Point frame, std::size_t limit) {
    std::vector<SDL_Rect> rects;
    if (shown.size() == next.size()) {
        // The same calls in number: each run of changed calls on its own, less what unchanged
        // calls after it cover (a later change brings its own rectangles).
        const std::size_t to = std::min(nextTo, limit);
        std::vector<char> changed(next.size(), 0);
        for (std::size_t i = from; i < to; ++i) changed[i] = !(shown[i] == next[i]);
        for (std::size_t i = from; i < to;) {
            if (!changed[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < to && changed[end]) ++end;
            std::vector<SDL_Rect> run =
                Changed(shown.data() + i, end - i, next.data() + i, end - i, frame);
            Uncover(run, next, end, limit, &changed);
            rects.insert(rects.end(), run.begin(), run.end());
            i = end;
        }
    } else {
        rects =
            Changed(shown.data() + from, shownTo - from, next.data() + from, nextTo - from, frame);
        Uncover(rects, next, nextTo, limit, nullptr);
    }
    rects = Disjoint(rects);
    if (rects.size() > kMaxRects) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& r : rects) all = Union(all, r);
        rects.assign(1, all);
    }
    return rects;
}

}  // namespace vexlo::platform::sdl
