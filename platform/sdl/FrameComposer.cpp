// Compare with what is shown, then draw nothing, a region or the whole frame.
#include "platform/sdl/FrameComposer.h"

#include <algorithm>

namespace vexlo::platform::sdl {

namespace {

// A base is worth keeping when it holds more than the clear.
constexpr std::size_t kMinBase = 2;

// Copies a rectangle of `from` onto the same place of the current target, pixel for pixel.
void CopyPlain(SDL_Renderer* renderer, SDL_Texture* from, const SDL_Rect* area) {
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    SDL_RenderCopy(renderer, from, area, area);
}

}  // namespace

void FrameComposer::Forget() {
    known_ = false;
    shown_.clear();
}

void FrameComposer::Remember(std::size_t firstChanged) {
    recent_[recentCount_ % recent_.size()] = firstChanged;
    ++recentCount_;
}

std::size_t FrameComposer::ChooseBase(std::size_t count) const {
    // The deepest first change seen lately: calls before it have held still while it changed.
    std::size_t deepest = 0;
    const std::size_t known = std::min(recentCount_, recent_.size());
    for (std::size_t i = 0; i < known; ++i) deepest = std::max(deepest, recent_[i]);
    deepest = std::min(deepest, count);
    return deepest >= kMinBase ? deepest : 0;
}

bool FrameComposer::MakeTarget(TexturePtr& texture) {
    if (!texture) {
        texture.reset(
            SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, size_.x, size_.y));
    }
    return texture != nullptr;
}

FrameComposer::Outcome FrameComposer::Compose(std::vector<DrawOp>& ops, SDL_Texture* target,
                                              SDL_Point size, Uint32 format) {
    if (size.x != size_.x || size.y != size_.y || format != format_) {
        Forget();
        base_.reset();
        scratch_.reset();
        baseAt_ = 0;
        size_ = size;
        format_ = format;
    }
    const std::size_t n = ops.size();
    const std::size_t m = shown_.size();
    std::size_t p = 0;
    while (p < n && p < m && ops[p] == shown_[p]) ++p;
    if (known_ && p == n && n == m) return Outcome::Unchanged;
    std::size_t q = 0;
    while (q < n - p && q < m - p && ops[n - 1 - q] == shown_[m - 1 - q]) ++q;
    Remember(p);

    SDL_SetRenderTarget(renderer_, target);
    Outcome outcome = Outcome::Whole;
    if (known_ && DrawRegion(ops, p, n - q, m - q, target)) {
        outcome = Outcome::Region;
    } else {
        DrawWhole(ops, target);
        lastRegion_ = {0, 0, size_.x, size_.y};
    }
    shown_.swap(ops);
    known_ = true;
    return outcome;
}

void FrameComposer::DrawWhole(const std::vector<DrawOp>& ops, SDL_Texture* target) {
    const std::size_t at = ChooseBase(ops.size());
    if (at == 0 || !MakeTarget(base_)) {
        baseAt_ = 0;
        for (const DrawOp& op : ops) op.Run(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, base_.get());
    for (std::size_t i = 0; i < at; ++i) ops[i].Run(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    CopyPlain(renderer_, base_.get(), nullptr);
    for (std::size_t i = at; i < ops.size(); ++i) ops[i].Run(renderer_);
    baseAt_ = at;
}

bool FrameComposer::DrawRegion(const std::vector<DrawOp>& ops, std::size_t changedFrom,
                               std::size_t changedTo, std::size_t oldChangedTo,
                               SDL_Texture* target) {
    // Where the picture comes from below the region: the base, or the frame's own clear.
    std::size_t from = 0;
    if (base_ && baseAt_ > 0 && changedFrom >= baseAt_) {
        from = baseAt_;
    } else if (changedFrom >= 1 && !ops.empty() && ops[0].kind == DrawOp::Kind::Clear) {
        from = 1;
    } else {
        return false;
    }
    SDL_Rect region{0, 0, 0, 0};
    for (std::size_t i = changedFrom; i < oldChangedTo; ++i) {
        region = Union(region, shown_[i].bounds);
    }
    for (std::size_t i = changedFrom; i < changedTo; ++i) region = Union(region, ops[i].bounds);
    // The work, in pixels touched, against that of the whole frame. A call that reaches out of
    // the region and cannot be cut is drawn whole onto a scratch frame, whose region is then
    // copied over: its pixels inside come out as in a whole frame, those outside are dropped.
    long whole = 0;
    long work = 2 * Area(region);  // putting back what lies below, and the copy from scratch
    bool uncut = false;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const SDL_Rect& b = ops[i].bounds;
        whole += Area(b);
        if (i < from || !Overlaps(b, region)) continue;
        const bool cut = ops[i].clippable || Contains(region, b);
        uncut = uncut || !cut;
        work += cut ? Area(Intersection(b, region)) : Area(b);
    }
    if (work >= whole) return false;
    if (uncut && !MakeTarget(scratch_)) return false;
    if (from < baseAt_) baseAt_ = 0;  // calls the base holds have changed
    lastRegion_ = region;
    if (Empty(region)) return true;  // only calls off the frame changed
    SDL_SetRenderTarget(renderer_, uncut ? scratch_.get() : target);
    SDL_RenderSetClipRect(renderer_, &region);
    if (from == baseAt_ && baseAt_ > 0) {
        CopyPlain(renderer_, base_.get(), &region);
    } else {
        const SDL_Color c = ops[0].color;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &region);
    }
    bool clipped = true;
    for (std::size_t i = from; i < ops.size(); ++i) {
        const SDL_Rect& b = ops[i].bounds;
        if (!Overlaps(b, region)) continue;
        const bool cut = ops[i].clippable || Contains(region, b);
        if (cut != clipped) {
            SDL_RenderSetClipRect(renderer_, cut ? &region : nullptr);
            clipped = cut;
        }
        ops[i].Run(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (uncut) {
        SDL_SetRenderTarget(renderer_, target);
        CopyPlain(renderer_, scratch_.get(), &region);
    }
    return true;
}

}  // namespace vexlo::platform::sdl
