// [SECTION] Syntax gate    — size, nesting and JSON syntax, before anything is built
// [SECTION] Error places   — "guards[1][4]" texts, built only when something fails
// [SECTION] Number ranges  — what each number of an entry stands for and may be
// [SECTION] Reading values — numbers, strings, lists, records
// [SECTION] Mechanisms     — reading the records of platforms, switches, gates and marks
// [SECTION] Level          — every key of the root object
// [SECTION] Writing        — the short decimal forms writeMapStruct uses
// [SECTION] Checks         — entry lengths, mechanisms in the grid and out of the walls
// [SECTION] Entry points   — parseMapStruct, writeMapStruct and the checks

#include "level/MapStruct.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/CheckedNumber.h"
#include "guards/LaserSoldiersColor.h"
#include "level/GridBounds.h"
#include "mechanisms/PlatformRoute.h"
#include "mechanisms/PlatformStat.h"

namespace level {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// [SECTION] Syntax gate ---------------------------------------------------------------------

// A first pass that builds nothing: it refuses nesting deeper than the format can use before
// the document is built (hostile files then cost neither memory nor the JSON library's
// recursive copies and comparisons), and it turns a syntax error into text without the
// library throwing.
class SyntaxGate final : public Json::json_sax_t {
public:
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool key(string_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }

    bool parse_error(std::size_t, const std::string&, const Json::exception& ex) override {
        // Drop the library's "[json.exception.parse_error.101] " tag: the loader logs this
        // line for level authors.
        std::string_view what = ex.what();
        if (const auto tagEnd = what.find("] ");
            !what.empty() && what.front() == '[' && tagEnd != std::string_view::npos) {
            what.remove_prefix(tagEnd + 2);
        }
        error = "not valid JSON: " + std::string(what);
        return false;
    }

private:
    bool enter() {
        if (++depth_ > maxLevelNesting) {
            error = "nested deeper than " + std::to_string(maxLevelNesting) + " levels";
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }

    int depth_ = 0;
};

// [SECTION] Error places --------------------------------------------------------------------

// The place of a value in the document, kept on the stack while descending.
struct Where {
    const Where* parent = nullptr;
    std::string_view key;  // a member name, or empty for an array element
    std::size_t index = 0;

    std::string text() const {
        std::string prefix = parent != nullptr ? parent->text() : std::string();
        if (key.empty()) {
            return prefix + "[" + std::to_string(index) + "]";
        }
        return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
    }
};

Where member(const Where* parent, std::string_view key) {
    return Where{parent, key, 0};
}
Where element(const Where& parent, std::size_t index) {
    return Where{&parent, {}, index};
}

bool fail(std::string& error, const Where& where, std::string_view what) {
    error = where.text() + ": " + std::string(what);
    return false;
}

bool failShape(std::string& error, const Where& where, std::string_view expected, const Json& got) {
    return fail(error, where, "expected " + std::string(expected) + ", got " + got.type_name());
}

std::string numbersText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " number" : " numbers");
}

// [SECTION] Number ranges -------------------------------------------------------------------

// What a number at one place of an entry stands for, and the values it may take. The reader
// holds the double that the JSON reader gives (truncated, where the number is read that way)
// to it before converting, so nothing out of range reaches a cast, the grid or the physics.
struct NumberRange {
    std::string_view name;  // "x", "yaw", "colour"
    std::string_view what;  // ends "x 600 is outside ..."
    double lowest;
    double highest;
    bool truncated = false;    // a float list number that is read by truncation toward zero
    bool aboveLowest = false;  // `lowest` itself is refused: the number must exceed it
};

constexpr double lastCell(std::int32_t cells) {
    return cells - 1;
}

// Blocks and ramps fill grid cells.
constexpr NumberRange cellX{"x", "the grid's cells", 0, lastCell(GridBounds::maxX)};
constexpr NumberRange cellY{"y", "the grid's cells", 0, lastCell(GridBounds::maxY)};
constexpr NumberRange cellZ{"z", "the grid's cells", 0, lastCell(GridBounds::maxZ)};
// Everything else stands in or near the grid.
constexpr NumberRange placeX{"x", "the grid", GridBounds::lowestPosition,
                             GridBounds::highestPosition(GridBounds::maxX)};
constexpr NumberRange placeY{"y", "the grid", GridBounds::lowestPosition,
                             GridBounds::highestPosition(GridBounds::maxY)};
constexpr NumberRange placeZ{"z", "the grid", GridBounds::lowestPosition,
                             GridBounds::highestPosition(GridBounds::maxZ)};
constexpr NumberRange yaw{"yaw", "a turn either way", -360, 360};
constexpr NumberRange colour{"colour", "the guard colours",
                             static_cast<double>(guards::kFirstColor),
                             static_cast<double>(guards::kLastColor), true};
// The numbers of the mechanism records.
constexpr NumberRange gateColour{"color", "the gate colours",
                                 static_cast<double>(guards::kFirstColor),
                                 static_cast<double>(guards::kLastColor)};
constexpr NumberRange platformStat{"stat", "the platform states",
                                   static_cast<double>(mechanisms::PlatformStat::Off),
                                   static_cast<double>(mechanisms::PlatformStat::ToStart)};
// A platform that does not move, or moves backwards, never arrives anywhere.
constexpr NumberRange platformSpeed{"speed", "a platform's speeds", 0, maxPlatformSpeed, false,
                                    true};
constexpr NumberRange pauseTime{"stopTime", "the pauses a platform takes", 0,
                                std::numeric_limits<std::int32_t>::max()};

// The ranges of the leading numbers of each kind of entry; numbers past them, which the game
// ignores, need only fit the list's type.
constexpr NumberRange blockRanges[] = {cellX, cellY, cellZ};
constexpr NumberRange rampRanges[] = {cellX, cellY, cellZ, yaw};
constexpr NumberRange placeRanges[] = {placeX, placeY, placeZ};
constexpr NumberRange guardRanges[] = {placeX, placeY, placeZ, yaw, colour};
constexpr NumberRange cameraRanges[] = {placeX, placeY, placeZ, yaw};

std::string shortText(double number) {
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, number);
    return printed.ec == std::errc() ? std::string(digits, printed.ptr) : std::to_string(number);
}

bool failRange(const Json& value, const NumberRange& range, const Where& where,
               std::string& error) {
    return fail(error, where,
                std::string(range.name) + " " + value.dump() + " is outside " +
                    std::string(range.what) + " (" + (range.aboveLowest ? "above " : "") +
                    shortText(range.lowest) + " to " + shortText(range.highest) + ")");
}

// `checked` is the number as its range sees it: truncated for integer lists.
bool checkRange(const Json& value, double checked, const NumberRange* range, const Where& where,
                std::string& error) {
    if (range == nullptr ||
        (engine::checkedNumber<double>(checked, range->lowest, range->highest).has_value() &&
         !(range->aboveLowest && checked <= range->lowest))) {
        return true;
    }
    return failRange(value, *range, where, error);
}

// [SECTION] Reading values ------------------------------------------------------------------

// Every accessor here is the library's non-throwing one (get_ptr, find, iteration).
std::optional<double> numberOf(const Json& value) {
    if (const auto* i = value.get_ptr<const Json::number_integer_t*>()) {
        return static_cast<double>(*i);
    }
    if (const auto* u = value.get_ptr<const Json::number_unsigned_t*>()) {
        return static_cast<double>(*u);
    }
    if (const auto* d = value.get_ptr<const Json::number_float_t*>()) {
        return *d;
    }
    return std::nullopt;
}

// The float a double rounds to, or nullopt when it rounds to infinity. Doubles a little
// above the largest float still round down to it, and the shortest text of that float
// ("3.4028235e+38") is one of them.
std::optional<float> nearestFloat(double number) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Half a float step above the largest float: from here on rounding gives infinity.
    constexpr double roundsToInfinity = largest + 0x1p103;
    if (!(std::fabs(number) < roundsToInfinity)) {
        return std::nullopt;
    }
    if (std::fabs(number) > largest) {
        return number < 0.0 ? -std::numeric_limits<float>::max()
                            : std::numeric_limits<float>::max();
    }
    return static_cast<float>(number);
}

// The JSON reader refuses numbers beyond a double (1e400), so every number here is finite.
bool readNumber(const Json& value, const Where& where, const NumberRange* range, std::int32_t& out,
                std::string& error) {
    const std::optional<double> number = numberOf(value);
    if (!number) {
        return failShape(error, where, "a number", value);
    }
    // Fractions are cut toward zero: the authoring export writes cells from world positions
    // that way, and hand-written files may carry the unrounded position.
    const double whole = std::trunc(*number);
    if (!checkRange(value, whole, range, where, error)) {
        return false;
    }
    const std::optional<std::int32_t> fitted = engine::checkedNumber<std::int32_t>(
        whole, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!fitted) {
        return fail(error, where, value.dump() + " does not fit a 32-bit integer");
    }
    out = *fitted;
    return true;
}

bool readNumber(const Json& value, const Where& where, const NumberRange* range, float& out,
                std::string& error) {
    const std::optional<double> number = numberOf(value);
    if (!number) {
        return failShape(error, where, "a number", value);
    }
    const bool truncated = range != nullptr && range->truncated;
    if (!checkRange(value, truncated ? std::trunc(*number) : *number, range, where, error)) {
        return false;
    }
    const std::optional<float> nearest = nearestFloat(*number);
    if (!nearest) {
        return fail(error, where, value.dump() + " does not fit a float");
    }
    // A number just above the lowest can still round to it as a float (1e-50 is 0).
    if (range != nullptr && range->aboveLowest && !(*nearest > range->lowest)) {
        return failRange(value, *range, where, error);
    }
    out = *nearest;
    return true;
}

bool readBool(const Json& value, const Where& where, bool& out, std::string& error) {
    const auto* flag = value.get_ptr<const Json::boolean_t*>();
    if (flag == nullptr) {
        return failShape(error, where, "true or false", value);
    }
    out = *flag;
    return true;
}

bool readString(const Json& value, const Where& where, std::string& out, std::string& error) {
    const auto* text = value.get_ptr<const Json::string_t*>();
    if (text == nullptr) {
        return failShape(error, where, "a string", value);
    }
    out = *text;
    return true;
}

// `readElement(const Json&, const Where&, T&, std::string&)` reads one element.
template <class T, class ReadElement>
bool readList(const Json& value, const Where& where, std::vector<T>& out, std::string& error,
              ReadElement readElement) {
    if (!value.is_array()) {
        return failShape(error, where, "an array", value);
    }
    std::vector<T> list(value.size());
    std::size_t index = 0;
    for (const Json& item : value) {
        if (!readElement(item, element(where, index), list[index], error)) {
            return false;
        }
        ++index;
    }
    out = std::move(list);
    return true;
}

// One entry of a list of number lists; `ranges` holds its leading numbers.
template <class T>
bool readNumberEntry(const Json& value, const Where& where, std::span<const NumberRange> ranges,
                     std::vector<T>& out, std::string& error) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_array()) {
        return failShape(error, where, "an array", value);
    }
    std::vector<T> numbers(value.size());
    std::size_t index = 0;
    for (const Json& item : value) {
        const NumberRange* range = index < ranges.size() ? &ranges[index] : nullptr;
        if (!readNumber(item, element(where, index), range, numbers[index], error)) {
            return false;
        }
        ++index;
    }
    out = std::move(numbers);
    return true;
}

// A reader of a whole list of entries whose leading numbers have `ranges`.
template <class T>
auto numberEntriesIn(std::span<const NumberRange> ranges) {
    return [ranges](const Json& value, const Where& where, std::vector<std::vector<T>>& out,
                    std::string& error) {
        return readList(
            value, where, out, error,
            [ranges](const Json& v, const Where& w, std::vector<T>& e, std::string& err) {
                return readNumberEntry(v, w, ranges, e, err);
            });
    };
}

// A reader of one number with `range` (none: the type's own range).
template <class T>
auto numberIn(const NumberRange* range) {
    return [range](const Json& v, const Where& w, T& n, std::string& e) {
        return readNumber(v, w, range, n, e);
    };
}

// A member that is missing or null keeps the field as it is, which for a fresh record is its
// default: files may leave out anything.
template <class T, class Read>
bool readMember(const Json& object, const Where* parent, std::string_view key, T& field,
                std::string& error, Read read) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return true;
    }
    return read(*found, member(parent, key), field, error);
}

// A member that a record cannot do without: missing is an error, null is a wrong shape.
template <class T, class Read>
bool readRequired(const Json& object, const Where* parent, std::string_view key, T& field,
                  std::string& error, Read read) {
    const auto found = object.find(key);
    if (found == object.end()) {
        return fail(error, member(parent, key), "missing");
    }
    return read(*found, member(parent, key), field, error);
}

bool readObjective(const Json& value, const Where& where, Objective& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "an objective object", value);
    }
    const auto readInt = numberIn<std::int32_t>(nullptr);
    return readMember(value, &where, "type", out.type, error, readInt) &&
           readMember(value, &where, "count", out.count, error, readInt);
}

bool readPoint(const Json& value, const Where& where, Vector3Map& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "an {x, y, z} object", value);
    }
    return readMember(value, &where, "x", out.x, error, numberIn<float>(&placeX)) &&
           readMember(value, &where, "y", out.y, error, numberIn<float>(&placeY)) &&
           readMember(value, &where, "z", out.z, error, numberIn<float>(&placeZ));
}

bool readPath(const Json& value, const Where& where, MapPath& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "a path object", value);
    }
    const auto readPoints = [](const Json& v, const Where& w, std::vector<Vector3Map>& points,
                               std::string& e) { return readList(v, w, points, e, readPoint); };
    return readMember(value, &where, "pathId", out.pathId, error, readString) &&
           readMember(value, &where, "paths", out.paths, error, readPoints);
}

// [SECTION] Mechanisms ----------------------------------------------------------------------

// Exactly [x, y, z], each a cell of the grid.
bool readCell(const Json& value, const Where& where, MapCell& out, std::string& error) {
    if (!value.is_array()) {
        return failShape(error, where, "an [x, y, z] cell", value);
    }
    if (value.size() != 3) {
        return fail(error, where, "expected [x, y, z], got " + numbersText(value.size()));
    }
    std::array<std::int32_t, 3> xyz{};
    std::size_t index = 0;
    for (const Json& item : value) {
        if (!readNumber(item, element(where, index), &blockRanges[index], xyz[index], error)) {
            return false;
        }
        ++index;
    }
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

bool readCells(const Json& value, const Where& where, std::vector<MapCell>& out,
               std::string& error) {
    return readList(value, where, out, error, readCell);
}

bool readPlatform(const Json& value, const Where& where, MapPlatform& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "a platform object", value);
    }
    return readMember(value, &where, "code", out.code, error, numberIn<std::int32_t>(nullptr)) &&
           readRequired(value, &where, "points", out.points, error, readCells) &&
           readMember(value, &where, "speed", out.speed, error, numberIn<float>(&platformSpeed)) &&
           readMember(value, &where, "stopTime", out.stopTime, error,
                      numberIn<std::int32_t>(&pauseTime)) &&
           readMember(value, &where, "stat", out.stat, error,
                      numberIn<std::int32_t>(&platformStat));
}

bool readSwitch(const Json& value, const Where& where, MapSwitch& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "a switch object", value);
    }
    return readMember(value, &where, "code", out.code, error, numberIn<std::int32_t>(nullptr)) &&
           readRequired(value, &where, "position", out.position, error, readCell);
}

bool readLaserGate(const Json& value, const Where& where, MapLaserGate& out, std::string& error) {
    if (!value.is_object()) {
        return failShape(error, where, "a laser gate object", value);
    }
    const auto readPanel = [](const Json& v, const Where& w, std::optional<MapCell>& panel,
                              std::string& e) {
        MapCell cell;
        if (!readCell(v, w, cell, e)) {
            return false;
        }
        panel = cell;
        return true;
    };
    return readRequired(value, &where, "position", out.position, error, readCell) &&
           readMember(value, &where, "yaw", out.yaw, error, numberIn<float>(&yaw)) &&
           readMember(value, &where, "color", out.color, error,
                      numberIn<std::int32_t>(&gateColour)) &&
           readMember(value, &where, "startOn", out.startOn, error, readBool) &&
           readMember(value, &where, "panel", out.panel, error, readPanel);
}

bool readMechanisms(const Json& root, MapStruct& level, std::string& error) {
    const auto platforms = [](const Json& v, const Where& w, std::vector<MapPlatform>& out,
                              std::string& e) { return readList(v, w, out, e, readPlatform); };
    const auto switches = [](const Json& v, const Where& w, std::vector<MapSwitch>& out,
                             std::string& e) { return readList(v, w, out, e, readSwitch); };
    const auto gates = [](const Json& v, const Where& w, std::vector<MapLaserGate>& out,
                          std::string& e) { return readList(v, w, out, e, readLaserGate); };
    return readMember(root, nullptr, "platforms", level.platforms, error, platforms) &&
           readMember(root, nullptr, "switches", level.switches, error, switches) &&
           readMember(root, nullptr, "laserGates", level.laserGates, error, gates) &&
           readMember(root, nullptr, "laserCameraMarks", level.laserCameraMarks, error, readCells);
}

// [SECTION] Level ---------------------------------------------------------------------------

bool readLevel(const Json& root, MapStruct& level, std::string& error) {
    if (!root.is_object()) {
        error = std::string("level text must be a JSON object, got ") + root.type_name();
        return false;
    }
    const auto objectives = [](const Json& v, const Where& w, std::vector<Objective>& out,
                               std::string& e) { return readList(v, w, out, e, readObjective); };
    const auto paths = [](const Json& v, const Where& w, std::vector<MapPath>& out,
                          std::string& e) { return readList(v, w, out, e, readPath); };
    const auto strings = [](const Json& v, const Where& w, std::vector<std::string>& out,
                            std::string& e) { return readList(v, w, out, e, readString); };
    const auto blocks = numberEntriesIn<std::int32_t>(blockRanges);
    const auto ramps = numberEntriesIn<std::int32_t>(rampRanges);
    // A pickup's kind is any integer: the loader skips the kinds it has no pickup for.
    const auto places = numberEntriesIn<std::int32_t>(placeRanges);
    const auto guards = numberEntriesIn<float>(guardRanges);
    const auto cameras = numberEntriesIn<float>(cameraRanges);
    return readMember(root, nullptr, "staticBLocks", level.staticBLocks, error, blocks) &&
           readMember(root, nullptr, "staticRamps", level.staticRamps, error, ramps) &&
           readMember(root, nullptr, "players", level.players, error, places) &&
           readMember(root, nullptr, "endGoal", level.endGoal, error, places) &&
           readMember(root, nullptr, "guards", level.guards, error, guards) &&
           readMember(root, nullptr, "cameras", level.cameras, error, cameras) &&
           readMember(root, nullptr, "weaponsPickup", level.weaponsPickup, error, places) &&
           readMember(root, nullptr, "gunPickups", level.gunPickups, error, places) &&
           readMember(root, nullptr, "objectives", level.objectives, error, objectives) &&
           readMember(root, nullptr, "mapGuardPaths", level.mapGuardPaths, error, paths) &&
           readMember(root, nullptr, "guardsPathIds", level.guardsPathIds, error, strings) &&
           readMember(root, nullptr, "tips", level.tips, error, readString) &&
           readMechanisms(root, level, error);
}

// [SECTION] Writing -------------------------------------------------------------------------

// The shortest decimal that reads back as `value`, as a double the JSON writer prints in
// that short form: level files stay readable ("2.9", not "2.9000000953674316"). Should the
// double of the short form ever round to a different float, the exact double is written.
double asWrittenNumber(float value) {
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    char digits[32];
    const auto printed = std::to_chars(digits, digits + sizeof digits, value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(digits, printed.ptr, shortest);
    if (printed.ec != std::errc() || parsed.ec != std::errc() || nearestFloat(shortest) != value) {
        return static_cast<double>(value);
    }
    return shortest;
}

OrderedJson numberEntries(const std::vector<std::vector<std::int32_t>>& entries) {
    OrderedJson out = OrderedJson::array();
    for (const auto& entry : entries) {
        OrderedJson numbers = OrderedJson::array();
        for (const std::int32_t n : entry) {
            numbers.push_back(n);
        }
        out.push_back(std::move(numbers));
    }
    return out;
}

OrderedJson numberEntries(const std::vector<std::vector<float>>& entries) {
    OrderedJson out = OrderedJson::array();
    for (const auto& entry : entries) {
        OrderedJson numbers = OrderedJson::array();
        for (const float n : entry) {
            numbers.push_back(asWrittenNumber(n));
        }
        out.push_back(std::move(numbers));
    }
    return out;
}

OrderedJson objectivesJson(const std::vector<Objective>& objectives) {
    OrderedJson out = OrderedJson::array();
    for (const Objective& objective : objectives) {
        OrderedJson record = OrderedJson::object();
        record["type"] = objective.type;
        record["count"] = objective.count;
        out.push_back(std::move(record));
    }
    return out;
}

OrderedJson pathsJson(const std::vector<MapPath>& paths) {
    OrderedJson out = OrderedJson::array();
    for (const MapPath& path : paths) {
        OrderedJson points = OrderedJson::array();
        for (const Vector3Map& p : path.paths) {
            OrderedJson point = OrderedJson::object();
            point["x"] = asWrittenNumber(p.x);
            point["y"] = asWrittenNumber(p.y);
            point["z"] = asWrittenNumber(p.z);
            points.push_back(std::move(point));
        }
        OrderedJson record = OrderedJson::object();
        record["pathId"] = path.pathId;
        record["paths"] = std::move(points);
        out.push_back(std::move(record));
    }
    return out;
}

OrderedJson cellJson(const MapCell& cell) {
    return OrderedJson::array({cell.x, cell.y, cell.z});
}

OrderedJson platformsJson(const std::vector<MapPlatform>& platforms) {
    OrderedJson out = OrderedJson::array();
    for (const MapPlatform& platform : platforms) {
        OrderedJson points = OrderedJson::array();
        for (const MapCell& point : platform.points) {
            points.push_back(cellJson(point));
        }
        OrderedJson record = OrderedJson::object();
        record["code"] = platform.code;
        record["points"] = std::move(points);
        record["speed"] = asWrittenNumber(platform.speed);
        record["stopTime"] = platform.stopTime;
        record["stat"] = platform.stat;
        out.push_back(std::move(record));
    }
    return out;
}

OrderedJson switchesJson(const std::vector<MapSwitch>& switches) {
    OrderedJson out = OrderedJson::array();
    for (const MapSwitch& floorSwitch : switches) {
        OrderedJson record = OrderedJson::object();
        record["code"] = floorSwitch.code;
        record["position"] = cellJson(floorSwitch.position);
        out.push_back(std::move(record));
    }
    return out;
}

OrderedJson laserGatesJson(const std::vector<MapLaserGate>& gates) {
    OrderedJson out = OrderedJson::array();
    for (const MapLaserGate& gate : gates) {
        OrderedJson record = OrderedJson::object();
        record["position"] = cellJson(gate.position);
        record["yaw"] = asWrittenNumber(gate.yaw);
        record["color"] = gate.color;
        record["startOn"] = gate.startOn;
        if (gate.panel) {
            record["panel"] = cellJson(*gate.panel);
        }
        out.push_back(std::move(record));
    }
    return out;
}

OrderedJson cellsJson(const std::vector<MapCell>& cells) {
    OrderedJson out = OrderedJson::array();
    for (const MapCell& cell : cells) {
        out.push_back(cellJson(cell));
    }
    return out;
}

// [SECTION] Checks --------------------------------------------------------------------------

template <class T>
bool checkLengths(std::string_view key, const std::vector<std::vector<T>>& entries,
                  std::size_t needed, std::string& error) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].size() < needed) {
            error = std::string(key) + "[" + std::to_string(i) + "] has " +
                    numbersText(entries[i].size()) + ", needs " + std::to_string(needed);
            return false;
        }
    }
    return true;
}

using BlockCells = std::set<std::array<std::int32_t, 3>>;

// The half-unit steps the checker takes along every platform's ways in all: a million
// units of travel, far beyond any level, and a bound on what a hostile file can ask for.
constexpr std::int64_t kWaySteps = 2'000'000;

std::string cellText(const MapCell& c) {
    return "cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
           std::to_string(c.z) + ")";
}

// A mechanism stands in the grid, in a cell of its own: one inside a wall can be neither
// reached nor seen.
bool checkCell(const std::string& place, const MapCell& cell, const BlockCells& blocks,
               std::string& error) {
    if (!isInsideGrid(cell.x, cell.y, cell.z)) {
        error = place + ": " + cellText(cell) + " is outside the grid";
        return false;
    }
    if (blocks.contains({cell.x, cell.y, cell.z})) {
        error = place + ": " + cellText(cell) + " is inside a static block";
        return false;
    }
    return true;
}

std::string indexed(std::string_view key, std::size_t i) {
    return std::string(key) + "[" + std::to_string(i) + "]";
}

// The platform's block overlaps the cells within a unit of its centre on every axis: one
// cell on an axis where it stands on the grid, the two either side where it is halfway.
// The first static block among them, if any.
std::optional<MapCell> blockOverlapped(const std::array<float, 3>& at, const BlockCells& blocks) {
    std::array<std::array<std::int32_t, 2>, 3> span{};
    for (std::size_t a = 0; a < 3; ++a) {
        span[a] = {static_cast<std::int32_t>(std::floor(at[a])),
                   static_cast<std::int32_t>(std::ceil(at[a]))};
    }
    for (const std::int32_t x : span[0]) {
        for (const std::int32_t y : span[1]) {
            for (const std::int32_t z : span[2]) {
                if (blocks.contains({x, y, z})) {
                    return MapCell{x, y, z};
                }
            }
        }
    }
    return std::nullopt;
}

// Follows the platform from one point to the next as it travels, by the axis rule, in
// half-unit steps: from whole cells every stop is on the grid or halfway, which is all a
// block can overlap. `budget` is what is left of the steps the checker takes in all.
std::optional<MapCell> blockOnTheWay(const MapCell& from, const MapCell& to,
                                     const BlockCells& blocks, std::int64_t& budget) {
    std::array<float, 3> at{static_cast<float>(from.x), static_cast<float>(from.y),
                            static_cast<float>(from.z)};
    const std::array<float, 3> target{static_cast<float>(to.x), static_cast<float>(to.y),
                                      static_cast<float>(to.z)};
    for (;;) {
        const std::array<float, 3> left{at[0] - target[0], at[1] - target[1], at[2] - target[2]};
        const int axis = mechanisms::platformStepAxis(left);
        if (axis < 0 || --budget < 0) {
            return std::nullopt;
        }
        const auto a = static_cast<std::size_t>(axis);
        at[a] += std::min(0.5f, std::abs(left[a])) * (left[a] > 0.0f ? -1.0f : 1.0f);
        if (const auto block = blockOverlapped(at, blocks)) {
            return block;
        }
    }
}

// A platform carries its riders along its way: one that runs through a wall would carry
// them into it. Each way between neighbouring points is followed in both directions, as
// the axis rule takes a diagonal differently from either end.
bool checkPlatformWays(const std::string& place, const std::vector<MapCell>& points,
                       const BlockCells& blocks, std::int64_t& budget, std::string& error) {
    for (std::size_t k = 1; k < points.size(); ++k) {
        for (const auto& [from, to] :
             {std::pair{points[k - 1], points[k]}, std::pair{points[k], points[k - 1]}}) {
            if (const auto block = blockOnTheWay(from, to, blocks, budget)) {
                error = indexed(place + ".points", k) + ": the way from " + cellText(from) +
                        " to " + cellText(to) + " runs through the static block at " +
                        cellText(*block);
                return false;
            }
        }
        if (budget < 0) {
            error = place + ".points: the platforms' ways are longer in all than the " +
                    std::to_string(kWaySteps / 2) + " units the checker follows";
            return false;
        }
    }
    return true;
}

bool checkPlatforms(const MapStruct& level, const BlockCells& blocks, std::string& error) {
    std::int64_t budget = kWaySteps;
    for (std::size_t i = 0; i < level.platforms.size(); ++i) {
        const std::string place = indexed("platforms", i);
        const std::vector<MapCell>& points = level.platforms[i].points;
        if (points.empty()) {
            error = place + ".points: a platform needs at least one point";
            return false;
        }
        for (std::size_t k = 0; k < points.size(); ++k) {
            if (!checkCell(indexed(place + ".points", k), points[k], blocks, error)) {
                return false;
            }
        }
        if (!checkPlatformWays(place, points, blocks, budget, error)) {
            return false;
        }
    }
    return true;
}

bool checkLaserGates(const MapStruct& level, const BlockCells& blocks, std::string& error) {
    for (std::size_t i = 0; i < level.laserGates.size(); ++i) {
        const std::string place = indexed("laserGates", i);
        const MapLaserGate& gate = level.laserGates[i];
        if (!guards::isColorCode(gate.color)) {
            error = place + ".color: " + std::to_string(gate.color) + " is not a gate colour (" +
                    std::to_string(static_cast<int>(guards::kFirstColor)) + " to " +
                    std::to_string(static_cast<int>(guards::kLastColor)) + ")";
            return false;
        }
        if (!checkCell(place + ".position", gate.position, blocks, error) ||
            (gate.panel && !checkCell(place + ".panel", *gate.panel, blocks, error))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// [SECTION] Entry points --------------------------------------------------------------------

bool parseMapStruct(std::string_view text, MapStruct& out, std::string& error) {
    if (text.empty()) {
        error = "level text is empty";
        return false;
    }
    if (text.size() > maxLevelTextBytes) {
        error = "level text is " + std::to_string(text.size()) + " bytes, more than the " +
                std::to_string(maxLevelTextBytes) + " a level may have";
        return false;
    }
    SyntaxGate gate;
    if (!Json::sax_parse(text.begin(), text.end(), &gate)) {
        error = gate.error.empty() ? "not valid JSON" : gate.error;
        return false;
    }
    const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    MapStruct level;
    if (!readLevel(root, level, error)) {
        return false;
    }
    out = std::move(level);
    return true;
}

std::string writeMapStruct(const MapStruct& level) {
    OrderedJson root = OrderedJson::object();
    root["staticBLocks"] = numberEntries(level.staticBLocks);
    root["staticRamps"] = numberEntries(level.staticRamps);
    root["players"] = numberEntries(level.players);
    root["endGoal"] = numberEntries(level.endGoal);
    root["guards"] = numberEntries(level.guards);
    root["cameras"] = numberEntries(level.cameras);
    root["weaponsPickup"] = numberEntries(level.weaponsPickup);
    // A key added after the first levels: a level without guns keeps its old text.
    if (!level.gunPickups.empty()) {
        root["gunPickups"] = numberEntries(level.gunPickups);
    }
    root["objectives"] = objectivesJson(level.objectives);
    root["mapGuardPaths"] = pathsJson(level.mapGuardPaths);
    root["guardsPathIds"] = level.guardsPathIds;
    root["tips"] = level.tips;
    // Only levels with mechanisms carry their keys: every other level keeps its old text.
    if (!level.platforms.empty()) {
        root["platforms"] = platformsJson(level.platforms);
    }
    if (!level.switches.empty()) {
        root["switches"] = switchesJson(level.switches);
    }
    if (!level.laserGates.empty()) {
        root["laserGates"] = laserGatesJson(level.laserGates);
    }
    if (!level.laserCameraMarks.empty()) {
        root["laserCameraMarks"] = cellsJson(level.laserCameraMarks);
    }
    // Replacing bad UTF-8 keeps the writer from throwing on strings set by code rather than
    // read from a file (everything read from a file is valid UTF-8 already).
    return root.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

bool checkEntryLengths(const MapStruct& level, std::string& error) {
    return checkLengths("staticBLocks", level.staticBLocks, 3, error) &&
           checkLengths("staticRamps", level.staticRamps, 4, error) &&
           checkLengths("players", level.players, 3, error) &&
           checkLengths("endGoal", level.endGoal, 3, error) &&
           checkLengths("guards", level.guards, 5, error) &&
           checkLengths("cameras", level.cameras, 4, error) &&
           checkLengths("weaponsPickup", level.weaponsPickup, 4, error) &&
           checkLengths("gunPickups", level.gunPickups, 4, error);
}

bool checkMechanisms(const MapStruct& level, std::string& error) {
    BlockCells blocks;
    for (const auto& b : level.staticBLocks) {
        if (b.size() >= 3) {
            blocks.insert({b[0], b[1], b[2]});
        }
    }
    if (!checkPlatforms(level, blocks, error) || !checkLaserGates(level, blocks, error)) {
        return false;
    }
    for (std::size_t i = 0; i < level.switches.size(); ++i) {
        if (!checkCell(indexed("switches", i) + ".position", level.switches[i].position, blocks,
                       error)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < level.laserCameraMarks.size(); ++i) {
        if (!checkCell(indexed("laserCameraMarks", i), level.laserCameraMarks[i], blocks, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace level
