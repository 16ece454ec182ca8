// A game as data: the tables a game module fills and the framework runs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/presentation_table.hpp"
#include "platform/clip.hpp"
#include "platform/store.hpp"

namespace framework {

class GameMc;

// ---------------------------------------------------------------- families

// CPrime: family C with restores to "a2", playing-on clicks, self-checking boards, no language
// restore, a new game that always clears and one route per room.
enum class Family { A, APrime, B, C, CPrime };

// How hover captions are shown.
enum class CaptionStyle {
    Pages,      // `text_mc` at page `langvar`, its child `e` at the item id; hidden on hover out
    Text,       // `txtObject` text set; emptied on hover out
    TextShown,  // `txtObject` text set and shown; hidden on hover out
};

// Language restore of the title view.
enum class LanguageRestore { None, DummyFirst, LangvarFirst };

// One route of the click router: a hotspot name and where it leads.
struct RouteDef {
    std::string name;
    std::string view;  // empty: the click is taken and nothing happens (no sound)
    // Optional condition: when it fails the route leads to `otherwise` (empty: nothing happens).
    std::function<bool(GameMc&)> when;
    std::string otherwise;
};

// Everything that differs between families, as values. A game changes it through its tweaks.
struct FamilyConfig {
    Family family = Family::A;
    std::string buttonSound = "button";  // title and instructions buttons; empty: none
    std::string navSound = "button";     // click router
    double continueDelayMs = 200;        // 0: at once
    bool continueSound = true;
    double instDelayMs = 500;
    bool instSound = true;
    bool newGameSound = true;
    bool newGameSoundAfterClear = false;  // the sound plays after the store test and clear
    bool newGameAlwaysClears = false;     // `playfn1`: resets and clears always, writes no "langvar"
    LanguageRestore language = LanguageRestore::DummyFirst;
    bool timerWritesSaved = true;
    CaptionStyle captions = CaptionStyle::Pages;
    bool effectsFullVolume = false;
    bool removelUnhooksHover = false;
    bool startClearsBackFrame = true;
    bool hasCloseBtn1 = true;
    bool hasClstn = false;
    bool visibletrueUnlocks = false;
    double scrollWindow = 410;
    std::vector<RouteDef> routes;  // the family route list, tested in order
};

// What one game changes of its family; an empty field keeps the family's value.
struct FamilyTweaks {
    std::optional<double> scrollWindow;
    std::optional<bool> hasClstn;
    std::optional<bool> visibletrueUnlocks;
    std::optional<int> exitDelayMs;          // clip style: the delay of the end step
    std::vector<RouteDef> routesFirst;       // tested before the family's (or the game's) routes
    std::vector<std::string> routesWithout;  // family routes the game does not have
};

// The family values, with the game's route list and tweaks applied.
FamilyConfig familyConfig(Family f, const FamilyTweaks& tweaks = {},
                          const std::optional<std::vector<RouteDef>>& routes = std::nullopt);

// One route per room: "main1" ... "main<count>", each to its own view.
std::vector<RouteDef> roomRoutes(int count);

// Appends prefix + k + suffix for k = from ... to: the numbered flag families ("Clue_saw1" ...).
void appendNumbered(std::vector<std::string>& out, const std::string& prefix, int from, int to,
                    const std::string& suffix = "");

// ---------------------------------------------------------------- flags and members

// A condition on the progress flags: all of `allTrue` set, none of `allFalse`, and `test` if given.
struct FlagTest {
    std::vector<std::string> allTrue;
    std::vector<std::string> allFalse;
    std::function<bool(GameMc&)> test;
    bool holds(GameMc& g) const;
};

// A member of another type than a Boolean progress flag (a counter, a text value).
struct MemberDef {
    std::string name;
    platform::Value start;
    std::string storeKey;  // empty: not stored
    bool reset = true;     // `resets` puts it back to `start`
    bool restore = true;   // the progress restore reads it (absent: `start`)
};

// ---------------------------------------------------------------- items and windows

struct ItemDef {
    int id = 0;
    std::string caption;  // caption text (families with text captions)
};

struct InnerWindowDef {
    std::vector<std::string> tags;  // item tags ("i7") whose press opens the window
    std::string label;              // the window's view label ("iner4")
};

// Container removal: the item leaves the column (`visiblefalse`) when the condition holds.
struct RemovalRule {
    int item = 0;
    FlagTest when;
};

// ---------------------------------------------------------------- views and routes

enum class Records {
    Default,        // the family's default for the label's kind
    No,             // no recording script
    Label,          // records its label, writes no "saved"
    LabelAndSaved,  // records its label and writes "saved"
};

// A pickup standing on the game clip as child "pt" + id, wired by the view after it recorded.
struct GamePickup {
    int id = 0;
    std::string flag;
    std::string needs;  // when set, a click takes the item only while this flag is set
};

struct ViewDef {
    std::string label;
    int frame = 0;  // frame of the game clip carrying the label
    Records records = Records::Default;
    std::string back;                    // back target for "downbtn" (zoom views)
    std::vector<std::string> clueFlags;  // set and stored each time the view is shown
    std::vector<std::string> funClips;   // scene clips (instance paths) whose `fun()` the view calls
    std::vector<GamePickup> pickups;
    std::function<void(GameMc&)> hook;  // further steps, after everything above
};

// ---------------------------------------------------------------- drop rules

enum class SlotUse { Use, Keep };

// The state of a target (or a child, by path from the game clip) that a rule needs:
// stopped on `frame` (when > 0) and on `label` (when not empty; the current label counts).
struct StateGuard {
    std::string clip;
    int frame = 0;
    std::string label;
};

enum class Step { None, PlayFrom, PlayFromLabel, ShowFrame, ShowLabel, PlayOn };

struct TargetStep {
    std::string clip;  // path from the game clip; empty: the rule's target
    Step kind = Step::PlayFrom;
    int frame = 2;
    std::string label;
};

// Completion of a set: tested after the rule set its flags.
struct Completion {
    std::vector<std::string> allFlags;  // written-out test: all true
    int count = 0;                      // or `checkvariables(count, prefix)` when count > 0
    std::string prefix;
    std::function<bool(GameMc&)> test;  // or a board's own check
    std::string groupFlag;              // set and stored when the test holds (empty: none)
    double delayMs = 0;                 // 0: at once; else only while the same view visit lasts
    std::vector<TargetStep> steps;      // usually the board (clip empty: the rule's target) plays from 2
    std::string view;                   // then the game clip shows this view (empty: none)
    std::function<void(GameMc&)> custom;
};

struct DropRule {
    std::string view;
    std::vector<std::string> items;       // item tags accepted ("i20", "i21")
    std::vector<std::string> flagsFalse;  // usually the rule's own flag
    std::vector<std::string> flagsTrue;
    std::vector<StateGuard> state;
    std::function<bool(GameMc&)> test;  // any further guard
    std::string target;
    std::string hit;  // path from the game clip; empty: the target
    SlotUse slot = SlotUse::Use;
    std::vector<std::string> flagsSet;
    std::vector<TargetStep> steps;  // empty: the target plays from frame 2
    std::optional<Completion> completion;
    std::function<void(GameMc&)> after;
};

// ---------------------------------------------------------------- layout

struct ShellFrames {
    int start = 1;
    int inst = 11;
    int game = 22;
    int cong = 76;
};

// A clip placed on the game clip on each listed view (created afresh on every showing),
// or, with `play` set, on every frame from the set-up frame to the frame before "cong".
struct LayoutClip {
    std::string name;
    std::string symbol;
    platform::Rect rect;
    std::vector<std::string> views;
    bool play = false;
};

// A link button of the screen furniture; its address comes from the settings record.
struct LinkButtonDef {
    std::string name;  // instance name
    bool social = false;
    std::string settingKey;
    platform::Rect rect;
    std::vector<std::string> views;
};

struct FurnitureDef {
    bool menuConfirm = true;
    bool hintPanel = true;
    bool rateButton = true;
    std::vector<LinkButtonDef> links;
    // Children every inventory slot's layout holds besides its pictures; nothing reads them. A
    // last frame of 0 spans every frame of the slot.
    std::vector<platform::Placement> slotChildren;
    // The sound panel traces its volume knob's y ("volumeslider.mc.y 0") before its set-up.
    bool traceSoundKnob = false;
    // Rectangles of the generic instances by instance name. The framework places: on the title
    // "playbtn", "continuebtn"; on the instructions "backbtn"; on "cong" "score", "playagnbtn",
    // "MainMeneumc"; on every play frame "timeText", "pausebut", "btnMute", "menuMc", "hintMc",
    // "rateBtn", "text_mc" (family A) or "txtObject", "mcContent" (with "mcContainer" and the
    // slots "i1" ... "i66"), "mcScrollbar", "soundmc", "pauseMc"; "downbtn" on views with a back
    // target and "closeBtn" on inner windows.
    std::map<std::string, platform::Rect> rects;
};

// An instance path that the game's own code addresses in a view, for the layout check. The
// paths of the drop rules, the view hooks and the pattern rows need none: the check reads them
// from those rows (a pattern row's from its symbol's `reaches`, in every view it is placed in).
struct AddressedPath {
    std::string view;
    std::string path;
};

// ---------------------------------------------------------------- the game

struct GameTables {
    int catalogue = 0;
    Family family = Family::A;
    std::string storeName;
    ShellFrames shell;
    int frames = 0;  // total frames of the game clip; 0: "cong"
    FamilyTweaks tweaks;

    std::vector<std::string> flags;
    std::optional<std::vector<std::string>> resetList;    // none: every flag
    std::optional<std::vector<std::string>> restoreList;  // none: every flag
    std::vector<MemberDef> members;

    std::vector<ItemDef> items;
    std::vector<InnerWindowDef> windows;
    std::vector<RemovalRule> startRemovals;
    std::vector<RemovalRule> closeRemovals;  // keyed by the opener slot's tag "i" + item

    std::vector<ViewDef> views;
    std::optional<std::vector<RouteDef>> routes;  // replaces the family route list
    // Zoom rule guard: false blocks a name containing "zoom" (games with conditions on it).
    std::function<bool(GameMc&, const std::string&)> zoomGuard;

    std::vector<DropRule> drops;
    std::vector<std::string> sounds;  // library sounds beyond the framework's

    FurnitureDef furniture;
    std::vector<LayoutClip> layout;
    std::function<void(platform::SymbolLibrary&)> symbols;  // the game's own symbols
    std::vector<AddressedPath> addressed;
    bool autoBackButtons = true;   // "downbtn" on every view with a back target
    bool autoCloseButtons = true;  // "closeBtn" on every inner window
    // Start of play hook, after the removal rules and before the router is hooked.
    std::function<void(GameMc&)> onStartOfPlay;
    PresentationTable presentation;
};

// A game's name, a view's caption and an item's name as the player reads them, with their
// defaults ("Game 7", the view's room name, "Item 12"; an item's caption with a capital first).
std::string gameTitle(const GameTables& tables);
std::string viewCaption(const GameTables& tables, const std::string& view);
std::string itemName(const GameTables& tables, int id);
// The mark a clue and the puzzle it answers share where the game has two or more puzzles of one
// shape (`ClueRow::shape`): a colour and a symbol ("Red star"), by
// puzzle (its solved flag) in the order of the puzzles' first clue rows; empty where no mark is needed.
std::string clueMark(const PresentationTable& p, const ClueRow& clue);
// The mark of the puzzle standing in `view`, when a marked clue names it (or its symbol, placed
// there by the layout) as its lock.
std::string lockMark(const GameTables& tables, const std::string& view);
// A clue as the player reads it: its mark first where it has one ("Red star: 5 7 9 10").
std::string shownClue(const PresentationTable& p, const ClueRow& clue);
// The item table has an item of this id.
bool hasItem(const GameTables& tables, int id);
// The item an item tag names: k for "i" + k (at most five digits), else 0.
int itemOfTag(const std::string& tag);

// Builds every symbol of the game (generic and the game's own) into the library.
void buildLibrary(platform::SymbolLibrary& lib, const GameTables& tables);
// The same, but the game's own symbols are built when first looked up; tables must outlive lib.
void buildLibraryLazily(platform::SymbolLibrary& lib, const GameTables& tables);

// The framework's symbols of a game (furniture, the game clip and its placements, clues), each
// made with its presentation when first looked up; tables must outlive lib.
void defineFrameworkSymbols(platform::SymbolLibrary& lib, const GameTables& tables);
struct FrameworkSymbols {
    explicit FrameworkSymbols(platform::Runtime& rt) : lib(rt) {}
    platform::SymbolLibrary lib;
};
// The framework's symbols for these tables, made once per runtime and shared by every game root
// made from the same tables (every load of one module file) while they live.
std::shared_ptr<const FrameworkSymbols> frameworkSymbols(platform::Runtime& rt,
                                                         const std::shared_ptr<const GameTables>& tables);
// A game root's library over its shared framework symbols: the game's own symbols are built
// into `lib` (made over `part.lib`) when first looked up; tables must outlive lib.
void buildLibraryOver(platform::SymbolLibrary& lib, const FrameworkSymbols& part, const GameTables& tables);

// Problems of a game's tables against its layout, one line each; empty when all is well.
// Every path the tables address must be placed in the view where it is addressed, and every
// path a placed clip's row reaches where the clip stands, and every clip a look row names where
// the row says.
std::vector<std::string> checkLayout(const GameTables& tables, const platform::SymbolLibrary& lib);

}  // namespace framework
