// Base of everything that lives in a scene (game objects and components): a process-unique id
// and a liveness token that weak handles observe. Copying an Object makes a new identity, so a
// cloned component never aliases its original's handles. Depends on nothing engine-specific.
#pragma once

#include <cstdint>
#include <memory>

namespace vexlo::platform {

class Object {
  public:
    virtual ~Object() = default;

    // Unique in the process (not only per engine), never reused; 0 is never an id.
    std::uint64_t GetInstanceID() const { return id_; }
    // Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    Object();
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }  // identity stays

  private:
    template <class T>
    friend class Handle;
    friend class Lifecycle;

    static std::uint64_t NextId();

    std::uint64_t id_;
    std::shared_ptr<const std::uint64_t> life_;  // handles hold it weakly; dies with the object
    bool destroyRequested_ = false;
};

}  // namespace vexlo::platform
