/*
 * Runs each file's text through the level checker, carrying on past failures so one run reports
 * them all.
 */
#include "app/LevelCheck.h"

#include <cstdio>

#include "engine/Files.h"
#include "level/LevelFileCheck.h"

namespace app {

int checkLevelFiles(const std::vector<std::string>& files) {
    int failed = 0;
    for (const std::string& file : files) {
        std::string error;
        level::MapStruct level;
        std::string why;
        const auto text = engine::Files::readText(file, &why);
        // An unread file skips the check, so `error` stays empty until the read's reason fills it
        // below.
        const bool ok = text && level::checkLevelText(*text, level, error);
        if (!text) {
            error = "cannot be read: " + why;
        }
        std::printf("%s: %s\n", file.c_str(), ok ? "ok" : error.c_str());
        failed += ok ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace app
