// Kinds are lists with a slot per behaviour (its index there), so adding and removing cost
// nothing; order is restored by a sort when a list is read after a change.
#include "platform/scene/EnabledRegistry.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

namespace {

// Keeps one list per kind and stores each behaviour's position in its own registryIndex_, so Add,
// Remove and DropFromPass edit lists without searching them. Such edits only mark a list unsorted;
// Sorted restores pass order on the next read, with keys from PassKey, which renumbers the objects
// first when the hierarchy version has moved. A type kind is filled from the kAll list when it is
// opened and kept up by Add and Remove from then on.
bool AcceptAll(Behaviour&) {
    return true;
}

// Place of c among its object's components.
std::size_t ComponentIndex(const Component& c) {
    const auto all = c.gameObject().components();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].get() == &c) return i;
    }
    return all.size();
}

}  // namespace

EnabledRegistry::EnabledRegistry(const SceneManager& scenes) : scenes_(scenes) {
    kinds_[kAll].accepts = AcceptAll;
    for (Pass pass : {Pass::FixedUpdate, Pass::Update, Pass::LateUpdate}) {
        kinds_[PassKind(pass)].accepts = AcceptAll;  // refined by Behaviour::skipPasses_
    }
}

// Ids are shared by every registry in the process. With kFirstType 4 and kMaxKinds 16 there is
// room for twelve types; a thirteenth throws.
std::size_t EnabledRegistry::NextTypeKind() {
    static std::atomic<std::size_t> next{kFirstType};
    const std::size_t id = next.fetch_add(1);
    if (id >= kMaxKinds) throw std::logic_error("vexlo: too many behaviour kinds registered");
    return id;
}

void EnabledRegistry::Open(std::size_t id, Accepts accepts) {
    Kind& kind = kinds_[id];
    kind.accepts = accepts;
    for (Behaviour* b : kinds_[kAll].items) {
        if (accepts(*b)) Insert(id, *b);
    }
}

void EnabledRegistry::Insert(std::size_t id, Behaviour& b) {
    int& slot = b.registryIndex_[id];
    if (slot >= 0) return;
    Kind& kind = kinds_[id];
    slot = static_cast<int>(kind.items.size());
    kind.items.push_back(&b);
    kind.sorted = false;
}

void EnabledRegistry::Erase(std::size_t id, Behaviour& b) {
    int& slot = b.registryIndex_[id];
    if (slot < 0) return;
    Kind& kind = kinds_[id];
    // The last item fills the hole: erasing A from [A, B, C] leaves [C, B] and C's index becomes
    // 0. When b is itself the last item, its old slot is written back to it here, so the reset to
    // -1 has to come afterwards.
    Behaviour* last = kind.items.back();
    kind.items[static_cast<std::size_t>(slot)] = last;
    last->registryIndex_[id] = slot;
    kind.items.pop_back();
    slot = -1;
    kind.sorted = false;
}

void EnabledRegistry::Add(Behaviour& b) {
    for (std::size_t id = 0; id < kMaxKinds; ++id) {
        const Kind& kind = kinds_[id];
        if (!kind.accepts) continue;
        // A behaviour dropped from a pass stays out when it is enabled again. Kind ids 1 to 3 map
        // to skip bits 0 to 2.
        if (id >= PassKind(Pass::FixedUpdate) && id <= PassKind(Pass::LateUpdate) &&
            (b.skipPasses_ & (1u << (id - PassKind(Pass::FixedUpdate)))) != 0) {
            continue;
        }
        if (kind.accepts(b)) Insert(id, b);
    }
}

void EnabledRegistry::Remove(Behaviour& b) {
    for (std::size_t id = 0; id < kMaxKinds; ++id) Erase(id, b);
}

void EnabledRegistry::DropFromPass(Behaviour& b, Pass pass) {
    b.skipPasses_ |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(pass));
    Erase(PassKind(pass), b);
}

void EnabledRegistry::Renumber() {
    std::uint32_t next = 0;
    // SetActive itself reports no hierarchy change, so inactive objects need their numbers before
    // they are activated.
    scenes_.ForEachObject([&](GameObject& o) { o.order_ = next++; }, /*includeInactive=*/true);
    numberedAt_ = GameObject::HierarchyVersion();
}

std::uint64_t EnabledRegistry::PassKey(const Behaviour& b) {
    if (numberedAt_ != GameObject::HierarchyVersion()) Renumber();
    // The object number sits above the low 16 bits, which hold the component's place: object 3,
    // component 2 gives 196610. The cap keeps a huge place from spilling into the object number.
    return (std::uint64_t{b.gameObject().order_} << 16) |
           std::min<std::size_t>(ComponentIndex(b), 0xffff);
}

std::span<Behaviour* const> EnabledRegistry::Sorted(std::size_t id) {
    Kind& kind = kinds_[id];
    const std::uint64_t version = GameObject::HierarchyVersion();
    if (kind.sorted && kind.sortedAt == version) return kind.items;
    // Keys are computed once per item, since each one scans the object's component list.
    std::vector<std::pair<std::uint64_t, Behaviour*>> keyed;
    keyed.reserve(kind.items.size());
    for (Behaviour* b : kind.items) keyed.emplace_back(PassKey(*b), b);
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        kind.items[i] = keyed[i].second;
        // Erase finds items by these positions, so they must follow the new order.
        keyed[i].second->registryIndex_[id] = static_cast<int>(i);
    }
    kind.sorted = true;
    kind.sortedAt = version;
    return kind.items;
}

}  // namespace vexlo::platform
