// Row edges: one pass over the pixels.
#include "platform/sdl/RowEdges.h"

namespace vexlo::platform::sdl {

// Scans a 32-bit picture row by row into one flat list of edge columns, with an offset per row
// that Row uses to slice it, and gives nullptr for a picture it cannot read or that has too many
// edges.
std::shared_ptr<const RowEdges> RowEdges::Of(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4 || surface->w > 65535) {
        return nullptr;
    }
    if (SDL_LockSurface(surface) != 0) return nullptr;
    auto edges = std::make_shared<RowEdges>();
    const std::size_t most =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) / kMaxShare;
    edges->start_.reserve(static_cast<std::size_t>(surface->h) + 1);
    bool busy = false;
    for (int y = 0; y < surface->h && !busy; ++y) {
        edges->start_.push_back(edges->xs_.size());
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 1; x < surface->w; ++x) {
            if (row[x] != row[x - 1]) edges->xs_.push_back(static_cast<std::uint16_t>(x));
        }
        // Tested after a full row, so the list may overshoot by up to one row: 160 by 100 pixels
        // allow 16000 / 16 = 1000 edges, and 1001 ends the scan.
        busy = edges->xs_.size() > most;
    }
    SDL_UnlockSurface(surface);
    if (busy) return nullptr;
    edges->start_.push_back(edges->xs_.size());
    return edges;
}

}  // namespace vexlo::platform::sdl
