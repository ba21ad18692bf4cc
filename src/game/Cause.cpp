/*
 * Turns a recorded cause into the words for a message line, taking a guard's colour word from the
 * colour table.
 */
#include "game/Cause.h"

#include <cctype>

#include "guards/LaserSoldiersColor.h"

namespace game {

std::string Cause::name() const {
    switch (kind) {
        case Kind::Guard: {
            std::string word(guards::colorInfo(guardColor).name);
            if (word.empty()) {
                return "a guard";
            }
            // Without the unsigned char cast, a negative char would be undefined behaviour in
            // std::tolower.
            for (char& c : word) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return "the " + word + " guard";
        }
        case Kind::Camera:
            return "the camera";
        case Kind::CameraMark:
            return "a camera mark";
        case Kind::None:
            break;
    }
    return "";
}

}  // namespace game
