// The enabled behaviours (OnEnable delivered, no OnDisable since), kept as they come and go and
// handed out by kind in pass order: persistent objects first, then the loaded scenes in load
// order, each tree parent before children, components in the order they were added. A kind is
// a behaviour type (Of<Renderer>(), Of<Camera>()) or a per-frame pass (the behaviours that have
// a FixedUpdate, Update or LateUpdate: Behaviour's own empty ones tell the lifecycle, which
// drops the behaviour from that pass for good). A list is sorted again only after the hierarchy
// or its members changed, so a frame at rest walks no scene. Owned by Lifecycle, told of every
// enable and disable before the behaviour could be freed. Main thread only.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentCast.h"

namespace vexlo::platform {

class SceneManager;

class EnabledRegistry {
  public:
    // The per-frame passes that have their own lists.
    enum class Pass { FixedUpdate, Update, LateUpdate };
    static constexpr std::size_t kMaxKinds = Behaviour::kMaxRegistryKinds;

    // Behaviours of one kind as T, in pass order; valid until the next change of the registry.
    template <class T>
    class Range {
      public:
        struct Iterator {
            using iterator_category = std::forward_iterator_tag;
            using value_type = T*;
            using difference_type = std::ptrdiff_t;
            using pointer = T* const*;
            using reference = T*;

            Behaviour* const* at = nullptr;
            T* operator*() const { return static_cast<T*>(*at); }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            Iterator operator++(int) {
                Iterator before = *this;
                ++at;
                return before;
            }
            bool operator==(const Iterator&) const = default;
        };
        explicit Range(std::span<Behaviour* const> items) : items_(items) {}
        Iterator begin() const { return {items_.data()}; }
        Iterator end() const { return {items_.data() + items_.size()}; }
        std::size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }

      private:
        std::span<Behaviour* const> items_;
    };

    explicit EnabledRegistry(const SceneManager& scenes);
    EnabledRegistry(const EnabledRegistry&) = delete;
    EnabledRegistry& operator=(const EnabledRegistry&) = delete;

    void Add(Behaviour& b);
    void Remove(Behaviour& b);
    // Leaves b out of a pass from now on (its class does not have that callback).
    void DropFromPass(Behaviour& b, Pass pass);

    // Every enabled behaviour.
    Range<Behaviour> All() { return Range<Behaviour>(Sorted(kAll)); }
    // The enabled behaviours that take part in a pass.
    Range<Behaviour> InPass(Pass pass) { return Range<Behaviour>(Sorted(PassKind(pass))); }
    std::size_t CountInPass(Pass pass) const { return kinds_[PassKind(pass)].items.size(); }
    // The enabled behaviours that are a T.
    template <std::derived_from<Behaviour> T>
    Range<T> Of() {
        return Range<T>(Sorted(KindFor<T>()));
    }

    // Sorts behaviours in pass order (see above); keys change when the hierarchy does.
    std::uint64_t PassKey(const Behaviour& b);

  private:
    using Accepts = bool (*)(Behaviour&);
    struct Kind {
        Accepts accepts = nullptr;
        std::vector<Behaviour*> items;
        bool sorted = true;
        std::uint64_t sortedAt = 0;  // hierarchy version of the last sort
    };
    static constexpr std::size_t kAll = 0;
    static constexpr std::size_t PassKind(Pass pass) { return 1 + static_cast<std::size_t>(pass); }
    static constexpr std::size_t kFirstType = 4;

    template <class T>
    std::size_t KindFor() {
        static const std::size_t id = NextTypeKind();
        if (!kinds_[id].accepts) {
            Open(id, [](Behaviour& b) { return ComponentCast<T>(&b) != nullptr; });
        }
        return id;
    }
    static std::size_t NextTypeKind();
    // Starts keeping a kind: its list is filled from every enabled behaviour.
    void Open(std::size_t id, Accepts accepts);
    void Insert(std::size_t id, Behaviour& b);
    void Erase(std::size_t id, Behaviour& b);
    std::span<Behaviour* const> Sorted(std::size_t id);
    void Renumber();

    const SceneManager& scenes_;
    std::array<Kind, kMaxKinds> kinds_;
    std::uint64_t numberedAt_ = 0;  // hierarchy version of the object numbers
};

}  // namespace vexlo::platform
