// The level selection's grid: building the buttons, colours, locks, pars and pages.
#include <string>

#include "flow/LevelMenu.h"
#include "flow/PagedGridLayout.h"
#include "flow/ParTable.h"
#include "frontend/Localization.h"
#include "frontend/SoundManager.h"
#include "levels/PackBand.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "state/GameData.h"
#include "state/PrefKeys.h"

namespace vexlo::flow {

using platform::GameObject;
using state::GameData;

namespace {

// How long a page slide takes; returnPage passes it to the tween with ignoretimescale set.
constexpr float kPageSeconds = 0.3f;
// Font sizes of the level numbers: 33 up to 99, and 25 from 100 on so that three digits take less
// width.
constexpr float kSmallDigits = 33;
constexpr float kLargeDigits = 25;

// Null stands both for a missing child and for a child without the component, so callers need one
// test and a template lacking an optional part still works.
template <class T>
T* ChildComponent(GameObject& o, const char* child) {
    GameObject* c = o.FindChild(child);
    return c ? c->GetComponent<T>() : nullptr;
}

void SetChildActive(GameObject& o, const char* child, bool active) {
    if (GameObject* c = o.FindChild(child)) c->SetActive(active);
}

}  // namespace

// Clones the template into one set of tiles that all packs share. There are as many as the largest
// pack has levels; RefreshTile later takes the surplus out of the grid for a smaller pack. Without
// a template or its parent nothing is built and btnParent stays as it was.
void LevelMenu::BuildGrid() {
    GameObject* templ = levelButton.get();
    GameObject* parent = templ ? templ->parent() : nullptr;
    if (!parent) return;
    parent->transform().localScale = {1, 1, 1};
    int count = 0;
    for (int total : GameData::totalLevel) count = std::max(count, total);
    buttonArray.clear();
    for (int k = 1; k <= count; ++k) {
        GameObject* clone = engine().scenes.Instantiate(*templ, parent);
        if (!clone) return;
        btnParent = parent;
        clone->SetActive(true);
        buttonArray.emplace_back(clone);
        if (auto* label = ChildComponent<platform::Text>(*clone, "Text")) {
            label->text = std::to_string(k);
            label->fontSize = k < 100 ? kSmallDigits : kLargeDigits;
        }
        // Names count from 1 while buttonArray counts from 0: buttonArray[0] is "level1" and
        // stands for level 0 in GameData.
        clone->name = "level" + std::to_string(k);
        // Numbered, so a scenario can read one tile's par and star.
        if (GameObject* par = clone->FindChild("par")) par->name = "par" + std::to_string(k);
        if (GameObject* star = clone->FindChild("parStar"))
            star->name = "parStar" + std::to_string(k);
        if (auto* button = clone->GetComponent<platform::Button>()) {
            // The listener holds a handle rather than the raw pointer, so a press after the tile
            // is gone finds it empty and does nothing.
            const platform::Handle<GameObject> tile(clone);
            button->onClick.AddListener(
                [this, tile] {
                    if (tile) clickLevel(*tile);
                },
                this);
        }
        if (auto* lock = ChildComponent<platform::Image>(*clone, "lock")) lock->SetEnabled(false);
    }
}

// A level whose par is not known yet counts as available; Unreadable is the status that rules it
// out. The range check comes first, so a level past the pack's last line is refused without asking
// the par table.
bool LevelMenu::IsAvailable(int level) {
    const int d = GameData::difficulty;
    const auto& lines = PackLines(d);
    if (!lines || level < 0 || static_cast<std::size_t>(level) >= lines->size()) return false;
    return ParTable::Shared().Get(d, level).status != ParTable::Status::Unreadable;
}

// Redraws the whole selection for the current pack: tiles, title, pack buttons, then the page
// holding the current level. An invalid pack returns after resetData, leaving the tiles as they
// were. MainScript calls this too when a level is left.
void LevelMenu::refreshView() {
    GameData& data = GameData::getInstance();
    data.resetData();
    const int d = GameData::difficulty;
    if (!IsPack(d)) return;
    // The request goes out before the tiles are drawn, because RefreshTile reads the par table for
    // each level.
    if (const auto& lines = PackLines(d)) ParTable::Shared().Request(d, *lines);
    parPack_ = d;
    // Noted before the tiles read their pars, so a version that changes from here on differs from
    // the stored one.
    parVersion_ = ParTable::Shared().Version(d);
    for (std::size_t i = 0; i < buttonArray.size(); ++i) RefreshTile(i, d);
    if (platform::Text* title = packTitle.get())
        title->text = frontend::Localization::Get(levels::PackNameKey(d));
    RefreshPackButtons();
    page = PageOf(data.cLevel);
    ShowPageNow();
}

// Draws tile i as level i of pack d. The pack must be the current one, since IsAvailable works on
// GameData::difficulty and not on d.
void LevelMenu::RefreshTile(std::size_t i, int d) {
    GameObject* tile = buttonArray[i].get();
    GameObject* parent = btnParent.get();
    if (!tile) return;
    const GameData& data = GameData::getInstance();
    const int level = static_cast<int>(i);
    // The frontier is the highest open level, counted from 0. With a frontier of 4, levels 0 to 4
    // are open and level 5 is locked; a pack without an entry has just level 0 open.
    const int frontier = data.levelPass.size() > static_cast<std::size_t>(d)
                             ? data.levelPass[static_cast<std::size_t>(d)]
                             : 0;
    const bool locked = enableLock && frontier < level;
    if (auto* lock = ChildComponent<platform::Image>(*tile, "lock")) lock->SetEnabled(locked);
    if (auto* label = ChildComponent<platform::Text>(*tile, "Text")) label->SetEnabled(!locked);
    // A tile beyond the pack leaves the grid but stays in buttonArray, so a larger pack can take
    // it back below. In a pack of 100, i = 99 stays and i = 100 goes.
    if (level + 1 > GameData::totalLevel[static_cast<std::size_t>(d)]) {
        if (tile->parent()) tile->SetParent(nullptr, false);
        return;
    }
    if (parent && tile->parent() != parent) tile->SetParent(parent, false);
    const bool solved = data.levelStates.size() > static_cast<std::size_t>(d) &&
                        i < data.levelStates[static_cast<std::size_t>(d)].size() &&
                        data.levelStates[static_cast<std::size_t>(d)][i] == 1;
    const bool available = IsAvailable(level);
    // The order of the tests sets the precedence: unavailable hides solved, and solved hides next.
    // A frontier level that is already won therefore shows as solved.
    platform::Color colour = kOtherColor;
    if (!available) {
        colour = kUnavailableColor;
    } else if (solved) {
        colour = kSolvedColor;
    } else if (level == frontier) {
        colour = kNextColor;
    }
    if (auto* image = tile->GetComponent<platform::Image>()) image->color = colour;
    const platform::Color ink = available ? kTileInk : kTileCream;
    if (auto* label = ChildComponent<platform::Text>(*tile, "Text")) label->color = ink;

    const ParTable::Entry par = ParTable::Shared().Get(d, level);
    // Sized on first use to one slot per tile, so the index below is in range. A tile beyond the
    // pack has returned above and leaves its slot as it was.
    if (tilePars_.size() < buttonArray.size()) tilePars_.resize(buttonArray.size());
    tilePars_[i] = par;
    const std::string key = state::PrefKeys::BestMoves(d, level);
    const platform::PlayerPrefs& prefs = engine().prefs;
    // Asked separately because the default of 0 from GetInt cannot be told from a stored 0.
    const bool hasBest = prefs.HasKey(key);
    const int best = prefs.GetInt(key, 0);
    // Best 23 with par 20 reads "23/20"; no best gives "-/20", and a par not ready gives "23/-".
    // An unavailable level shows the cross alone.
    std::string info = available ? (hasBest ? std::to_string(best) : "-") : "\u2715";
    if (available) {
        info += "/";
        info += par.status == ParTable::Status::Ready ? std::to_string(par.moves) : "-";
    }
    // BuildGrid put the number into these children's names, so the template's plain "par" and
    // "parStar" would no longer be found.
    const std::string n = std::to_string(i + 1);
    if (auto* parLabel = ChildComponent<platform::Text>(*tile, ("par" + n).c_str())) {
        parLabel->text = info;
        parLabel->color = ink;
        parLabel->SetEnabled(!locked);
    }
    // Equalling par is enough: with par 20, a best of 20 earns the star and 21 does not. hasBest
    // is needed because the default best of 0 would pass the comparison.
    SetChildActive(*tile, ("parStar" + n).c_str(),
                   available && !locked && solved && hasBest &&
                       par.status == ParTable::Status::Ready && best <= par.moves);
}

// Progress is the count of level states equal to 1 over the pack's size, such as "12/100". An
// unreadable pack shows the "unavailable" text and a grey button instead.
void LevelMenu::RefreshPackButtons() {
    const GameData& data = GameData::getInstance();
    for (int p = 0; p < GameData::kPackCount; ++p) {
        GameObject* button = engine().scenes.Find(kPackButtons[static_cast<std::size_t>(p)]);
        if (!button) continue;
        const bool readable = PackLines(p).has_value();
        int won = 0;
        if (data.levelStates.size() > static_cast<std::size_t>(p)) {
            for (int v : data.levelStates[static_cast<std::size_t>(p)]) won += v == 1 ? 1 : 0;
        }
        if (auto* progress = ChildComponent<platform::Text>(*button, "progress")) {
            progress->text =
                readable ? std::to_string(won) + "/" +
                               std::to_string(GameData::totalLevel[static_cast<std::size_t>(p)])
                         : frontend::Localization::Get("unavailable");
        }
        if (auto* image = button->GetComponent<platform::Image>())
            image->color = readable ? platform::Color::White() : kOtherColor;
    }
}

// A sixth row needs a height of 1280 + 40 + 136 = 1456, and a seventh 1592. At 1500 the extra is
// 180, which holds one row, so the result is 6; at 1900 four more would fit, but the clamp stops
// at 7.
int LevelMenu::RowsFor(float screenHeight) {
    const float extra = screenHeight - kDesignHeight - kRowReserve;
    const int more = extra > 0 ? static_cast<int>(extra / kRowPitch) : 0;
    return std::clamp(kDesignRows + more, kDesignRows, kMostRows);
}

// Returns early when the row count already fits, so repeated calls change nothing until the height
// calls for another number of rows.
void LevelMenu::FitRows() {
    GameObject* parent = btnParent.get();
    auto* layout = parent ? parent->GetComponent<PagedGridLayout>() : nullptr;
    const auto* screen = all_level ? all_level->GetComponent<platform::RectTransform>() : nullptr;
    if (!layout || !screen) return;
    const int rows = RowsFor(screen->rect().height);
    if (rows == layout->rows) return;
    // The pages and their plates grow by whole rows; the page shown keeps its first level.
    const int first = page * layout->PerPage();
    // Measured against the present rows, not the design's, so growth does not add up over calls.
    // Going from 5 to 7 rows adds 272 to each plate; going back takes it off.
    const float grown = static_cast<float>(rows - layout->rows) * kRowPitch;
    layout->rows = rows;
    layout->Arrange();
    for (const auto& plate : gContainer) {
        if (auto* rt = plate ? plate->GetComponent<platform::RectTransform>() : nullptr)
            rt->sizeDelta.y += grown;
    }
    // PerPage is read again with the new rows. If a page grows from 20 to 28 tiles, page 2 began
    // at level 40, which is now on page 1.
    page = first / layout->PerPage();
    ShowPageNow();
}

// The pack's pages, limited to the plates that exist. An invalid pack is counted as pack 0, which
// keeps the index into totalLevel in range.
int LevelMenu::PageCount() const {
    const GameObject* parent = btnParent.get();
    const auto* layout = parent ? parent->GetComponent<PagedGridLayout>() : nullptr;
    const int d = IsPack(GameData::difficulty) ? GameData::difficulty : 0;
    const int pages =
        layout ? layout->PagesFor(GameData::totalLevel[static_cast<std::size_t>(d)]) : 1;
    // With no plates the limit is 1 rather than 0, so it cannot push the upper end of the callers'
    // clamps to -1.
    return std::min<int>(pages, static_cast<int>(std::max<std::size_t>(gContainer.size(), 1)));
}

// With 20 tiles a page, level 45 is on page 2. The inner max prevents a division by zero, and the
// clamp keeps a level past the end on the last page.
int LevelMenu::PageOf(int level) const {
    const GameObject* parent = btnParent.get();
    const auto* layout = parent ? parent->GetComponent<PagedGridLayout>() : nullptr;
    const int perPage = layout ? layout->PerPage() : 1;
    return std::clamp(level / std::max(perPage, 1), 0, PageCount() - 1);
}

void LevelMenu::ShowPages(int first, int last) {
    const GameObject* parent = btnParent.get();
    const auto* layout = parent ? parent->GetComponent<PagedGridLayout>() : nullptr;
    const int perPage = layout ? layout->PerPage() : 1;
    // Pages side by side would come into view as the whole screen slides: only the pages on
    // show are drawn and pressable.
    for (std::size_t i = 0; i < buttonArray.size(); ++i) {
        GameObject* tile = buttonArray[i].get();
        auto* group = tile ? tile->GetComponent<platform::CanvasGroup>() : nullptr;
        if (!group) continue;
        const int p = static_cast<int>(i) / std::max(perPage, 1);
        const bool shown = p >= first && p <= last;
        group->alpha = shown ? 1.0f : 0.0f;
        // The tile stays active and keeps its place in the grid; the group just makes it invisible
        // and lets presses through.
        group->interactable = group->blocksRaycasts = shown;
    }
    for (std::size_t p = 0; p < gContainer.size(); ++p) {
        const int n = static_cast<int>(p);
        if (GameObject* plate = gContainer[p].get())
            plate->SetActive(n < PageCount() && n >= first && n <= last);
    }
}

// Jumps to the page without a slide, for redraws and row changes. The clamp matters when the new
// pack or layout has fewer pages than the old one.
void LevelMenu::ShowPageNow() {
    page = std::clamp(page, 0, PageCount() - 1);
    ShowPages(page, page);
    if (static_cast<std::size_t>(page) < gContainer.size()) {
        GameObject* plate = gContainer[static_cast<std::size_t>(page)].get();
        GameObject* strip = plate ? plate->parent() : nullptr;
        if (strip) {
            // A page slide still running would go on moving the strip away from the position set
            // next.
            engine().tweener.StopAll(*strip);
            // The strip moves opposite to the plate's offset: a plate at x = 1440 needs the strip
            // at -1440 to come to the middle.
            strip->transform().localPosition.x = -plate->transform().localPosition.x;
        }
    }
    for (std::size_t p = 0; p < pageDots.size(); ++p) {
        platform::Image* dot = pageDots[p].get();
        GameObject* holder = dot ? dot->gameObject().parent() : nullptr;
        if (holder) holder->SetActive(static_cast<int>(p) < PageCount());
    }
    setpageDot();
}

// The page number is read from the holder's name after its first four characters, counted from 0.
// The length test comes first because substr(4) throws on a shorter name.
void LevelMenu::clickDot(GameObject& tdot) {
    const GameObject* holder = tdot.parent();
    const std::string name = holder ? holder->name : std::string();
    const std::optional<int> n =
        name.size() > 4 ? ParseNumber(std::string_view(name).substr(4), 0, PageCount() - 1)
                        : std::nullopt;
    if (!n) {
        WarnOnce("Page dot \"" + name + "\" names no page of this pack; press ignored");
        return;
    }
    frontend::SoundManager::Play("click");
    page = *n;
    returnPage();
}

// The click sounds even at either end, where the clamp gives the same page and nothing moves.
void LevelMenu::StepPage(int delta) {
    const int next = std::clamp(page + delta, 0, PageCount() - 1);
    frontend::SoundManager::Play("click");
    if (next == page) return;
    page = next;
    returnPage();
}

// Slides the strip to the page that the caller has already put in page. The dots and arrows follow
// when the slide ends.
void LevelMenu::returnPage() {
    if (page < 0 || static_cast<std::size_t>(page) >= gContainer.size()) return;
    GameObject* plate = gContainer[static_cast<std::size_t>(page)].get();
    GameObject* strip = plate ? plate->parent() : nullptr;
    if (!strip) return;
    ShowPages(0, PageCount() - 1);  // the pages between pass by during the slide
    const platform::Handle<LevelMenu> self(this);
    MoveTo(strip, {.x = -plate->transform().localPosition.x,
                   .islocal = true,
                   .time = kPageSeconds,
                   .easetype = platform::EaseType::EaseOutExpo,
                   .onComplete =
                       [self] {
                           // Reads page at the end of the slide, not at its start, so a press made
                           // meanwhile decides which page stays visible.
                           if (LevelMenu* m = self.get()) {
                               m->ShowPages(m->page, m->page);
                               m->dotclicked();
                           }
                       },
                   .ignoretimescale = true});
}

void LevelMenu::setpageDot() {
    for (std::size_t p = 0; p < pageDots.size(); ++p) {
        if (platform::Image* dot = pageDots[p].get())
            dot->color = static_cast<int>(p) == page ? platform::Color{1, 1, 1, 1}
                                                     : platform::Color{1, 1, 1, 0.5f};
    }
    // On a pack with a single page both arrows are off, as page 0 is first and last at once.
    if (platform::Button* prev = btnPrevPage.get()) prev->interactable = page > 0;
    if (platform::Button* next = btnNextPage.get()) next->interactable = page < PageCount() - 1;
}

}  // namespace vexlo::flow
