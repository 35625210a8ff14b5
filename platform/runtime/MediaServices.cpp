// The media bound to the live engine (there is one engine per process, see Engine.h).
#include "platform/runtime/MediaServices.h"

namespace vexlo::platform {

namespace {

const Engine* gEngine = nullptr;
MediaServices gServices;

}  // namespace

const MediaServices* MediaServices::Of(const Engine& engine) {
    return gEngine == &engine ? &gServices : nullptr;
}

AudioDevice* MediaServices::AudioOf(const Engine& engine) {
    const MediaServices* m = Of(engine);
    return m ? m->audio : nullptr;
}

SpriteLibrary* MediaServices::SpritesOf(const Engine& engine) {
    const MediaServices* m = Of(engine);
    return m ? m->sprites : nullptr;
}

MediaServices::Binding::Binding(const Engine& engine, MediaServices services)
    : previousEngine_(gEngine), previous_(gServices) {
    gEngine = &engine;
    gServices = services;
}

MediaServices::Binding::~Binding() {
    gEngine = previousEngine_;
    gServices = previous_;
}

}  // namespace vexlo::platform
