// Rasterises SVG art into RGBA surfaces: on a worker thread for pictures asked for ahead of the
// frame that shows them (off screen, on a screen not opened yet), at once for a picture a frame
// needs now. A job needed now that the worker has not begun is taken back and done on the
// caller's thread, so nothing waits behind the queue; one the worker is doing is waited for. The
// result is the same wherever it was made, so frames are too. SDL_image's SVG loader reads from
// memory and touches no renderer, so it runs safely off the main thread. With each surface come
// what the frame composer needs of it: whether it is fully opaque, and its opaque inside.
// Depends on SDL2_image.
#pragma once

#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "platform/sdl/SdlHandles.h"

namespace vexlo::platform::sdl {

class SvgRasteriser {
  public:
    using Key = std::tuple<std::string, int, int>;  // art name, width and height in pixels
    struct Result {
        SurfacePtr surface;  // none: the art could not be read (error says why)
        bool opaque = false;
        SDL_Rect inner{0, 0, 0, 0};
        std::string error;
    };

    SvgRasteriser() = default;
    ~SvgRasteriser();
    SvgRasteriser(const SvgRasteriser&) = delete;
    SvgRasteriser& operator=(const SvgRasteriser&) = delete;

    // Queues the job for the worker unless it is queued, running or done already.
    void Ahead(const Key& key, std::shared_ptr<const std::string> svg);
    // The job's result: done ahead, taken back and made now, or waited for.
    Result Now(const Key& key, std::shared_ptr<const std::string> svg);
    // Results the worker finished that nobody took yet, taken now (in no particular order).
    std::map<Key, Result> TakeDone();

    // The work itself: svg fitted into a box of width by height pixels, or stretched over it
    // when the box is not the art's shape (more than a pixel short on a side). Both sides: with the
    // width alone the loader scales by the file's width attribute and takes the height that
    // gives, which art whose attributes disagree with its viewBox turns into gigabytes.
    static Result Rasterise(const std::string& svg, int width, int height);
    // Every pixel fully opaque; the largest rectangle, inset alike from each side, of pixels
    // that all are (a rounded panel's inside), empty when none.
    static bool IsOpaque(SDL_Surface* surface);
    static SDL_Rect OpaqueInside(SDL_Surface* surface);

  private:
    struct Job {
        Key key;
        std::shared_ptr<const std::string> svg;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::optional<Key> running_;
    std::map<Key, Result> done_;
    bool stopping_ = false;  // the destructor asks the worker to end
    std::thread worker_;     // started by the first Ahead
};

}  // namespace vexlo::platform::sdl
