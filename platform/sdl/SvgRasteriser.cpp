// One worker, one queue; a job is in the queue, running, or done, and leaves when taken.
#include "platform/sdl/SvgRasteriser.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/os/ThreadSupport.h"
#include "platform/render/SvgRoot.h"

namespace vexlo::platform::sdl {

// Draws SVG pictures of a given size either on a worker thread, ahead of need, or on the caller's
// thread at once. Ahead queues a job, Work draws it and stores the result in done_, and TakeDone
// or Now collects it. The mutex guards the queue, the running key, the finished results and the
// stop flag, but is released while a picture is drawn. The one condition variable announces new
// jobs, finished ones and the stop.
SvgRasteriser::~SvgRasteriser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Work checks the flag before it takes a job, so queued pictures are dropped and at most the
    // one being drawn is waited for. Without an Ahead that queued something there is no thread to
    // join.
    if (worker_.joinable()) worker_.join();
}

namespace {

// A box whose shape is not the art's (art stretched across the screen) gets the art stretched
// over it; the loader alone would fit the art inside, short of the box on one side.
std::optional<std::string> StretchedFor(const std::string& svg, int width, int height) {
    const std::optional<Vector2> art = SvgRoot::Read(svg).size;
    if (!art) return std::nullopt;
    const float fit =
        std::min(static_cast<float>(width) / art->x, static_cast<float>(height) / art->y);
    // The pixel of slack allows for sides rounded up. Art of 100 by 33 in a box of 119 by 40 fits
    // at 1.19, giving a height of 39.27, which passes 39. In a box of 800 by 33 it fits at 1, and
    // 100 falls short of 799, so it is stretched.
    if (art->x * fit >= static_cast<float>(width - 1) &&
        art->y * fit >= static_cast<float>(height - 1)) {
        return std::nullopt;
    }
    return SvgRoot::Stretched(svg, width, height);
}

}  // namespace

// Uses only its arguments and locals, which lets Work call it without the lock.
SvgRasteriser::Result SvgRasteriser::Rasterise(const std::string& original, int width, int height) {
    Result r;
    const std::optional<std::string> stretched = StretchedFor(original, width, height);
    const std::string& svg = stretched ? *stretched : original;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    r.surface.reset(rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr);
    if (rw) SDL_RWclose(rw);
    if (!r.surface) {
        // SDL keeps its error text per thread, so it is copied here, on the thread that failed, to
        // travel with the result.
        r.error = IMG_GetError();
        return r;
    }
    r.opaque = IsOpaque(r.surface.get());
    r.inner = OpaqueInside(r.surface.get());
    return r;
}

bool SvgRasteriser::IsOpaque(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const std::uint32_t amask = surface->format->Amask;
    if (amask == 0) return true;
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // Rows are stepped by pitch, since they may be padded beyond w pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

SDL_Rect SvgRasteriser::OpaqueInside(SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return {0, 0, 0, 0};
    const std::uint32_t amask = surface->format->Amask;
    const int w = surface->w;
    const int h = surface->h;
    if (amask == 0) return {0, 0, w, h};
    if (SDL_LockSurface(surface) != 0) return {0, 0, 0, 0};
    // Counts of see-through pixels above and left of each corner (w + 1 by h + 1).
    std::vector<int> sum(static_cast<std::size_t>(w + 1) * static_cast<std::size_t>(h + 1), 0);
    auto at = [&](int x, int y) -> int& {
        return sum[static_cast<std::size_t>(y) * static_cast<std::size_t>(w + 1) +
                   static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            const int clear = (row[x] & amask) != amask ? 1 : 0;
            // The counts to the left and above both include the area diagonally up and left, so
            // that is taken off once.
            at(x + 1, y + 1) = clear + at(x, y + 1) + at(x + 1, y) - at(x, y);
        }
    }
    SDL_UnlockSurface(surface);
    auto solid = [&](int inset) {
        const int x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset;
        if (x1 <= x0 || y1 <= y0) return false;
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
    };
    // A solid inset stays solid further in: the smallest solid one, by halving.
    int lo = 0;
    // The innermost inset that still leaves a pixel or two across the shorter side. If even that
    // holds a see-through pixel, there is no inside to report.
    int hi = (std::min(w, h) - 1) / 2;
    if (hi < 0 || !solid(hi)) return {0, 0, 0, 0};
    // For 64 by 64 with a see-through border 5 wide, hi goes 31, 15, 7, then lo becomes 4, hi 5
    // and lo 5, giving {5, 5, 54, 54}.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (solid(mid)) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return {lo, lo, w - 2 * lo, h - 2 * lo};
}

void SvgRasteriser::Ahead(const Key& key, std::shared_ptr<const std::string> svg) {
    std::lock_guard lock(mutex_);
    if (done_.contains(key) || (running_ && *running_ == key)) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.key == key; })) {
        return;
    }
    if (!kHasThreads) return;  // no worker: Now makes each picture when it is drawn
    // The job shares ownership of the text, so the caller may drop its own copy before the worker
    // gets to it.
    queue_.push_back({key, std::move(svg)});
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    changed_.notify_all();
}

SvgRasteriser::Result SvgRasteriser::Now(const Key& key, std::shared_ptr<const std::string> svg) {
    {
        std::unique_lock lock(mutex_);
        // A job still waiting is withdrawn, so the worker does not draw the same picture again.
        std::erase_if(queue_, [&](const Job& j) { return j.key == key; });
        // If the worker is on this very picture, waiting for it replaces drawing it twice; the
        // result is then in done_.
        changed_.wait(lock, [&] { return !running_ || *running_ != key; });
        if (auto it = done_.find(key); it != done_.end()) {
            Result r = std::move(it->second);
            done_.erase(it);
            return r;
        }
    }
    // Drawn after the lock is released, so the worker can carry on meanwhile.
    return Rasterise(*svg, std::get<1>(key), std::get<2>(key));
}

std::map<SvgRasteriser::Key, SvgRasteriser::Result> SvgRasteriser::TakeDone() {
    std::lock_guard lock(mutex_);
    // Failed pictures are handed over too, with a null surface and their error.
    return std::exchange(done_, {});
}

void SvgRasteriser::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Ahead and Now cannot find the key in neither
        // place.
        running_ = job.key;
        lock.unlock();
        Result r = Rasterise(*job.svg, std::get<1>(job.key), std::get<2>(job.key));
        lock.lock();
        // Storing the result and clearing running_ under one lock means a woken Now finds the
        // picture in done_.
        done_.emplace(job.key, std::move(r));
        running_.reset();
        changed_.notify_all();
    }
}

}  // namespace vexlo::platform::sdl
