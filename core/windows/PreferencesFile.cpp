#include "windows/PreferencesFile.h"

#include "kiv/util/FileSaving.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace kiv::mrl::core {

namespace {

using nlohmann::json;

constexpr int fileVersion = 1;

void readFlag(const json& document, const char* key, bool& flag) {
    const auto entry = document.find(key);
    if (entry != document.end() && entry->is_boolean()) {
        flag = entry->get<bool>();
    }
}

// Whole numbers only, held to the countdown's range before they are narrowed, so a huge one cannot
// wrap around into it.
void readCountdown(const json& document, int& countdown) {
    const auto entry = document.find("startcountdown");
    if (entry == document.end() || !entry->is_number_integer()) {
        return;
    }
    if (entry->is_number_unsigned()) {
        countdown = static_cast<int>(
            std::min<std::uint64_t>(entry->get<std::uint64_t>(), Preferences::longestCountdown));
    } else {
        countdown = static_cast<int>(std::clamp<std::int64_t>(
            entry->get<std::int64_t>(), Preferences::shortestCountdown, Preferences::longestCountdown));
    }
}

bool hasFileVersion(const json& document) {
    const auto entry = document.find("version");
    return entry != document.end() && entry->is_number() && *entry == fileVersion;
}

// Compact, keys in byte order: the object keeps its keys sorted.
std::string preferencesText(const Preferences& preferences) {
    const json document = {{"version", fileVersion},
                           {"startcountdown", preferences.startcountdown},
                           {"silentmode", preferences.silentmode},
                           {"alwaysontop", preferences.alwaysontop},
                           {"checkforupdates", preferences.checkforupdates},
                           {"dynamicmeshes", preferences.dynamicmeshes},
                           {"optimizedtransform", preferences.optimizedtransform},
                           {"updateviewport", preferences.updateviewport}};
    return document.dump();
}

} // namespace

Preferences readPreferencesFile(const std::string& path) {
    Preferences preferences;
    // Read whole before parsing, and parsed without exceptions: neither a file that cannot be read
    // (a folder in its place among them) nor a damaged one may take the host down.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return preferences;
    }
    const QByteArray bytes = file.readAll();
    const json document = json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!document.is_object() || !hasFileVersion(document)) {
        return preferences;
    }
    readCountdown(document, preferences.startcountdown);
    readFlag(document, "silentmode", preferences.silentmode);
    readFlag(document, "alwaysontop", preferences.alwaysontop);
    readFlag(document, "checkforupdates", preferences.checkforupdates);
    readFlag(document, "dynamicmeshes", preferences.dynamicmeshes);
    readFlag(document, "optimizedtransform", preferences.optimizedtransform);
    readFlag(document, "updateviewport", preferences.updateviewport);
    return preferences;
}

bool writePreferencesFile(const std::string& path, const Preferences& preferences) {
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
    return util::saveFile(path, preferencesText(preferences));
}

} // namespace kiv::mrl::core
