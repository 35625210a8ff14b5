// What a backend lends the components of one engine: the audio device AudioSource plays on and
// the sprite library scenes take sprites from. Found by engine through a small table (several
// engines may live in one process); a Binding attaches them for its lifetime. Main thread only.
// Depends on AudioDevice and SpriteLibrary; no SDL.
#pragma once

namespace vexlo::platform {

class AudioDevice;
class Engine;
class SpriteLibrary;

struct MediaServices {
    AudioDevice* audio = nullptr;
    SpriteLibrary* sprites = nullptr;

    // The services attached to engine, or nullptr when none are.
    static const MediaServices* Of(const Engine& engine);
    static AudioDevice* AudioOf(const Engine& engine);
    static SpriteLibrary* SpritesOf(const Engine& engine);

    // Attaches services to an engine until destroyed (the previous ones come back then).
    class Binding;
};

class MediaServices::Binding {
  public:
    Binding(const Engine& engine, MediaServices services);
    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

  private:
    const Engine* engine_;
    MediaServices previous_;
    bool hadPrevious_;
};

}  // namespace vexlo::platform
