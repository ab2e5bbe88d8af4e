#pragma once
// Terms per language. The languages list is the resource "l10n/languages":
//   { "default": "en", "languages": [ { "name": "English", "code": "en", "rightToLeft": false } ] }
// and each language's terms are "l10n/<code>": one JSON object of term -> text. Everything
// loads on first use from the resource root. A missing or broken list gives English alone; a
// missing or broken table is logged and counts as empty. translate() falls back to the default
// language and then to the term itself (logged once per term). Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.hpp"

namespace engine {

struct Language {
    std::string name;
    std::string code;
    bool rightToLeft = false;
};

class Localization {
public:
    /// Forgets the list, the tables and the current language; the next call loads again.
    static void reload();

    /// The languages in list order (never empty).
    static const std::vector<Language>& languages();
    /// Code of the language used when a term is missing.
    static const std::string& defaultLanguage();
    /// Code of the current language.
    static const std::string& currentLanguage();
    /// Name of the current language, as the list writes it.
    static const std::string& currentLanguageName();
    /// Makes the language with that name or code current (case-insensitive). Empty or unknown
    /// names change nothing (unknown ones are logged); returns whether it is current now.
    /// Listeners run when it changed.
    static bool setCurrentLanguage(std::string_view nameOrCode);
    /// True when the current language is written right to left.
    static bool isRightToLeft();

    /// The term in the current language, else the default one, else the term itself.
    static std::string translate(std::string_view term);
    /// translate() then formatText() with the arguments.
    static std::string translate(std::string_view term, const std::vector<std::string>& args);
    /// The term in the current or the default language; false (nothing logged) when neither has it.
    static bool tryTranslate(std::string_view term, std::string& out);

    /// Calls `listener` after every change of the current language, while the handle lives.
    [[nodiscard]] static Connection onLanguageChanged(std::function<void()> listener);
};

}  // namespace engine
