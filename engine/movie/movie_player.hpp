#pragma once
// Full-screen movie stand-in: a timed card (background colour, optional caption in bold white
// where the loading screen shows the title) described by the resource "movies/<name>"
// ({"seconds": 2.5, "color": "#000000FF", "caption": "…"}; the movie's extension is ignored).
// Time runs unscaled; a touch ends it in CancelOnInput mode.
// The completion callback arrives on the main tick, also when the movie is missing (logged).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/system.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class GameObject;
class MainThreadQueue;

enum class MovieControlMode { Full = 0, Minimal = 1, CancelOnInput = 2, Hidden = 3 };
enum class MovieScalingMode { None = 0, AspectFit = 1, AspectFill = 2, Fill = 3 };

class MoviePlayer final : public System {
public:
    static constexpr double kDefaultSeconds = 2.0;

    /// Callbacks go through `queue`, which must outlive the player.
    explicit MoviePlayer(MainThreadQueue& queue) : queue_(queue) {}

    /// Starts the movie; a movie already playing ends first (its callback runs). Returns false
    /// when the description is missing or broken (the default card plays instead).
    bool play(std::string_view movie, Color background, MovieControlMode control,
              MovieScalingMode scaling, std::function<void()> onComplete);
    bool isPlaying() const { return playing_; }
    /// A touch on the screen: ends the movie in CancelOnInput mode. True when it did.
    bool touch();

    struct Card {
        Color background = Color::black();
        std::string caption;
        double seconds = kDefaultSeconds;
        double elapsed = 0;
    };
    const Card& card() const { return card_; }

    void onAnimate(Engine& engine) override;

private:
    void finish();

    MainThreadQueue& queue_;
    Card card_;
    MovieControlMode control_ = MovieControlMode::Full;
    std::function<void()> onComplete_;
    bool playing_ = false;
    Ref<GameObject> cardObject_;
};

/// Draws the playing movie's card over the camera's whole view.
class MovieCardRenderer : public Renderer {
    ENGINE_TYPE(MovieCardRenderer, Renderer)

    MovieCardRenderer();
    void draw(RenderContext& context) override;
    /// Shows the caption over the card in the view of the last camera that draws it; a label
    /// child named "caption", made the first time there is text.
    void showCaption(const std::string& caption);
};

/// Registers the movie component types by name.
void registerMovieTypes();

}  // namespace engine
