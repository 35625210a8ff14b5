// Stretched pictures made once on the renderer itself, and found again by call.
#include "platform/sdl/StretchedCopies.h"

#include <algorithm>

namespace vexlo::platform::sdl {

// Swaps a copy call that scales its picture for a pixel-for-pixel copy of a texture already
// stretched to the placed size. Cut tests the call with Stretches, looks for a match in kept_,
// lets Make fill a gap when allowed, and hands back a rewritten call. kept_ owns the textures and
// bytes_ counts their size, so the two must change together. A rewritten call uses a texture owned
// by kept_ and has to be drawn before KeepOnly or Clear drops it.
StretchedCopies::StretchedCopies(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    // A renderer that cannot be queried counts as not software, and Cut then turns down every
    // call.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The casts drop fractions: a dst 200.9 wide and 100.4 high counts as 200 by 100, so slightly
// different sizes can share one picture.
SDL_Rect StretchedCopies::Placed(const DrawOp& op) {
    return SDL_Rect{static_cast<int>(op.dst.x), static_cast<int>(op.dst.y),
                    static_cast<int>(op.dst.w), static_cast<int>(op.dst.h)};
}

bool StretchedCopies::Stretches(const DrawOp& op, SDL_Point frame) const {
    // A copy neither turned nor mirrored, to another size, wholly on the frame (the renderer
    // draws one reaching off the frame another way).
    const bool plain = op.kind == DrawOp::Kind::Copy || (op.kind == DrawOp::Kind::CopyEx &&
                                                         op.angle == 0 && op.flip == SDL_FLIP_NONE);
    // A call Cut has rewritten is clippable, so it is refused here and not stretched again.
    if (!software_ || !plain || !op.texture || op.clippable) return false;
    const SDL_Rect at = Placed(op);
    // On a frame 1280 wide, a call 100 wide at x 1200 would end at 1300 and is refused.
    if (at.w <= 0 || at.h <= 0 || at.x < 0 || at.y < 0 || at.x + at.w > frame.x ||
        at.y + at.h > frame.y || (at.w == op.src.w && at.h == op.src.h)) {
        return false;
    }
    // Nearest-pixel stretches are sampled in the blit itself.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    return SDL_GetTextureScaleMode(op.texture, &mode) == 0 && mode != SDL_ScaleModeNearest;
}

bool StretchedCopies::Cut(const DrawOp& op, Uint32 format, SDL_Point frame, bool make,
                          DrawOp* cut) {
    if (!Stretches(op, frame)) return false;
    const SDL_Rect at = Placed(op);
    const SDL_Point size{at.w, at.h};
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.DrawnBy(op); });
    SDL_Texture* stretched = found != kept_.end() ? found->stretched.get() : nullptr;
    if (!stretched && make) stretched = Make(op, size, format);
    if (!stretched) return false;
    *cut = op;
    // Fields not set from here on, dst among them, carry over from op.
    cut->kind = DrawOp::Kind::Copy;
    cut->texture = stretched;
    cut->wholeSource = true;
    cut->src = SDL_Rect{0, 0, size.x, size.y};
    cut->angle = 0;
    cut->flip = SDL_FLIP_NONE;
    cut->clippable = true;
    return true;
}

SDL_Texture* StretchedCopies::Make(const DrawOp& op, SDL_Point size, Uint32 format) {
    const long bytes = 4L * size.x * size.y;
    // Counts 4 bytes a pixel: 1280 by 720 takes 3,686,400, so nine such pictures fit and a tenth
    // is refused, not swapped for an older one.
    if (bytes_ + bytes > kMaxBytes) return nullptr;
    TexturePtr stretched(
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
    if (!stretched) return nullptr;
    // The renderer's own stretch, unblended and untinted: what it makes before the copy.
    SDL_Texture* was = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, stretched.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    // These three settings stay on the texture afterwards, so its next draw has to set its own.
    SDL_SetTextureBlendMode(op.texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(op.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(op.texture, 255);
    const SDL_Rect whole{0, 0, size.x, size.y};
    const bool drawn = SDL_RenderCopy(renderer_, op.texture, &op.src, &whole) == 0;
    // Put back before the result is checked, so a failed copy also leaves the caller's target in
    // place.
    SDL_SetRenderTarget(renderer_, was);
    if (!drawn) return nullptr;
    bytes_ += bytes;
    kept_.push_back(Kept{op.texture, op.src, size, std::move(stretched)});
    return kept_.back().stretched.get();
}

void StretchedCopies::KeepOnly(const std::vector<DrawOp>& ops) {
    if (kept_.empty()) return;
    const auto unused = [&](const Kept& k) {
        return std::none_of(ops.begin(), ops.end(),
                            [&](const DrawOp& op) { return k.DrawnBy(op); });
    };
    // The bytes are taken off first, while the entries to be erased are still intact.
    for (const Kept& k : kept_) {
        if (unused(k)) bytes_ -= 4L * k.size.x * k.size.y;
    }
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(), unused), kept_.end());
}

// Position is ignored: the same picture at 200 by 100 matches wherever it is placed.
bool StretchedCopies::SameStretch(const DrawOp& a, const DrawOp& b) {
    const SDL_Rect at = Placed(a);
    const SDL_Rect bt = Placed(b);
    return a.texture == b.texture && SDL_RectEquals(&a.src, &b.src) && at.w == bt.w && at.h == bt.h;
}

bool StretchedCopies::Kept::DrawnBy(const DrawOp& op) const {
    const SDL_Rect at = Placed(op);
    return op.texture == texture && SDL_RectEquals(&op.src, &src) && at.w == size.x &&
           at.h == size.y;
}

void StretchedCopies::Clear() {
    kept_.clear();
    bytes_ = 0;
}

}  // namespace vexlo::platform::sdl
