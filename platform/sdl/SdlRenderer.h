// The Graphics of both SDL backends, over one SDL_Renderer (GPU for the window, software into
// a surface for headless): sprites on quads along the screen axes as copies with a quarter-turn
// angle and flip, any other quad as two textured triangles (SDL_RenderGeometry), so rotated,
// mirrored and sheared pictures draw right; text from the text cache, flat fills. Turns the
// bottom-left, y-up screen coordinates into SDL's top-left ones. Missing art or fonts draw the
// magenta checker. Depends on SpriteTextureCache, TextCache, FontLibrary. Main thread only.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/sdl/DrawOp.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SpriteTextureCache.h"
#include "platform/sdl/TextCache.h"

namespace vexlo::platform::sdl {

class SdlRenderer final : public Graphics {
  public:
    SdlRenderer(SDL_Renderer* renderer, const SpriteLibrary& sprites, FontLibrary& fonts);

    // Size of the target being drawn (sets the y flip); called by the backend.
    void SetOutputSize(Vector2 pixels) { size_ = pixels; }
    // Once per frame, before drawing: lets the caches free what is no longer used and starts
    // the frame's list of calls.
    void BeginFrame();
    // Recording: draw calls are kept (ops()) for the backend to compose, instead of made at
    // once (the default, for drawing straight into a surface).
    void SetRecording(bool on) { recording_ = on; }
    std::vector<DrawOp>& ops() { return ops_; }

    Vector2 ScreenSize() const override { return size_; }
    void Clear(Color color) override;
    void DrawSprite(const Sprite& sprite, const Quad& quad, Color tint,
                    const UvRect& uv = {}) override;
    void FillQuad(const Quad& quad, Color color) override;
    void DrawText(std::string_view text, const TextStyle& style, const ScreenRect& box) override;
    Vector2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) override;
    void SetScaleAnimation(float reach) override { reach_ = reach; }
    void SetPreparing(bool on) override { preparing_ = on; }

    SpriteTextureCache& spriteCache() { return spriteCache_; }
    TextCache& textCache() { return textCache_; }
    // The texture key a text gets (exposed so tests can check what makes a rebuild).
    static TextKey KeyFor(std::string_view text, const TextStyle& style, float wrapWidth);

  private:
    void DrawTexturedQuad(const Picture& picture, SDL_BlendMode blend, const Quad& quad,
                          SDL_Color color, const UvRect& uv);
    bool CopyAxisAligned(const Picture& picture, SDL_BlendMode blend, const Quad& quad,
                         SDL_Color color, const UvRect& uv);
    SDL_FPoint ToSdl(Vector2 p) const { return {p.x, size_.y - p.y}; }
    SDL_Point Frame() const;
    void Push(const DrawOp& op);
    static SDL_BlendMode BlendOf(SDL_Texture* texture);
    // How much larger than drawn a text is made while its size animates (1 at rest).
    float TextScale(float fontSize) const;

    SDL_Renderer* renderer_;
    bool recording_ = false;
    float reach_ = 0;         // see Graphics::SetScaleAnimation
    bool preparing_ = false;  // see Graphics::SetPreparing
    std::vector<DrawOp> ops_;
    FontLibrary& fonts_;
    SpriteTextureCache spriteCache_;
    TextCache textCache_;
    Vector2 size_;
};

}  // namespace vexlo::platform::sdl
