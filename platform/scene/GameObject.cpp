// GameObject: hierarchy moves and component attachment, with lifecycle notices.
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace vexlo::platform {

// Implements the object tree: a parent owns its children, a scene owns its roots, and parent_ and
// scene_ are plain pointers back. Moves go through Detach and Attach, which hand the owning
// pointer from one sibling list to the other. Structural edits call HierarchyChanged, and the
// lifecycle is told only once the tree is consistent again, because its callbacks may look at the
// object.
GameObject::GameObject(Engine& engine, Scene& scene, std::string objectName)
    : name(std::move(objectName)), engine_(&engine), scene_(&scene) {}

GameObject::~GameObject() {
    HierarchyChanged();
}

Lifecycle& GameObject::lifecycle() const {
    return scene_->manager().lifecycle();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Sent even below an inactive ancestor, where the effective state has not changed.
    lifecycle().ActiveChanged(*this);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Returns a separate list of non-owning pointers, so adding or moving children does not disturb a
// loop over it.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// Walks one name per level: "Panel/Title" takes the first live child "Panel", then looks for
// "Title" in it. There is no backtracking, so a second "Panel" is not tried. An empty path gives
// nullptr, not this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name == part && !c->IsDestroyRequested()) {
                next = c.get();
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    // Ownership is moved out first, so the erase drops an empty pointer and not the object. The
    // index is the final place: moving A to 2 in [A, B, C, D] gives [B, C, A, D].
    auto self = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
    HierarchyChanged();
}

// The object must be in its sibling list. That list is looked up before parent_ is cleared, since
// parent_ selects it. The caller becomes the sole owner, and scene_ still names the old scene.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = SiblingList();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    HierarchyChanged();
    return self;
}

// Adds the object as the last sibling, or as the last root of newScene when newParent is null. The
// whole subtree takes the new scene, as each object reaches its lifecycle through scene_.
void GameObject::Attach(std::unique_ptr<GameObject> self, GameObject* newParent, Scene& newScene) {
    parent_ = newParent;
    SetSceneRecursive(newScene);
    auto& list = newParent ? newParent->children_ : newScene.roots_;
    list.push_back(std::move(self));
    HierarchyChanged();
}

void GameObject::SetSceneRecursive(Scene& s) {
    scene_ = &s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also counts the object itself, so it cannot become its own parent. A cycle would
    // make the walks up parent_ endless.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Warning("Cannot put \"" + name + "\" under its own descendant \"" + newParent->name +
                     "\"");
        return;
    }
    // The world pose and active state depend on the ancestors, so they are read before the move.
    const Vector3 position = transform_.position();
    const Quaternion rotation = transform_.rotation();
    const Vector3 scale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();

    auto self = Detach();
    Attach(std::move(self), newParent, newParent ? newParent->scene() : *scene_);

    if (worldPositionStays) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3{1, 1, 1};
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero parent
        // scale leaves the world value as the local one.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    lifecycle().Reparented(*this);
    // The object's own flag is untouched, but a move between active and inactive parents can flip
    // its effective state.
    if (activeInHierarchy() != wasActive) lifecycle().ActiveChanged(*this);
}

GameObject& GameObject::CreateChild(std::string childName) {
    auto child =
        std::unique_ptr<GameObject>(new GameObject(*engine_, *scene_, std::move(childName)));
    GameObject& ref = *child;
    ref.parent_ = this;
    children_.push_back(std::move(child));
    HierarchyChanged();
    // A child added to an object already marked for destruction is marked as well.
    if (IsDestroyRequested()) lifecycle().RequestDestroy(ref);
    return ref;
}

void GameObject::DontDestroyOnLoad() {
    scene_->manager().DontDestroyOnLoad(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    // The owner and list entry must be in place before ComponentAdded, which can run Awake at
    // once; Awake may use gameObject() or GetComponent.
    c->owner_ = this;
    components_.push_back(std::move(c));
    HierarchyChanged();
    lifecycle().ComponentAdded(ref);
}

// Erasing the owning pointer frees the component, so c dangles after the call.
void GameObject::RemoveComponent(const Component& c) {
    std::erase_if(components_, [&](const auto& p) { return p.get() == &c; });
    HierarchyChanged();
}

std::vector<Component*> GameObject::GetAllComponents() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c.get());
    return out;
}

}  // namespace vexlo::platform
