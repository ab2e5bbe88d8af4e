// Every term of every shipped language, laid out as the label that shows it lays it out (its
// font, size and box from its template or scene), stays inside that label's box.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/text_layout.hpp"
#include "interface/UIinstructions.hpp"
#include "state/g.hpp"
#include "text_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// "{0}", "{12}" ... replaced by five digits, the widest a shown number gets.
std::string widestArguments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t j = i + 1;
        // Only an opening brace moves j past digits; for other characters it stays at i + 1. The
        // cast matters because bytes of UTF-8 text can be negative as char, which isdigit does not
        // accept.
        while (text[i] == '{' && j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        // At least one digit and a closing brace are required, so "{}" or "{0" is copied through
        // unchanged.
        if (text[i] == '{' && j > i + 1 && j < text.size() && text[j] == '}') {
            out += "88888";
            // Lands on the closing brace, and the loop's own increment steps past it: for "{12}
            // x", i goes from 0 to 3 and the next character read is the space at 4.
            i = j;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A label's layout settings with the terms that can appear in it. Text direction and owner are
// left out here, since they are set for each language on a copy.
struct Box {
    std::string name;  // file:object path
    engine::TextLayoutParams params;
    std::vector<std::string> terms;
};

json readJson(const fs::path& p) {
    std::ifstream in(p);
    // With exceptions off, a missing or malformed file gives a discarded value, which is neither
    // array nor object. Callers test for that instead of catching.
    return json::parse(in, nullptr, false);
}

// Labels with a box in one template or scene: their fields and the term bound to them.
void collect(const json& o, const std::string& file, const std::string& path,
             std::map<std::string, Box>& out) {
    // Array elements add nothing to the path; only an object with a name does, which yields keys
    // such as shop.json:/shop/itemname.
    if (o.is_array()) {
        for (const json& e : o)
            collect(e, file, path, out);
        return;
    }
    if (!o.is_object()) return;
    const std::string here = o.contains("name") && o["name"].is_string()
                                 ? path + "/" + o["name"].get<std::string>()
                                 : path;
    if (o.contains("components") && o["components"].is_array()) {
        const json* label = nullptr;
        std::string term;
        // The label and its term are separate components in either order, so both are gathered
        // before anything is decided.
        for (const json& c : o["components"]) {
            if (!c.is_object()) continue;
            if (c.value("type", "") == "RichTextLabel") label = &c;
            if (c.value("type", "") == "LocalizedLabel") term = c.value("term", "");
        }
        if (label && label->value("maxWidth", 0.0) > 0) {
            Box b;
            b.name = file + ":" + here;
            engine::TextLayoutParams& p = b.params;
            // A key left out of the JSON takes the value a newly constructed label has, so the
            // layout follows the component's own defaults.
            const engine::RichTextLabel defaults;
            p.font = label->value("font", defaults.font);
            p.boldFont = label->value("boldFont", defaults.boldFont);
            p.fontSize = label->value("fontSize", defaults.fontSize);
            p.bold = label->value("bold", defaults.bold);
            p.lineSpacing = label->value("lineSpacing", defaults.lineSpacing);
            p.maxWidth = label->value("maxWidth", 0.f);
            p.minFontSize = label->value("minFontSize", 0.f);
            p.wrap = label->value("wrap", false);
            p.alignment = static_cast<engine::TextAlignment>(label->value("alignment", 4));
            p.rasterScale = 200.f;  // as the game draws them
            p.deferPixels = true;
            // A label with no bound term is still stored, so that the test can attach terms to it
            // by name later.
            if (!term.empty()) b.terms.push_back(term);
            out[b.name] = b;
        }
    }
    // Children may sit under any key, so every value is searched except the components already
    // read above.
    for (const auto& [key, value] : o.items())
        if (key != "components") collect(value, file, here, out);
}

// The first component of a type anywhere in a template.
const json* componentOf(const json& o, const std::string& type) {
    // Searches depth first, an object's own components before its children. The result points into
    // the document passed in, which must outlive it.
    if (o.is_array())
        for (const json& e : o)
            if (const json* c = componentOf(e, type)) return c;
    if (!o.is_object()) return nullptr;
    if (o.contains("components") && o["components"].is_array())
        for (const json& c : o["components"])
            if (c.is_object() && c.value("type", "") == type) return &c;
    for (const auto& [key, value] : o.items())
        if (const json* c = componentOf(value, type)) return c;
    return nullptr;
}

class TermBoxesTest : public txt::TextTest {};

// Collects the boxes, adds the terms that code puts in them, then lays out each term in each
// listed language and reports the overflows together at the end.
TEST_F(TermBoxesTest, EveryTermOfEveryLanguageFitsTheBoxThatShowsIt) {
    const fs::path res = TEST_RESOURCES_DIR;
    std::map<std::string, Box> boxes;
    for (const char* dir : {"prefabs", "scenes"})
        for (const auto& e : fs::directory_iterator(res / dir))
            if (e.path().extension() == ".json")
                collect(readJson(e.path()), e.path().filename().string(), "", boxes);

    // Labels the game writes from its tables rather than through a bound term.
    auto bind = [&](const std::string& box, const std::vector<std::string>& terms) {
        // A fatal check in a lambda leaves only the lambda, so the test goes on with the other
        // boxes. It also keeps the lookup below from creating an empty box under a mistyped name.
        ASSERT_TRUE(boxes.count(box)) << box << " has no box";
        for (const std::string& t : terms)
            if (!t.empty()) boxes[box].terms.push_back(t);
    };
    bind("shop.json:/shop/itemname", g.itemname);
    bind("shop.json:/shop/itemdescription", g.itemdescription);
    // The instructions' later pages put other terms in the same two labels.
    const json instructions = readJson(res / "prefabs" / "instructions.json");
    const json* pages = componentOf(instructions, "UIinstructions");
    ASSERT_NE(pages, nullptr);
    // Supplies the component's built-in terms for keys the template leaves out.
    const UIinstructions written;
    bind("instructions.json:/instructions/title/txt",
         {pages->value("holdToRun", written.holdToRun)});
    bind("instructions.json:/instructions/title/txt2",
         {pages->value("thingsToAvoid", written.thingsToAvoid)});

    const json list = readJson(res / "l10n" / "languages.json");
    ASSERT_TRUE(list.is_object());
    const json fallback = readJson(res / "l10n" / (list.value("default", "en") + ".json"));
    int checked = 0;
    std::vector<std::string> overflows;
    for (const json& lang : list["languages"]) {
        const std::string code = lang.value("code", "");
        const json table = readJson(res / "l10n" / (code + ".json"));
        ASSERT_TRUE(table.is_object()) << code;
        for (auto& [name, box] : boxes) {
            // Copied because direction and owner change per language and box, while the collected
            // settings are reused for the next language.
            engine::TextLayoutParams p = box.params;
            p.rightToLeft = lang.value("rightToLeft", false);
            p.owner = name;
            for (const std::string& term : box.terms) {
                // A term missing from this language uses the default language's text, and one
                // missing there too is laid out as its own key.
                std::string text = table.value(term, fallback.value(term, term));
                // Arguments at their widest: numbers of five digits.
                text = widestArguments(text);
                const engine::TextLayout l = engine::buildTextLayout(text, p);
                ++checked;
                // The margin absorbs float rounding. Wrapping alone does not guarantee a fit: a
                // single word longer than the box keeps its own line and sticks out.
                if (l.bounds.width > p.maxWidth + 1e-4f)
                    overflows.push_back("'" + term + "' in " + code + " overflows " + name + " (" +
                                        std::to_string(l.bounds.width) + " wide, the box " +
                                        std::to_string(p.maxWidth) + ")");
            }
        }
    }
    // Without a minimum count, finding no boxes or terms at all would pass with nothing measured.
    EXPECT_GT(checked, 100);
    for (const std::string& o : overflows)
        ADD_FAILURE() << o;
}

}  // namespace
