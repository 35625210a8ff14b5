// Compare with what is shown, then draw nothing, a region or the whole frame.
#include "platform/sdl/FrameComposer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/os/Log.h"
#include "platform/sdl/DirtyRegion.h"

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
    // The first changed call seen lately nearest the bottom, a clear or backdrop apart: the
    // calls before it have held still while the others changed, so the base under it serves
    // every later change (a change below it mends the base too).
    std::size_t lowest = 0;
    const std::size_t known = std::min(recentCount_, recent_.size());
    for (std::size_t i = 0; i < known; ++i) {
        if (recent_[i] >= kMinBase && (lowest == 0 || recent_[i] < lowest)) lowest = recent_[i];
    }
    return std::min(lowest, count);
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
        stretched_.Clear();
        baseAt_ = 0;
        size_ = size;
        format_ = format;
    }
    const std::size_t n = ops.size();
    const std::size_t m = shown_.size();
    std::size_t p = 0;
    while (p < n && p < m && ops[p] == shown_[p]) ++p;
    if (known_ && p == n && n == m) {
        lastRects_.clear();
        return Outcome::Unchanged;
    }
    std::size_t q = 0;
    while (q < n - p && q < m - p && ops[n - 1 - q] == shown_[m - 1 - q]) ++q;
    Remember(p);

    SDL_SetRenderTarget(renderer_, target);
    Outcome outcome = Outcome::Whole;
    // A whole frame now and then puts the base under the calls that keep changing.
    ++sinceWhole_;
    const std::size_t wanted = ChooseBase(n);
    const bool rebase = wanted != baseAt_ && wanted > 0 && sinceWhole_ > kRebaseFrames;
    if (known_ && !rebase && DrawRegion(ops, p, n - q, m - q, target)) {
        outcome = Outcome::Region;
        if (checking_) Check(ops, target);
    } else {
        DrawWhole(ops, target);
        sinceWhole_ = 0;
        lastRects_.assign(1, SDL_Rect{0, 0, size_.x, size_.y});
    }
    stretched_.KeepOnly(ops);
    shown_.swap(ops);
    known_ = true;
    return outcome;
}

void FrameComposer::Check(const std::vector<DrawOp>& ops, SDL_Texture* target) {
    TexturePtr aside(
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, size_.x, size_.y));
    if (!aside) return;
    const auto bytes = static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4;
    std::vector<Uint8> composed(bytes);
    std::vector<Uint8> drawn(bytes);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderReadPixels(renderer_, nullptr, format_, composed.data(), size_.x * 4);
    SDL_SetRenderTarget(renderer_, aside.get());
    for (const DrawOp& op : ops) op.Run(renderer_);
    SDL_RenderReadPixels(renderer_, nullptr, format_, drawn.data(), size_.x * 4);
    SDL_SetRenderTarget(renderer_, target);
    if (composed == drawn) return;
    if (mismatches_++ == 0) {
        long pixels = 0;
        for (std::size_t i = 0; i < bytes; i += 4) {
            pixels += std::memcmp(&composed[i], &drawn[i], 4) != 0 ? 1 : 0;
        }
        Log::Warning("A frame drawn in part differs from the whole frame in " +
                     std::to_string(pixels) + " pixels");
    }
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

bool FrameComposer::CutCall(const std::vector<DrawOp>& ops, std::size_t i, bool make, DrawOp* cut) {
    const DrawOp& op = ops[i];
    if (op.clippable) {
        *cut = op;
        return true;
    }
    // Stretched pictures are made for calls that hold still, or change only in tint (a pulsing
    // glow); not for one growing from frame to frame.
    const bool steady =
        i < changedFrom_ || i >= changedTo_ ||
        (ops.size() == shown_.size() && StretchedCopies::SameStretch(op, shown_[i]));
    return stretched_.Cut(op, format_, size_, make && steady, cut);
}

long FrameComposer::RedrawCost(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
                               std::size_t from, std::size_t to, bool* uncut) {
    long work = 0;
    for (const SDL_Rect& r : rects) work += 2 * Area(r);  // what lies below, and a copy back
    for (std::size_t i = from; i < to; ++i) {
        const SDL_Rect& b = ops[i].bounds;
        bool reaches = false;
        long inside = 0;
        for (const SDL_Rect& r : rects) {
            if (!Overlaps(b, r)) continue;
            inside += Area(Intersection(b, r));
            reaches = reaches || !Contains(r, b);
        }
        if (inside == 0) continue;
        DrawOp cutCall;
        const bool cut = !reaches || CutCall(ops, i, true, &cutCall);
        if (!cut) *uncut = true;
        work += cut ? inside : Area(b);
    }
    return work;
}

void FrameComposer::Redraw(const std::vector<DrawOp>& ops, const std::vector<SDL_Rect>& rects,
                           std::size_t from, std::size_t to, SDL_Texture* canvas,
                           SDL_Texture* below, bool uncut) {
    if (rects.empty()) return;
    // A call that reaches out of the rectangles and cannot be cut is drawn whole onto a scratch
    // frame, whose rectangles are then copied over: its pixels inside come out as in a whole
    // frame, those outside are dropped.
    SDL_SetRenderTarget(renderer_, uncut ? scratch_.get() : canvas);
    for (const SDL_Rect& r : rects) {
        SDL_RenderSetClipRect(renderer_, &r);
        if (below) {
            CopyPlain(renderer_, below, &r);
        } else {
            const SDL_Color c = ops[0].color;
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &r);
        }
    }
    for (std::size_t i = from; i < to; ++i) {
        const SDL_Rect& b = ops[i].bounds;
        bool reaches = false;
        bool touches = false;
        for (const SDL_Rect& r : rects) {
            if (!Overlaps(b, r)) continue;
            touches = true;
            reaches = reaches || !Contains(r, b);
        }
        if (!touches) continue;
        DrawOp cut;
        if (!reaches || CutCall(ops, i, false, &cut)) {
            const DrawOp& call = reaches ? cut : ops[i];
            // Drawn into each rectangle it touches (they do not overlap).
            for (const SDL_Rect& r : rects) {
                if (!Overlaps(b, r)) continue;
                SDL_RenderSetClipRect(renderer_, &r);
                call.Run(renderer_);
            }
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
            ops[i].Run(renderer_);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (uncut) {
        SDL_SetRenderTarget(renderer_, canvas);
        for (const SDL_Rect& r : rects) CopyPlain(renderer_, scratch_.get(), &r);
    }
}

bool FrameComposer::DrawRegion(const std::vector<DrawOp>& ops, std::size_t changedFrom,
                               std::size_t changedTo, std::size_t oldChangedTo,
                               SDL_Texture* target) {
    const bool cleared = !ops.empty() && ops[0].kind == DrawOp::Kind::Clear && changedFrom >= 1;
    const bool based = base_ && baseAt_ > 0;
    // A change inside what the base holds mends the base first (same number of calls only).
    const bool mend = based && changedFrom < baseAt_;
    if (mend && (!cleared || ops.size() != shown_.size())) return false;
    if (!based && !cleared) return false;
    const std::size_t from = based ? baseAt_ : 1;
    changedFrom_ = changedFrom;
    changedTo_ = changedTo;
    const std::vector<SDL_Rect> rects =
        DirtyRegion::Between(shown_, oldChangedTo, ops, changedTo, changedFrom, size_);
    std::vector<SDL_Rect> baseRects;
    if (mend) {
        baseRects =
            DirtyRegion::Between(shown_, oldChangedTo, ops, changedTo, changedFrom, size_, baseAt_);
    }
    long whole = 0;
    for (const DrawOp& op : ops) whole += Area(op.bounds);
    bool uncutBase = false;
    bool uncut = false;
    const long work = (mend ? RedrawCost(ops, baseRects, 1, baseAt_, &uncutBase) : 0) +
                      RedrawCost(ops, rects, from, ops.size(), &uncut);
    if (work >= whole) return false;
    if ((uncut || uncutBase) && !MakeTarget(scratch_)) return false;
    if (mend) Redraw(ops, baseRects, 1, baseAt_, base_.get(), nullptr, uncutBase);
    Redraw(ops, rects, from, ops.size(), target, based ? base_.get() : nullptr, uncut);
    lastRects_ = rects;
    return true;
}

}  // namespace vexlo::platform::sdl
