/*
 * Stands in for movie playback with a timed card: a coloured background and an optional caption.
 * play() reads the card's description and creates an object that survives scene loads; onAnimate()
 * then counts time and refreshes the caption while the renderer fills the camera's view. Running
 * out of time, an allowed touch or a new play() all end in finish(), which removes the object and
 * posts the completion callback to a queue.
 */
#include "engine/movie/movie_player.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ads/sdk_callbacks.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/resources.hpp"
#include "engine/text/rich_text_label.hpp"

namespace engine {
namespace {

// Reads the card; false when the description is missing or broken.
bool loadCard(std::string_view movie, MoviePlayer::Card& card) {
    // Reduces a path to its bare name: "videos/intro.mp4" becomes "intro" and is read from
    // "movies/intro". A dot in first position is kept, so the name cannot become empty that way.
    std::string name(movie);
    if (size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    const std::string key = "movies/" + name;
    auto text = Resources::loadText(key, {".json"});
    if (!text) {
        logWarning(LogModule::Movie,
                   "MoviePlayer: no movie " + key + ".json; showing a plain card");
        return false;
    }
    // With exceptions turned off, broken text yields a discarded value, which fails the object
    // test below.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        logError(LogModule::Movie,
                 "MoviePlayer: " + key + ".json is not a valid JSON object; showing a plain card");
        return false;
    }
    // Limits the length to 0 to 60 seconds: 90 becomes 60 and -1 becomes 0. Without a number the
    // card keeps its default.
    if (auto it = doc.find("seconds"); it != doc.end() && it->is_number())
        card.seconds = std::clamp(it->get<double>(), 0.0, 60.0);
    if (auto it = doc.find("color"); it != doc.end() && it->is_string()) {
        Color c;
        if (Color::parseHex(it->get<std::string>(), c))
            card.background = c;
        else
            logError(LogModule::Movie,
                     "MoviePlayer: " + key + ".json: bad colour '" + it->get<std::string>() + "'");
    }
    if (auto it = doc.find("caption"); it != doc.end() && it->is_string())
        card.caption = it->get<std::string>();
    return true;
}

}  // namespace

// Starts a card even when no description is found; the result tells just whether one was. The
// scaling mode is not used.
bool MoviePlayer::play(std::string_view movie, Color background, MovieControlMode control,
                       MovieScalingMode, std::function<void()> onComplete) {
    // Ends the running movie first, so its callback is posted before onComplete_ is replaced.
    if (playing_) finish();
    card_ = Card{};
    // Set before loading, so a valid colour in the description overrides the caller's.
    card_.background = background;
    bool found = loadCard(movie, card_);
    control_ = control;
    onComplete_ = std::move(onComplete);
    playing_ = true;
    if (Engine::current() && !cardObject_) {
        GameObject* go = GameObject::create("__movie");
        go->addComponent<MovieCardRenderer>();
        Engine::current()->dontDestroyOnLoad(go);
        cardObject_ = go;
    }
    return found;
}

// Returns true when the touch ended the movie, and false when nothing plays or the control mode
// does not allow it.
bool MoviePlayer::touch() {
    if (!playing_ || control_ != MovieControlMode::CancelOnInput) return false;
    finish();
    return true;
}

// Clears the playing state before posting the callback, so by then the player is ready for another
// play().
void MoviePlayer::finish() {
    playing_ = false;
    if (GameObject* go = cardObject_.get()) engine::destroy(go);
    cardObject_.reset();
    queue_.post(std::move(onComplete_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    onComplete_ = nullptr;
}

void MoviePlayer::onAnimate(Engine& engine) {
    if (!playing_) return;
    // Unscaled time keeps the card running when the game's time scale is zero. A card of 0 seconds
    // ends at its first update.
    card_.elapsed += engine.time().unscaledDeltaTime();
    if (card_.elapsed >= card_.seconds) {
        finish();
        return;
    }
    if (GameObject* go = cardObject_.get())
        if (auto* r = go->getComponent<MovieCardRenderer>()) r->showCaption(card_.caption);
}

ENGINE_DEFINE_TYPE(MovieCardRenderer, "MovieCardRenderer") {}

MovieCardRenderer::MovieCardRenderer() {
    sortingLayerName = "notification";
    sortingOrder = 32767;
}

// Creates the caption object on first need and reuses it afterwards. An empty caption creates
// nothing, but it does clear the text of an existing label.
void MovieCardRenderer::showCaption(const std::string& caption) {
    GameObject& self = gameObject();
    Transform* at = self.transform().find("caption");
    if (!at) {
        if (caption.empty()) return;
        GameObject* go = GameObject::create("caption");
        go->transform().setParent(&self.transform(), false);
        go->setRenderLayer(self.renderLayer());
        auto* l = go->addComponent<RichTextLabel>();
        l->bold = true;
        // Made after the card, so drawn over it at the same layer and order.
        l->sortingLayerName = sortingLayerName;
        l->sortingOrder = sortingOrder;
        at = &go->transform();
    }
    auto* label = at->gameObject().getComponent<RichTextLabel>();
    if (!label) return;
    label->text = caption;
    // Without a camera for this layer the text is set but not placed; a later update tries again.
    Camera* front = Camera::frontFor(self.renderLayer());
    if (!front) return;
    // Where and as large as the loading screen's title (y 0.8, size 0.42 of a 3.2-unit view),
    // so the title stays in place from the splash through the card.
    const Rect view = front->visibleWorldRect();
    // For a view 3.2 high and centred on 0, the bottom is -1.6 and 0.75 of the height adds 2.4,
    // giving y 0.8. The font size is 3.2 * 0.13125 = 0.42.
    at->setPosition({view.x + view.width * 0.5f, view.y + view.height * 0.75f, 0.f});
    label->fontSize = view.height * 0.13125f;
}

// Takes the colour from the player at draw time and covers whatever the current camera sees, so
// the object's own position does not matter.
void MovieCardRenderer::draw(RenderContext& context) {
    MoviePlayer* player = findSystem<MoviePlayer>();
    if (!player || !player->isPlaying()) return;
    Rect r = context.camera().visibleWorldRect();
    Color c = player->card().background;
    const RenderVertex v[4] = {{{r.xMin(), r.yMin()}, c, {0, 0}},
                               {{r.xMax(), r.yMin()}, c, {1, 0}},
                               {{r.xMax(), r.yMax()}, c, {1, 1}},
                               {{r.xMin(), r.yMax()}, c, {0, 1}}};
    // Two triangles share the diagonal from corner 0 to corner 2 and together fill the rectangle.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    context.drawTriangles(nullptr, v, 4, idx, 6, BlendMode::Alpha);
}

void registerMovieTypes() {
    (void)MovieCardRenderer::staticType();
}

}  // namespace engine
