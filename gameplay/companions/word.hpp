#pragma once
// The word of the spelling world, a scene object of the paper world's root found by the name
// "word". Every time the root is shown it chooses a word (four letters until the run's first
// word is spelled, then five, then five or six and more) and shows it; letters the runner dives
// onto light up where the word still needs them. The completed word flashes 30 times, time runs
// at 0.2 from the tenth flash to the last, the score pops, no more letters come and those still
// in play burst one by one. Leaving the world (or the scene) mid-flash puts time back to 1.
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/routine/routine.hpp"
#include "framework/zubmovieclip.hpp"

namespace engine {
class RichTextLabel;
}

class word : public zubmovieclip {
    ENGINE_TYPE(word, zubmovieclip)

    engine::Ref<engine::RichTextLabel> txt;
    std::vector<bool> letterstatus;
    std::string color1 = "#FF8080";
    bool udaclear = false;

    void onEnable() override;
    /// Shows the word again once the label is surely wired (a root made active at once).
    void started() override;
    void onDisable() override;
    void removed() override;
    bool hasLoop() const override { return false; }

    /// Chooses g.theword by g.wordcount and opens its letters.
    void initword();
    /// Whether the letter was still needed; lights it and completes the word when it was the last.
    bool cekgot(const std::string& letter);
    /// The word with found letters in `colour`.
    void printword(const std::string& colour);
    /// The completion: flashes, slowed time, score, burst of the remaining letters.
    engine::Routine wordclear();

    /// A word every letter of which a letter can show (g.alphabets).
    static bool spellable(const std::string& w);

private:
    void settxt(const std::string& text);
    /// Time back to normal if the completion slowed it.
    void restoretime();
    bool slowed = false;
};
