// The level selection, on the parent of "all_level": a pack panel with the seven pack buttons
// ("btneasy" .. "btnexpert7x7", each with its progress) and a paged level grid cloned from a
// button template (children "Text", "lock", "par", "parStar"), coloured solved / next / other
// and, with enableLock, locked beyond the pack's frontier. Each tile shows the level's best
// beside its par; a level won in par moves carries a star; a level or pack that cannot be read
// shows as unavailable and ignores presses. Picking a level slides this screen out to the left
// and the game screen in, then starts the level; back slides the main menu in again. The
// screens and the two panels move through their SlideRoot (places in screen spans; the panels'
// home is place 0). Handlers do nothing while GameData.isLock is set, except backMain, which
// the back key reaches during the panels' and the menu's slides (the slides to and from the game
// screen make it wait). Depends on flow/ MainScript, SlideRoot, ParTable, PagedGridLayout,
// frontend/ and state/.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/ParTable.h"
#include "levels/PackBand.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vexlo::platform {
class TextResources;
}

namespace vexlo::flow {

class LevelMenu : public platform::Clonable<LevelMenu> {
  public:
    static constexpr const char* kSceneName = "LevelMenu";
    static constexpr const char* kGameSceneName = "Game";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr platform::Color kSolvedColor{1, 0.4933333f, 0, 1};
    static constexpr platform::Color kNextColor{0, 1, 0, 1};
    static constexpr platform::Color kOtherColor{0.5f, 0.5f, 0.5f, 1};
    static constexpr platform::Color kUnavailableColor{0.32f, 0.34f, 0.38f, 1};
    // Pack buttons by pack index, one for each shipped pack.
    static constexpr std::array<const char*, levels::kShippedPacks.size()> kPackButtons{
        "btneasy",   "btnmedium",     "btnadvanced", "btnhard",
        "btnexpert", "btnclassic7x7", "btnexpert7x7"};

    static inline platform::Handle<LevelMenu> Instance;
    // A level (pack, level) to open at once when the screens are up: vexlo --play.
    static inline std::optional<std::pair<int, int>> openOnStart;

    static bool IsPack(int pack);

    platform::Handle<platform::GameObject> mainContainer;
    platform::Handle<platform::GameObject> btnParent;
    std::array<platform::Vector3, 4> corners{};
    float moveX = 0;
    float moveY = 0;
    platform::Handle<platform::GameObject> all_mainMenu;
    platform::Handle<platform::GameObject> all_level;
    platform::Handle<platform::GameObject> all_game;
    platform::Handle<platform::GameObject> difficultPanel;
    platform::Vector3 middlestart;
    platform::Vector3 mainContainerStart;
    platform::Handle<platform::GameObject> levelButton;
    int page = 0;
    std::vector<platform::Handle<platform::GameObject>> gContainer;
    std::vector<platform::Handle<platform::Image>> pageDots;
    platform::Handle<platform::Image> mask;
    std::vector<platform::Handle<platform::GameObject>> buttonArray;
    bool enableLock = true;
    platform::Handle<platform::Text> packTitle;  // the grid's heading: the pack's name
    // The page arrows: inactive on the first and the last page.
    platform::Handle<platform::Button> btnPrevPage;
    platform::Handle<platform::Button> btnNextPage;
    // Level numbers and pars: ink on the tiles, cream on the dark one of a level that cannot be
    // opened.
    static constexpr platform::Color kTileInk{0.086f, 0.149f, 0.227f, 1};
    static constexpr platform::Color kTileCream{1, 0.973f, 0.925f, 1};

    platform::GameObject* All_Level() const { return all_level.get(); }

    void refreshLevel();
    void refreshView();
    void selectDifficulty(platform::GameObject& g);
    void chooseDiff();
    void clickLevel(platform::GameObject& tbtn);
    void continueLevel();
    void backMain();
    void clickDot(platform::GameObject& tdot);
    void returnPage();
    void dotclicked() { setpageDot(); }
    void setpageDot();
    // The page before (-1) or after (+1) the one shown, within the pack.
    void StepPage(int delta);
    void fadeIn(const std::string& sceneName);
    void fadeOut();
    void loadGameScene();
    void loadMainScene();
    void BuildGrid();

    // The pack's level lines (loaded once), or none when its text cannot be read.
    const std::optional<std::vector<std::string>>& PackLines(int pack);
    // The pack's lines as the grid plays them (no more than its size); none when unreadable.
    static std::optional<std::vector<std::string>> ReadPack(const platform::TextResources& texts,
                                                            int pack);
    // Whether level `level` of the current pack can be played, as far as is known now.
    bool IsAvailable(int level);

  protected:
    void Awake() override { Instance = this; }
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    // The grid's rows on a screen of that height (canvas units): more on tall screens, so
    // the grid fills them rather than float between wide gaps.
    static constexpr float kDesignHeight = 1280;
    static constexpr int kDesignRows = 5;
    static constexpr int kMostRows = 7;
    static constexpr float kRowPitch = 136;   // a tile and the gap under it
    static constexpr float kRowReserve = 40;  // kept clear above the page controls
    static int RowsFor(float screenHeight);
    void FitRows();

    void MeasureScreen();
    // This screen out to the left and the game screen in; the level starts when it ends.
    void SlideToGame();
    // The pack panel and the grid to their places in screen heights (0 home, -1 one screen
    // below), in the seconds given.
    void SlidePanels(float packY, float gridY, float packSeconds, float gridSeconds);
    void RefreshTile(std::size_t i, int pack);
    void RefreshPackButtons();
    void ShowPageNow();
    // Draws and lets press only the tiles and plates of pages first to last.
    void ShowPages(int first, int last);
    int PageCount() const;
    int PageOf(int level) const;
    bool OpenRequestedLevel();
    static std::optional<int> ParseNumber(std::string_view text, int lo, int hi);
    void WarnOnce(const std::string& line);

    std::array<std::optional<std::optional<std::vector<std::string>>>, 7> packLines_{};
    std::uint64_t parVersion_ = 0;
    std::vector<ParTable::Entry> tilePars_;  // the par each tile shows
    int parPack_ = -1;
    std::vector<std::string> warned_;
};

}  // namespace vexlo::flow
