#pragma once
// Term-bound label: shows the translation of `term` (formatted with `arguments`) through the
// first TextTarget component on its object, at every enabling and after every language change.
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/l10n/localization.hpp"

namespace engine {

class TextTarget;

class LocalizedLabel : public Behaviour {
    ENGINE_TYPE(LocalizedLabel, Behaviour)

    std::string term;
    std::vector<std::string> arguments;

    /// Binds a new term and shows it at once (when active). An empty term shows nothing new.
    void setTerm(std::string newTerm);
    /// Replaces the "{N}" arguments and shows the text again.
    void setArguments(std::vector<std::string> args);
    /// Writes the current translation to the target; logs once when the object has none.
    void refresh();
    /// The TextTarget on this object, or null.
    TextTarget* target() const;

    void onEnable() override;
    void onDisable() override;

private:
    Connection subscription_;
    bool reportedNoTarget_ = false;
};

}  // namespace engine
