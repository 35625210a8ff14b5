// What a backend lends the components of the engine: the audio device AudioSource plays on and
// the sprite library scenes take sprites from. A Binding attaches them to the engine for its
// lifetime (bindings nest: the previous one comes back). Main thread only. Names AudioDevice
// and SpriteLibrary only; no SDL.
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
    const Engine* previousEngine_;  // the binding this one covers, if any
    MediaServices previous_;
};

}  // namespace vexlo::platform
