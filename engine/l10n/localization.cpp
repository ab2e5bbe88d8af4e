/*
 * Keeps the language list, the term tables and the current choice, and answers translation
 * requests from them. Public calls other than reload() and subscribing go through ready(), which
 * reads the list and the current table once. Tables are then cached by language code, and a term
 * is looked up in the current language before the default one. Changing the language loads its
 * table first and then tells the listeners, which live apart from the engine's own state.
 */
#include "engine/l10n/localization.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/signal.hpp"
#include "engine/l10n/format.hpp"
#include "engine/scene/resources.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;
using Table = std::unordered_map<std::string, std::string>;

// The list, the tables and the current language belong to the engine: a new engine loads them
// afresh. The listeners stay with the process, as their subscriptions may outlive an engine.
struct State {
    // Set even when loading fails, so a broken list is not read again until reload().
    bool loaded = false;
    std::vector<Language> languages;
    std::string defaultCode;
    // Index into languages; valid once loadList() has run, since that never leaves the list empty.
    size_t current = 0;
    // Holds tables by language code. Map nodes stay in place, so a table reference survives the
    // insertion of another table.
    std::map<std::string, Table, std::less<>> tables;
    // Terms already warned about, whatever language was current at the time.
    std::set<std::string, std::less<>> reportedMissing;
};

struct Subscribers {
    Signal<> languageChanged;
};

State& state() {
    return engineLocal<State>();
}

Subscribers& subscribers() {
    static Subscribers s;
    return s;
}

// Folds byte by byte, so multi-byte UTF-8 letters are not folded as whole characters. The unsigned
// char parameter keeps high bytes from reaching tolower() as negative values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Parses a resource as JSON; logs and gives nullopt when missing (if asked) or broken.
std::optional<Json> loadJson(const std::string& key, bool logMissing) {
    std::optional<std::string> text = Resources::loadText(key, {".json"});
    if (!text) {
        if (logMissing) logError(LogModule::L10n, "Localization: " + key + ".json is missing");
        return std::nullopt;
    }
    try {
        return Json::parse(*text);
    } catch (const Json::parse_error& e) {
        logError(LogModule::L10n, "Localization: " + key + ".json is not valid JSON (byte " +
                                      std::to_string(e.byte) + "); it is skipped");
        return std::nullopt;
    } catch (const Json::exception& e) {
        // Valid syntax the reader still refuses, such as a number too large for a double.
        logError(LogModule::L10n,
                 "Localization: " + key + ".json cannot be read (" + e.what() + "); it is skipped");
        return std::nullopt;
    }
}

// Fills the list, then settles the default code and the current index. Both must refer to a listed
// language when it ends, because other code indexes the list unchecked.
void loadList(State& s) {
    s.loaded = true;
    s.languages.clear();
    s.defaultCode.clear();
    if (std::optional<Json> doc = loadJson("l10n/languages", true); doc && doc->is_object()) {
        if (auto it = doc->find("languages"); it != doc->end() && it->is_array()) {
            for (const Json& entry : *it) {
                // The object test must come first, as value() throws on other JSON types. The null
                // fallback makes a missing code fail the same way as one that is not a string.
                if (!entry.is_object() || !entry.value("code", Json()).is_string()) {
                    logError(
                        LogModule::L10n,
                        "Localization: l10n/languages.json has an entry without a code; skipped");
                    continue;
                }
                Language lang;
                lang.code = entry["code"].get<std::string>();
                auto name = entry.find("name");
                // A language without a usable name shows its code instead.
                lang.name =
                    name != entry.end() && name->is_string() ? name->get<std::string>() : lang.code;
                auto rtl = entry.find("rightToLeft");
                lang.rightToLeft = rtl != entry.end() && rtl->is_boolean() && rtl->get<bool>();
                // An entry whose code is an empty string is left out without a log line.
                if (!lang.code.empty()) s.languages.push_back(std::move(lang));
            }
        }
        if (doc->value("default", Json()).is_string())
            s.defaultCode = (*doc)["default"].get<std::string>();
    }
    if (s.languages.empty()) {
        logError(LogModule::L10n, "Localization: no languages listed; using English alone");
        s.languages.push_back({"English", "en", false});
    }
    auto known = [&](const std::string& code) {
        return std::any_of(s.languages.begin(), s.languages.end(),
                           [&](const Language& l) { return l.code == code; });
    };
    // A default that is not listed, or not given at all, becomes the first language; just the
    // former is logged.
    if (!known(s.defaultCode)) {
        if (!s.defaultCode.empty())
            logError(LogModule::L10n, "Localization: default language '" + s.defaultCode +
                                          "' is not listed; using '" + s.languages.front().code +
                                          "'");
        s.defaultCode = s.languages.front().code;
    }
    // At least one entry matches by now. There is no early exit, so if a code is listed twice the
    // last one becomes current.
    for (size_t i = 0; i < s.languages.size(); ++i)
        if (s.languages[i].code == s.defaultCode) s.current = i;
}

const Table& table(State& s, const std::string& code);

// Entry point for code that needs loaded data. The flag is already set when table() runs, and
// table() takes the state as a parameter, so loading does not come back through here.
State& ready() {
    State& s = state();
    if (!s.loaded) {
        loadList(s);
        // The terms are read now, not by the first label that asks in the middle of play.
        table(s, s.languages[s.current].code);
    }
    return s;
}

// Returns the cached table or reads it on first request. A failed read is cached as an empty
// table, so its error is logged once and the file is not tried again until reload().
const Table& table(State& s, const std::string& code) {
    auto it = s.tables.find(code);
    if (it != s.tables.end()) return it->second;
    Table t;
    const std::string key = "l10n/" + code;
    if (std::optional<Json> doc = loadJson(key, true)) {
        if (!doc->is_object()) {
            logError(LogModule::L10n,
                     "Localization: " + key + ".json is not an object of terms; it is skipped");
        } else {
            for (auto& [term, text] : doc->items()) {
                if (text.is_string())
                    t.emplace(term, text.get<std::string>());
                else
                    logError(LogModule::L10n, "Localization: " + key + ".json: term '" + term +
                                                  "' is not a text; skipped");
            }
        }
    }
    return s.tables.emplace(code, std::move(t)).first->second;
}

// Tries the current language, then the default. When both are the same code, the second round
// repeats the search in the cached table. A term whose text is empty counts as found and does not
// fall back.
bool lookup(State& s, std::string_view term, std::string& out) {
    const std::string& current = s.languages[s.current].code;
    // The cast gives both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (const std::string* code : {&current, static_cast<const std::string*>(&s.defaultCode)}) {
        const Table& t = table(s, *code);
        if (auto it = t.find(std::string(term)); it != t.end()) {
            out = it->second;
            return true;
        }
    }
    return false;
}

}  // namespace

// Loads nothing itself and does not tell listeners. References obtained earlier from languages()
// or currentLanguage() must not be used after it, since the list is cleared.
void Localization::reload() {
    State& s = state();
    s.loaded = false;
    s.languages.clear();
    s.tables.clear();
    s.reportedMissing.clear();
    s.current = 0;
}

const std::vector<Language>& Localization::languages() {
    return ready().languages;
}
const std::string& Localization::defaultLanguage() {
    return ready().defaultCode;
}
const std::string& Localization::currentLanguage() {
    State& s = ready();
    return s.languages[s.current].code;
}
const std::string& Localization::currentLanguageName() {
    State& s = ready();
    return s.languages[s.current].name;
}
bool Localization::isRightToLeft() {
    State& s = ready();
    return s.languages[s.current].rightToLeft;
}

// Compares codes and names in list order and takes the first match. Choosing the language that is
// already current returns true without telling listeners.
bool Localization::setCurrentLanguage(std::string_view nameOrCode) {
    State& s = ready();
    if (nameOrCode.empty()) return false;
    const std::string wanted = lower(nameOrCode);
    for (size_t i = 0; i < s.languages.size(); ++i) {
        if (lower(s.languages[i].code) != wanted && lower(s.languages[i].name) != wanted) continue;
        if (i != s.current) {
            s.current = i;
            // Read before the signal, so listeners that translate at once find the table in the
            // cache.
            table(s, s.languages[i].code);
            // Listeners may subscribe or unsubscribe while being told.
            subscribers().languageChanged.emit();
        }
        return true;
    }
    logWarning(LogModule::L10n, "Localization: language '" + std::string(nameOrCode) +
                                    "' is not listed; keeping '" + s.languages[s.current].code +
                                    "'");
    return false;
}

bool Localization::tryTranslate(std::string_view term, std::string& out) {
    return lookup(ready(), term, out);
}

std::string Localization::translate(std::string_view term) {
    State& s = ready();
    std::string out;
    if (lookup(s, term, out)) return out;
    // The insertion succeeds just the first time, which limits the warning to one per term. The
    // set is keyed by term alone, so a term reported in one language stays quiet after a switch to
    // another.
    if (s.reportedMissing.emplace(term).second)
        logWarning(LogModule::L10n, "Localization: no translation of term '" + std::string(term) +
                                        "' in '" + s.languages[s.current].code + "' or '" +
                                        s.defaultCode + "'; showing the term");
    return std::string(term);
}

// Arguments are filled in after the fallback, so a missing term that itself contains "{0}" is
// formatted too.
std::string Localization::translate(std::string_view term, const std::vector<std::string>& args) {
    return formatText(translate(term), args);
}

// The caller has to keep the returned handle, as the subscription lasts no longer than it does.
Connection Localization::onLanguageChanged(std::function<void()> listener) {
    return subscribers().languageChanged.connect(std::move(listener));
}

}  // namespace engine
