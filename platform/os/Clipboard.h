// The clipboard the game copies text to. It always keeps the last text copied (headless runs
// and tests read it back) and hands it on to the desktop's clipboard when a backend has
// attached one (platform/sdl/SdlClipboard). Main thread only; no SDL.
#pragma once

#include <string>

namespace vexlo::platform {

class Clipboard {
  public:
    // What a backend supplies: the system's own clipboard.
    class System {
      public:
        virtual ~System() = default;
        // False (with a log line) when the system would not take the text.
        virtual bool SetText(const std::string& text) = 0;
    };

    // Keeps text; false when an attached system clipboard refused it.
    bool SetText(std::string text);
    const std::string& GetText() const { return text_; }
    // nullptr detaches; the backend must outlive its attachment.
    void Attach(System* system) { system_ = system; }

  private:
    std::string text_;
    System* system_ = nullptr;
};

}  // namespace vexlo::platform
