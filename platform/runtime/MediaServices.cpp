// The per-engine table of media services.
#include "platform/runtime/MediaServices.h"

#include <map>

namespace vexlo::platform {

namespace {

std::map<const Engine*, MediaServices>& Table() {
    static std::map<const Engine*, MediaServices> table;
    return table;
}

}  // namespace

const MediaServices* MediaServices::Of(const Engine& engine) {
    auto it = Table().find(&engine);
    return it == Table().end() ? nullptr : &it->second;
}

AudioDevice* MediaServices::AudioOf(const Engine& engine) {
    const MediaServices* m = Of(engine);
    return m ? m->audio : nullptr;
}

SpriteLibrary* MediaServices::SpritesOf(const Engine& engine) {
    const MediaServices* m = Of(engine);
    return m ? m->sprites : nullptr;
}

MediaServices::Binding::Binding(const Engine& engine, MediaServices services) : engine_(&engine) {
    auto& table = Table();
    auto it = table.find(engine_);
    hadPrevious_ = it != table.end();
    if (hadPrevious_) previous_ = it->second;
    table[engine_] = services;
}

MediaServices::Binding::~Binding() {
    if (hadPrevious_) {
        Table()[engine_] = previous_;
    } else {
        Table().erase(engine_);
    }
}

}  // namespace vexlo::platform
