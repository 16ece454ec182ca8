/*
 * Turns a set of game tables into a running root clip. createGameModule checks the tables and
 * makes the root, whose constructor fills the symbol library, registers the sound names and only
 * then creates the game clip and adds it as a child. The other methods answer from that clip or
 * from the flag record. gameMc is a plain pointer to the child, so the methods that use it test it
 * first.
 */
#include "framework/game.hpp"
#include "platform/sound.hpp"

namespace framework {

using platform::Clip;

namespace {
const char* const kFrameworkSounds[] = {"soundBg", "button", "arrowsnd", "itemcollect", "click", "change",
                                        "slide",   "cboard", "cupboard", "Drawopen",    "draw",  "copen",
                                        "dopen",   "door",   "dooropen", "door_open"};
}  // namespace

// The library gets an aliasing pointer: it points at the `lib` member but shares ownership of the
// whole framework symbol record, which lives as long as that pointer is held.
GameRootMc::GameRootMc(platform::Runtime& rt, std::shared_ptr<const GameTables> tables)
    : tables_(std::move(tables)),
      data_(std::make_unique<Data>(*tables_)),
      framework_(frameworkSymbols(rt, tables_)),
      lib_(std::make_unique<platform::SymbolLibrary>(
          rt, std::shared_ptr<const platform::SymbolLibrary>(framework_, &framework_->lib))) {
    buildLibraryOver(*lib_, *framework_, *tables_);
    for (const char* s : kFrameworkSounds) rt.sound().registerName(s);
    for (const auto& s : tables_->sounds) rt.sound().registerName(s);
    bind(lib_.get(), nullptr, &rt);
    setName("root");
    // Frame 1 of the module root.
    ycon = true;
    WalkThrough_url_no = tables_->catalogue;
    platform::ClipPtr game = lib_->create("GameMc", std::make_shared<GameMc>(*this), "gameMc");
    // The cast gives null if the library made a clip of another type; the view label is then empty
    // and no slots are listed.
    gameMc = dynamic_cast<GameMc*>(game.get());
    addChild(game);
    // Taken off the stage (left, or the application quits): an end under way completes first.
    on(platform::EventType::Removed, "finishEnd", [this](platform::Event&) {
        if (gameMc) gameMc->finishPendingEnd();
    });
}

GameRootMc::~GameRootMc() {
    // The clips go while the library and the flag record they use still exist.
    auto kids = children();
    for (auto& k : kids) removeChild(k.get());
    gameMc = nullptr;
}

// Stores the container and settings before calling back, so a container that queries the root
// during responseFun finds the new values. A null container gets no call.
void GameRootMc::getAccess(LauncherBridge* container, const Settings& settings) {
    parentContainer = container;
    obj = settings;
    ycon = settings.ycon;
    if (parentContainer) parentContainer->responseFun();
}

void GameRootMc::setPausevar(bool on) {
    if (gameMc) gameMc->pausevar = on;
}

void GameRootMc::soundreset() {
    if (gameMc) gameMc->soundreset();
}

std::string GameRootMc::viewLabel() { return gameMc ? gameMc->view() : std::string(); }

bool GameRootMc::locked() { return data_->locked(); }

int GameRootMc::seconds() { return data_->timeCount; }

std::vector<SlotState> GameRootMc::slots() {
    std::vector<SlotState> out;
    if (!gameMc) return out;
    for (int k = 1; k <= kSlots; ++k) {
        // A number not placed is left out, while a placed one without a clip is listed with frame
        // 0 and as not visible.
        if (!gameMc->placed(k)) continue;
        ContainerMc* s = gameMc->slot(k);
        out.push_back({k, s ? s->currentFrame() : 0, s && s->visible});
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> GameRootMc::flags() { return data_->describe(); }

std::shared_ptr<const GameTables> shareTables(GameTables tables) {
    return std::make_shared<const GameTables>(std::move(tables));
}

ModuleRoot* createGameModule(platform::Runtime* rt, GameTables tables) {
    return createGameModule(rt, shareTables(std::move(tables)));
}

ModuleRoot* createGameModule(platform::Runtime* rt, std::shared_ptr<const GameTables> shared) {
    if (!rt) {
        platform::trace("game module: no runtime given");
        return nullptr;
    }
    if (!shared) {
        platform::trace("game module: no tables given");
        return nullptr;
    }
    const GameTables& tables = *shared;
    const ShellFrames& s = tables.shell;
    std::string bad;
    // Each check overwrites `bad`, so only the last failure is traced: catalogue 0 with an empty
    // store name reports the store name.
    if (tables.catalogue < 1) bad = "catalogue number must be positive";
    if (tables.storeName.empty()) bad = "no save store name";
    if (!(s.start == 1 && s.start < s.inst && s.inst < s.game && s.game < s.cong))
        bad = "shell frames must be 1 < inst < game < cong";
    if (!bad.empty()) {
        platform::trace("game module " + std::to_string(tables.catalogue) + ": " + bad);
        return nullptr;
    }
    // Nothing here keeps the new root, so the caller takes ownership.
    return new GameRootMc(*rt, std::move(shared));
}

}  // namespace framework
