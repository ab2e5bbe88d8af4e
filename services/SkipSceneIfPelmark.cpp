/*
 * Registers the component with SceneToLoad as its one bound field.
 */
#include "services/SkipSceneIfPelmark.hpp"

ENGINE_DEFINE_TYPE(SkipSceneIfPelmark, "SkipSceneIfPelmark") {
    t.field("SceneToLoad", &SkipSceneIfPelmark::SceneToLoad);
}
