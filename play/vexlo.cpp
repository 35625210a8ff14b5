// Building the current level on screen.
#include "play/vexlo.h"

#include <string>

#include "levels/BlockType.h"
#include "levels/LevelReader.h"
#include "levels/LevelValidator.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/RectTransform.h"
#include "play/GameController.h"
#include "play/MoveUIController.h"
#include "state/Datas.h"
#include "state/GameData.h"
#include "state/GameManager.h"
#include "state/VexloData.h"

namespace vexlo::play {

using levels::LevelReader;
using platform::GameObject;
using platform::Vector3;
using state::GameData;

namespace {

// The tools' strict check: a level the game starts has a 2x1 main block first, in the exit
// row, and only block shapes the reader, the pictures and the occupancy grid agree on.
std::optional<std::string> CheckLevel(const nlohmann::json& level) {
    return levels::LevelValidator::Check(level, {.requireMainBlock = true});
}

platform::SpriteRenderer* SpriteOf(GameObject& o) {
    return o.GetComponentInChildren<platform::SpriteRenderer>(true);
}

}  // namespace

void vexlo::Start() {
    state::GameManager::getInstance().init(engine().prefs);
}

void vexlo::init() {
    for (GameObject* child : gameObject().Children()) engine().scenes.Destroy(child);
    // A second call in the same frame builds once, not twice.
    StopCoroutine(build_);
    // The coroutine is kept so that the next init() can stop it while it still waits for the end
    // of the frame.
    build_ = StartCoroutine(initGame());
}

void vexlo::clear(bool restart) {
    engine().scenes.Destroy(gridContainer);
    if (restart) init();
}

// Sizes 4 to 7 have a picture of their own. Other sizes, or a missing picture, are tiled from the
// single cell sprite; if that is missing too, or the size is out of range, the background stays as
// it is.
void vexlo::SetupGridBackground(int size) {
    platform::SpriteRenderer* background = gridSpriteRender.get();
    if (!background) return;
    const platform::Sprite* picture = nullptr;
    switch (size) {
        case 4:
            picture = &grid4x4Sprite;
            break;
        case 5:
            picture = &grid5x5Sprite;
            break;
        case 6:
            picture = &grid6x6Sprite;
            break;
        case 7:
            picture = &grid7x7Sprite;
            break;
        default:
            break;
    }
    if (picture && picture->valid()) {
        background->sprite = *picture;
        // The renderer may still hold the tile counts of an earlier level, and a whole-board
        // picture must be drawn once.
        background->tiles = {1, 1};
        return;
    }
    if (!gridCellSprite.valid() || size < 1 || size > platform::Graphics::kMaxTiles) return;
    // The cells share the grid's area and anchor, whatever picture it showed before.
    const platform::Sprite before = background->sprite;
    // The assignment replaces the size, pivot and scale along with the image, so those three are
    // put back from the copy taken above. A size of 8 then gives 8 by 8 tiles.
    background->sprite = gridCellSprite;
    background->sprite.pixelSize = before.pixelSize;
    background->sprite.pivot = before.pivot;
    background->sprite.pixelsPerUnit = before.pixelsPerUnit;
    const float n = static_cast<float>(size);
    background->tiles = {n, n};
}

// The header, the board and the pieces are all read through here, so they come from the same
// level. For a pack level, LoadLevel() must have succeeded first, since it fills levelData.
const nlohmann::json& vexlo::CurrentLevel() const {
    const GameData& data = GameData::getInstance();
    return data.isTesting ? data.testData : levelData;
}

// Publishes the level's dimensions to the shared state that placement and the controller use. The
// edge size is taken from the width alone. exitPos is in cells and becomes a position only in
// PlaceExitMarker().
void vexlo::ReadHeader() {
    GameData& data = GameData::getInstance();
    const LevelReader::Header h = LevelReader::ReadHeader(CurrentLevel());
    data.blockSizex = h.w;
    data.blockSizey = h.h;
    GameController::SizeOneEdge = h.w;
    if (GameController* controller = GameController::Instance()) controller->boxSize = h.boxSize;
    data.exitPos = {h.exitX, h.exitY, 0};
}

// The level number is ignored: the board comes from CurrentLevel(), and reading it also refreshes
// the shared header values.
core::Board vexlo::GetBoardPuzzle([[maybe_unused]] int levelNo) {
    ReadHeader();
    return LevelReader::GetBoardPuzzle(CurrentLevel()).board;
}

levels::LevelEntity vexlo::GetPuzzle([[maybe_unused]] int levelNo) {
    ReadHeader();
    SetupGridBackground(GameData::getInstance().blockSizex);
    return LevelReader::GetPuzzle(CurrentLevel());
}

core::Block vexlo::GetBlock(const levels::Piece& piece, int i, int size) {
    return LevelReader::GetBlock(piece, i, size);
}

// Returns the reason the level can't start, or none when it can. The test level is checked where
// it lies in GameData, while a pack level is parsed into levelData.
std::optional<std::string> vexlo::LoadLevel() {
    const GameData& data = GameData::getInstance();
    if (data.isTesting) {
        if (auto problem = CheckLevel(data.testData)) return "the test level: " + *problem;
        return std::nullopt;
    }
    const std::string pack = std::string(kDataName) + "/" + std::to_string(GameData::difficulty);
    const std::string where = pack + " line " + std::to_string(data.cLevel + 1) + " (level " +
                              std::to_string(data.cLevel) + ")";
    const auto lines = state::Datas::getData(engine().texts, kDataName, GameData::difficulty);
    if (!lines) return where + ": the pack could not be loaded";
    const std::size_t levels = state::Datas::LevelCount(*lines);
    // A pack of 200 levels accepts 0 to 199.
    if (data.cLevel < 0 || static_cast<std::size_t>(data.cLevel) >= levels) {
        return where + ": the pack has only " + std::to_string(levels) +
               (levels == 1 ? " level" : " levels");
    }
    LevelReader::Parsed parsed =
        LevelReader::Parse((*lines)[static_cast<std::size_t>(data.cLevel)]);
    if (!parsed) return where + ": " + parsed.error;
    if (auto problem = CheckLevel(*parsed.level)) return where + ": " + *problem;
    // Stored only after parsing and checking have passed, so a refused level leaves the previous
    // levelData in place.
    levelData = std::move(*parsed.level);
    return std::nullopt;
}

void vexlo::Reject(const std::string& reason) {
    platform::Log::Warning("Level not started: " + reason);
    if (onLevelRejected) onLevelRejected(reason);
}

void vexlo::MakeGridContainer() {
    platform::SceneManager& scenes = engine().scenes;
    scenes.Destroy(gridContainer);
    GameObject* original = scenes.Find("gridContainerori");
    GameObject* container = nullptr;
    if (original) {
        container = scenes.Instantiate(*original, original->parent());
    } else {
        platform::Log::Warning("No \"gridContainerori\" in the scene; decorations go beside \"" +
                               gameObject().name + "\"");
        container = &scenes.CreateGameObject("gridContainer", gameObject().parent());
    }
    container->name = "gridContainer";
    gridContainer = container;
}

void vexlo::MeasureFrame() {
    platform::SceneManager& scenes = engine().scenes;
    state::VexloData& shared = state::VexloData::getInstance();
    // These defaults hold when no frame can be measured: a width of 0 makes the cell size 0 in
    // Decorate(), and the pieces then keep their template's scale.
    shared.frameW = shared.frameH = 0;
    frameScaleX_ = 1;
    blockframe = scenes.Find("chessboard");
    if (GameObject* frame = blockframe.get()) {
        // The frame is a UI image: its rectangle's corners, bottom-left to top-right.
        if (const auto* rect = frame->GetComponent<platform::RectTransform>()) {
            const auto corners = rect->GetLocalCorners();
            shared.frameW = (corners[2] - corners[0]).x;
            shared.frameH = (corners[2] - corners[0]).y;
        } else {
            platform::Log::Warning("\"chessboard\" has no rectangle to measure the board by");
        }
        // The corners are in the frame's own units, so its scale is kept apart and multiplied in
        // by Decorate().
        frameScaleX_ = frame->transform().localScale.x;
        return;
    }
    blockframe = scenes.Find("Roundsquare");
    GameObject* frame = blockframe.get();
    const auto* picture = frame ? frame->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (!picture) {
        platform::Log::Warning("No board frame (\"chessboard\" or \"Roundsquare\") to measure");
        return;
    }
    const platform::Bounds local = picture->localBounds();
    shared.frameW = local.size.x;
    shared.frameH = local.size.y;
    frameScaleX_ = frame->transform().localScale.x;
}

float vexlo::Decorate(const levels::LevelEntity& entity) {
    const GameData& data = GameData::getInstance();
    state::VexloData& grid = state::VexloData::getInstance();
    grid.resetBlocks();
    // A frame 600 wide at scale 0.01 with 6 columns gives cells of 1. Only the width counts, and a
    // column count of 0 is replaced by 1 to avoid dividing by zero.
    const float cell =
        grid.frameW * frameScaleX_ / static_cast<float>(data.blockSizex > 0 ? data.blockSizex : 1);
    float d = 1;
    for (std::size_t i = 0; i < entity.pieces.size(); ++i) {
        const levels::Piece& piece = entity.pieces[i];
        const std::int32_t type = levels::BlockType::Of(piece, i);
        grid.setBlockState(type, piece._x, piece._y, 1);
        // Each piece returns its own divisor, or the one passed in when it could not be measured,
        // so the last measured one reaches the exit marker. A level without pieces returns 1,
        // which leaves the marker's scale alone.
        d = DecoratePiece(i, piece, type, cell, d);
    }
    return d;
}

float vexlo::DecoratePiece(std::size_t i, const levels::Piece& piece, int type, float cell,
                           float d) {
    GameData& data = GameData::getInstance();
    platform::SceneManager& scenes = engine().scenes;
    GameObject* clone =
        scenes.Instantiate(kBlockTemplate + std::to_string(type), gridContainer.get());
    if (!clone) return d;
    clone->name = std::to_string(type);
    const platform::SpriteRenderer* picture = SpriteOf(*clone);
    // Types count from 1 and the width table from 0, so type 3 reads element 2.
    const float n = static_cast<float>(myGridWidth[static_cast<std::size_t>(type - 1)]);
    const float s = picture ? picture->localBounds().size.x : 0;
    if (s > 0 && cell > 0) {
        // The divisor is how many times too wide the picture is. A picture 2.4 wide for a piece of
        // 2 cells of size 1 gives 1.2, and dividing the scale by that makes it 2 wide.
        d = s / (cell * n);
        clone->transform().localScale = clone->transform().localScale / d;
    }
    // Measured after the scaling above, so it is the width of one cell as drawn: 2 wide over 2
    // cells gives 1. Without a picture the previous tile width stays in use.
    if (picture) data.tileWidth = picture->bounds().size.x / n;
    // The start position depends on the tile width, so it is worked out again before this piece is
    // placed.
    SetStartPos();
    const Vector3 at{static_cast<float>(piece._x), static_cast<float>(piece._y), 0};
    clone->transform().SetPosition(data.startPos + at * data.tileWidth);
    // The block object takes the touches and carries the picture along.
    GameObject* block =
        i < GameController::gameObjs.size() ? GameController::gameObjs[i].get() : nullptr;
    if (block) {
        clone->SetParent(block, true);
        if (auto* collider = clone->GetComponent<platform::BoxCollider2D>()) {
            scenes.Destroy(collider);
        }
        // Puts the picture on the block object's own origin, replacing the position set above,
        // which therefore stands only for a piece without a block object.
        clone->transform().localPosition = {};
    }
    return d;
}

void vexlo::SetStartPos() {
    GameData& data = GameData::getInstance();
    const float tile = data.tileWidth;
    // Steps back half the board from its centre: 6 by 6 cells of size 1 around (0, 0) start at
    // (-3, -3).
    data.startPos = data.cameraOffset - Vector3{tile * static_cast<float>(data.blockSizex) / 2,
                                                tile * static_cast<float>(data.blockSizey) / 2, 0};
}

// Must run after Decorate(), which leaves the tile width and start position it uses. With a start
// of (-3, -3), tiles of 1 and the exit at (5, 3), the marker lands at (2, 0).
void vexlo::PlaceExitMarker(float divisor) {
    const GameData& data = GameData::getInstance();
    GameObject* marker = engine().scenes.Instantiate(kExitTemplate, gridContainer.get());
    if (!marker) return;
    marker->transform().localScale = marker->transform().localScale / divisor;
    marker->transform().SetPosition(data.startPos + data.exitPos * data.tileWidth);
}

platform::Routine vexlo::initGame() {
    // Nothing is built before this point, so a build stopped in the same frame leaves nothing half
    // made.
    co_await platform::WaitForEndOfFrame{};
    GameController* controller = GameController::Instance();
    if (!controller) co_return;  // Instance() has said what is missing
    // Checked before the container and the shared sizes are replaced, so a refused level doesn't
    // overwrite them.
    if (auto reason = LoadLevel()) {
        Reject(*reason);
        co_return;
    }
    GameData& data = GameData::getInstance();
    MakeGridContainer();
    const GameObject* centre = gameObject().parent();
    // Must be set before Decorate(), because SetStartPos() centres the board on it.
    data.cameraOffset = (centre ? *centre : gameObject()).transform().position();
    MeasureFrame();
    if (MoveUIController* ui = MoveUIController::Existing())
        ui->SetupMoveCount(GameData::difficulty, data.cLevel);
    // The controller gets the board before Decorate() runs, because the pictures are attached to
    // the objects in GameController::gameObjs.
    controller->SetPuzzle(GetBoardPuzzle(data.cLevel));
    // GetPuzzle() also sets the background and the column count by which Decorate() divides the
    // frame measured above.
    const float divisor = Decorate(GetPuzzle(data.cLevel));
    PlaceExitMarker(divisor);
}

}  // namespace vexlo::play
