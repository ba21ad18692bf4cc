// [SECTION] Helpers      — scene numbers, live registry walks, member lookups and relays
// [SECTION] Scenes       — the hub, level and menu loads, retry
// [SECTION] Registration — what a level registers: squad, guards, goals, pickups, paths
// [SECTION] Lookups      — the current member, who lives, platforms and paths by code
// [SECTION] Squad orders — member selection and the order buttons
// [SECTION] Relays       — smoke, the goal's count, map clicks and the screen-edge scroll

#include "game/InGameManager.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "camera/InGameMainCamera.h"
#include "camera/cameraFollow.h"
#include "characters/Player.h"
#include "characters/WeaponPickup.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "game/CellOccupants.h"
#include "game/EndGoal.h"
#include "game/GameControler.h"
#include "guards/EvilGard.h"
#include "level/MapLoader.h"
#include "level/MapMakerWFC.h"
#include "level/MapPathId.h"
#include "mechanisms/PlatformMoveCtr.h"
#include "mechanisms/SecurityCamera.h"
#include "orders/Humain.h"

namespace game {
namespace {

// [SECTION] Helpers -------------------------------------------------------------------------

constexpr int kMainMenuScene = 0;
// Every training level loads this one scene; trainingLevelIndex, stored before the load, is what
// tells them apart.
constexpr int kLevelScene = 1;
constexpr int kPrototypeScene = 2;

// Indexed through a plain loop with the size read each time: a retry may make a component
// register something, which would invalidate iterators.
template <class T, class Call>
void forEachLive(const std::vector<engine::Handle<T>>& registry, Call call) {
    // An entry appended by a call is visited in the same walk: if the second of three objects
    // registers a fourth, the size read next is 4 and the loop goes on to it.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        // The handle is asked again at each step, so an object destroyed by an earlier call comes
        // back null and is passed over. Its entry stays, which keeps the other indexes unchanged.
        if (T* entry = registry[i].get()) {
            call(*entry);
        }
    }
}

// Turns a squad-list index into a member. Each of the three failures is logged under the caller's
// name and ends in null, so callers need a single null test.
orders::Humain* loaderMember(const engine::Handle<level::MapLoader>& loader, int index,
                             std::string_view caller) {
    if (!loader) {
        engine::debugLog(std::string(caller) + ": no squad-list loader");
        return nullptr;
    }
    const auto& members = loader->players;
    // With four members, 0 to 3 pass while -1 and 4 are refused.
    if (index < 0 || static_cast<std::size_t>(index) >= members.size()) {
        engine::debugLog(std::string(caller) + ": no squad member " + std::to_string(index));
        return nullptr;
    }
    orders::Humain* member = members[static_cast<std::size_t>(index)].get();
    if (member == nullptr) {
        // Only logs; the null then goes back through the return below.
        engine::debugLog(std::string(caller) + ": squad member " + std::to_string(index) +
                         " is gone");
    }
    return member;
}

// The squad buttons stay on screen for members a level does not have.
void switchToMember(std::size_t squadSize, int index, int& current) {
    // In a squad of two, index 1 passes (2 > 1) and index 2 leaves the current member as it was.
    // Only the size is checked, so a dead or destroyed member can still be chosen. The index must
    // not be negative: the cast would make it huge and the switch would be ignored.
    if (squadSize > static_cast<std::size_t>(index)) {
        current = index;
    }
}

// The order is a pointer to a Humain method, so the order buttons share this one null check. The
// handle is read once, and the pointer tested is the one called.
void relayToHumain(const engine::Handle<orders::Humain>& humain, void (orders::Humain::*order)()) {
    if (orders::Humain* h = humain.get()) {
        (h->*order)();
    }
}

}  // namespace

// [SECTION] Scenes --------------------------------------------------------------------------

InGameManager* InGameManager::GetInstance(engine::World& world) {
    // The address of a reference, so callers use the result without a null check.
    return &world.service<InGameManager>();
}

InGameManager& hub(const engine::Component& component) {
    return *InGameManager::GetInstance(component.world());
}

InGameManager::InGameManager(engine::World& world) : world_(world) {
    engine::Application& app = world_.application();
    app.targetFrameRate = 60;
    // Integer division drops the odd pixel: 1365 by 767 becomes 682 by 383.
    app.setResolution(app.screenWidth / 2, app.screenHeight / 2, app.fullScreen);
}

// The index is not checked here; OnNextLevelClicked tests it with isTrainingLevelIndex first. The
// hub outlives the scene change, so keepLevelWon can later read the flag and the index to record
// the win and label the next button.
void InGameManager::loadTrainingLevel(int index) {
    isTrainingLevel = true;
    trainingLevelIndex = index;
    // The new level scene registers its own paths; ids of the old one must not leak into it.
    mapGuardPaths = {};
    // Straight after LoadMainMenue both counts are 0, because it has just replaced these
    // registries.
    engine::debugLog("gards " + std::to_string(gards.size()));
    engine::debugLog("players " + std::to_string(players.size()));
    world_.scenes().load(kLevelScene);
}

void InGameManager::LoadMainMenue() {
    if (level::MapMakerWFC* loader = mapMakerWFC.get()) {
        loader->unloadMap();
        // From here gameStarted answers false, even though the menu scene has only yet to be asked
        // for.
        mapMakerWFC = nullptr;
    }
    // Squad indexes are positions in this list, so it must be empty before the next squad
    // registers. With four old entries left in front, the new first member would sit at index 4
    // while switchToBlackPlayer still picks 0.
    players = {};
    gards = {};
    pickups = {};
    endGoals = {};
    platforms = {};
    securityCameras = {};
    m_currentHumain = nullptr;
    // currentPlayer gives an empty handle until addPalyer sets the index to 0 again.
    currentPlayerIndex = -1;
    levelDone = false;
    // trainingLevelIndex keeps its value, but this flag is lost, so OnNextLevelClicked works out
    // whether a next level follows before it calls this method.
    isTrainingLevel = false;
    world_.scenes().load(kMainMenuScene);
}

void InGameManager::loadPrototype() {
    constructionMode = true;
    m_currentHumain = nullptr;
    isLastMapClicked = false;
    UI_AboutToInteract = false;
    isTrainingLevel = false;
    world_.scenes().load(kPrototypeScene);
}

// retryGame clears the alert, the win and the goal list before it calls this. Objects that restart
// here therefore read alertActive as false, and a member they add to the goal is not wiped
// afterwards.
void InGameManager::gameRetry() {
    levelDone = false;
    forEachLive(endGoals, [](EndGoal& g) { g.gameRetry(); });
    forEachLive(pickups, [](characters::WeaponPickup& w) { w.gameRetry(); });
    forEachLive(securityCameras, [](mechanisms::SecurityCamera& c) { c.gameRetry(); });
    forEachLive(players, [](characters::Player& p) { p.gameRetry(); });
    forEachLive(gards, [](guards::EvilGard& g) { g.gameRetry(); });
}

bool InGameManager::gameStarted() const {
    const level::MapMakerWFC* loader = mapMakerWFC.get();
    // The null test must come before mapLoaded is read. In showOutcome a win sets levelDone but a
    // fallen squad does not, so this can stay true behind the failure panel.
    return !levelDone && loader != nullptr && loader->mapLoaded;
}

bool InGameManager::alertActive() const {
    const GameControler* rules = gameControler.get();
    return rules != nullptr && rules->alert;
}

void InGameManager::raiseAlert(const Cause& by) {
    if (GameControler* rules = gameControler.get()) {
        rules->setAlert(by);
    }
}

// [SECTION] Registration --------------------------------------------------------------------

void InGameManager::addPalyer(characters::Player& p) {
    // Registration order decides which switch button reaches a member. One registered twice would
    // count twice in playersAliveCount and push later members up by one index.
    players.emplace_back(&p);
    currentPlayerIndex = 0;
    engine::debugLog(p.gameObject().name());
}

void InGameManager::addGard(guards::EvilGard& p) {
    gards.emplace_back(&p);
}

void InGameManager::addEndGoal(EndGoal& endGoal) {
    endGoals.emplace_back(&endGoal);
}

void InGameManager::addPickup(characters::WeaponPickup& weaponPickup) {
    pickups.emplace_back(&weaponPickup);
}

void InGameManager::addSecurityCamera(mechanisms::SecurityCamera& securityCamera) {
    securityCameras.emplace_back(&securityCamera);
}

void InGameManager::addPlatform(mechanisms::PlatformMoveCtr& platformMoveCtr) {
    platforms.emplace_back(&platformMoveCtr);
}

void InGameManager::addGuardPath(level::MapPathId& mapPathId, const std::string& pathId) {
    mapGuardPaths[pathId] = &mapPathId;
}

void InGameManager::addGuardPathsFromMap(std::vector<engine::Vec3> list,
                                         const std::string& pathId) {
    // The list is taken by value and moved in, so a caller that passes a temporary pays for no
    // copy of the waypoints.
    guardPathsFromMap[pathId] = std::move(list);
}

void InGameManager::addGameControler(GameControler& value) {
    gameControler = &value;
}

void InGameManager::addBubbleContainer(engine::Transform& t) {
    // The handle tracks the owning object rather than the transform, which lets getBubbleContainer
    // notice that the object is gone.
    bubleContainer = &t.gameObject();
}

engine::Transform* InGameManager::getBubbleContainer() const {
    engine::GameObject* container = bubleContainer.get();
    return container != nullptr ? &container->transform() : nullptr;
}

// [SECTION] Lookups -------------------------------------------------------------------------

engine::Handle<characters::Player> InGameManager::currentPlayer() const {
    // With three members, index 2 passes and 3 gives an empty handle. A handle that passes may
    // still test false if its object was destroyed, so callers check it as well.
    if (currentPlayerIndex < 0 || static_cast<std::size_t>(currentPlayerIndex) >= players.size()) {
        return {};
    }
    return players[static_cast<std::size_t>(currentPlayerIndex)];
}

int InGameManager::playersAliveCount() const {
    int alive = 0;
    // Destroyed members are skipped and so count as not alive: four entries with one destroyed and
    // one dead give 2.
    forEachLive(players, [&alive](const characters::Player& p) {
        if (!p.isDead) {
            ++alive;
        }
    });
    return alive;
}

bool InGameManager::AllPlayersDied() const {
    // showOutcome takes true as a lost level, and an empty squad also gives true, so the squad has
    // to be registered before the outcome is judged.
    return playersAliveCount() == 0;
}

std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> InGameManager::findPlatformsByCode(
    int code) const {
    std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> found;
    forEachLive(platforms, [&found, code](mechanisms::PlatformMoveCtr& p) {
        if (p.PlatformCode == code) {
            found.emplace_back(&p);
        }
    });
    return found;
}

std::vector<engine::Handle<mechanisms::PlatformMoveCtr>> InGameManager::findOnePlatformsByCode(
    int code) const {
    for (const auto& entry : platforms) {
        // The handle is tested first, so a destroyed platform is never read. Codes need not be
        // unique; the earliest registered match wins.
        if (entry && entry->PlatformCode == code) {
            return {entry};
        }
    }
    return {};
}

std::vector<engine::Vec3> InGameManager::getMapPaths(const std::string& pathId) const {
    // Uses find because the subscript operator would insert an empty entry for an unknown id and
    // cannot be called in a const method.
    const auto it = mapGuardPaths.find(pathId);
    if (it == mapGuardPaths.end() || !it->second) {
        return {};
    }
    return it->second->getPathing();
}

std::vector<engine::Vec3> InGameManager::getGuardPathsFromMap(const std::string& pathId) const {
    const auto it = guardPathsFromMap.find(pathId);
    return it != guardPathsFromMap.end() ? it->second : std::vector<engine::Vec3>{};
}

// [SECTION] Squad orders --------------------------------------------------------------------

void InGameManager::switchToBlackPlayer() {
    switchToMember(players.size(), 0, currentPlayerIndex);
}

void InGameManager::switchToWhitePlayer() {
    switchToMember(players.size(), 1, currentPlayerIndex);
}

void InGameManager::switchToBluePlayer() {
    switchToMember(players.size(), 2, currentPlayerIndex);
}

void InGameManager::switchToYellowPlayer() {
    switchToMember(players.size(), 3, currentPlayerIndex);
}

void InGameManager::playerSelected(orders::Humain& selected) {
    if (camera::InGameMainCamera* cam = m_Camera.get()) {
        cam->followHumain(selected.transform());
    } else {
        // A missing camera does not stop the selection; the member still becomes the one that
        // receives orders.
        engine::debugLog("playerSelected: no main camera to follow the member");
    }
    m_currentHumain = &selected;
}

void InGameManager::playerSelected(int index) {
    // The index refers to the loader's list, not to the players registry that currentPlayerIndex
    // points into.
    if (orders::Humain* member = loaderMember(m_MapLoader, index, "playerSelected")) {
        playerSelected(*member);
    }
}

int InGameManager::squadIndexOf(const orders::Humain& member) const {
    const level::MapLoader* loader = m_MapLoader.get();
    if (loader == nullptr) {
        return -1;
    }
    const auto& members = loader->players;
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Compares identity by address. A destroyed entry gives null, which never equals the
        // address of a member, so it needs no test of its own.
        if (members[i].get() == &member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void InGameManager::playerExceuteUIActionToggled(int index, bool flag) {
    if (orders::Humain* member = loaderMember(m_MapLoader, index, "playerExceuteUIActionToggled")) {
        // Goes to the member at the index whether or not he is m_currentHumain, so toggling does
        // not change the selection.
        member->executeAction = flag;
    }
}

void InGameManager::standAction() {
    relayToHumain(m_currentHumain, &orders::Humain::addStandTask);
}

void InGameManager::StopAction() {
    relayToHumain(m_currentHumain, &orders::Humain::addStopTask);
}

void InGameManager::LookAction() {
    relayToHumain(m_currentHumain, &orders::Humain::addLookTask);
}

void InGameManager::CrouchAction() {
    relayToHumain(m_currentHumain, &orders::Humain::addCrouchTask);
}

void InGameManager::walkAction() {
    relayToHumain(m_currentHumain, &orders::Humain::AddWalkAction);
}

void InGameManager::callGuard() {
    // Unlike the order relays above, this acts on the direct-control character, not on
    // m_currentHumain.
    if (characters::Player* p = currentPlayer().get()) {
        p->callGuard();
    }
}

// [SECTION] Relays --------------------------------------------------------------------------

void InGameManager::removeSmokeGrenadFromAllPlayers(const engine::Handle<engine::GameObject>& gd) {
    forEachLive(players, [&gd](characters::Player& p) { p.removeSmokeGrenad(gd); });
}

void InGameManager::addPalyerToGoal(characters::Player& p) {
    if (GameControler* rules = gameControler.get()) {
        rules->addPalyerToGoal(p);
    } else {
        engine::debugLog("addPalyerToGoal: no game controler");
    }
}

void InGameManager::removePalyerToGoal(characters::Player& p) {
    if (GameControler* rules = gameControler.get()) {
        // One call takes out one entry. A member in two overlapping goal areas is listed twice, so
        // leaving one area keeps him listed once and still counted.
        rules->removePalyerToGoal(p);
    } else {
        engine::debugLog("removePalyerToGoal: no game controler");
    }
}

void InGameManager::mouseMapClicked(engine::Vec3 postion) {
    level::MapMakerWFC* loader = mapMakerWFC.get();
    if (loader == nullptr) {
        engine::debugLog("mouseMapClicked: no level loader");
        return;
    }
    const level::CellIndex cell = level::MapMakerWFC::constructionCell(postion);
    // The check comes before mapClicked so that a refused click changes nothing. It protects
    // members only while constructionCell names the same cell that mapClicked builds in.
    if (const std::optional<std::string> who = memberStandingIn(*this, cell)) {
        engine::debugLog("Block not built in cell " + std::to_string(cell.x) + "," +
                         std::to_string(cell.y) + "," + std::to_string(cell.z) + ": " + *who +
                         " stands there");
        return;
    }
    loader->mapClicked(postion, false);
}

engine::Vec3 InGameManager::scrollScreen() const {
    // The first flag set returns at once, so directions never combine: left and top together give
    // (-1, 0, 0), not a diagonal.
    if (Ui_LeftScreenScroll) {
        return {-1.0f, 0.0f, 0.0f};
    }
    if (Ui_RightScreenScroll) {
        return {1.0f, 0.0f, 0.0f};
    }
    if (Ui_TopScreenScroll) {
        return {0.0f, 0.0f, 1.0f};
    }
    if (Ui_BottomScreenScroll) {
        return {0.0f, 0.0f, -1.0f};
    }
    return {0.0f, 0.0f, 0.0f};
}

}  // namespace game
