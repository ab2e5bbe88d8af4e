/*
 * Keeps a sprite's picture as two names and caches what they resolve to. Drawing starts at
 * shown(), where resolve() compares the names with those of the cache and looks them up again when
 * they differ; the setters fill names and cache together, so a found picture needs no second
 * lookup. submitGrid() then turns a subclass's grid of local points into triangles, either written
 * into a recorder or drawn through a context. The prefetch functions ask for texture pixels ahead
 * of the draw and leave the resolved picture as it is.
 */
#include "engine/toolkit/sprite_base.hpp"

#include "engine/scene/resources.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/frame_recorder.hpp"
#include "engine/render/shader_registry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/template.hpp"
#include "engine/toolkit/clip_library.hpp"
#include "engine/toolkit/sprite_animator.hpp"
#include "engine/toolkit/sprite_collection.hpp"

namespace engine {

// prefetchPictures() for templates compares field names as text, so renaming collection or picture
// here without changing it there would silently end that prefetch.
ENGINE_DEFINE_TYPE(SpriteBase, "SpriteBase") {
    t.field("collection", &SpriteBase::collection);
    t.field("picture", &SpriteBase::picture);
    t.field("color", &SpriteBase::color);
    t.field("scale", &SpriteBase::scale);
    t.field("shader", &SpriteBase::shader);
}

// Keeps the wanted names but caches them as resolved to nothing. The next resolve() that looks
// them up counts as a retry, so the miss its callers have just logged is not logged twice.
void SpriteBase::showNothing(std::string_view collectionName, std::string_view pic) {
    collection = std::string(collectionName);
    picture = std::string(pic);
    resolved_.reset();
    resolvedIndex_ = -1;
    resolvedCollection_ = collection;
    resolvedPicture_ = picture;
    resolvedOnce_ = true;
}

bool SpriteBase::setSprite(const std::shared_ptr<SpriteCollection>& c, std::string_view pic) {
    if (!c) {
        logError(LogModule::Toolkit, "Sprite on '" + name() + "': no collection for picture '" +
                                         std::string(pic) + "'");
        showNothing({}, pic);
        return false;
    }
    if (setSprite(c, c->indexOf(pic))) return true;
    logError(LogModule::Toolkit, "Sprite on '" + name() + "': picture '" + std::string(pic) +
                                     "' not found in atlas '" + c->name() + "'");
    // The failed call by index has left picture empty. The names are put back so that a later
    // change of the registry can still find the picture.
    showNothing(c->name(), pic);
    return false;
}

// A null collection and an index without a definition both end in showing nothing. picture is then
// empty, so resolve() has nothing to look for and logs no error.
bool SpriteBase::setSprite(const std::shared_ptr<SpriteCollection>& c, int index) {
    const SpriteDefinition* d = c ? c->definition(index) : nullptr;
    collection = c ? c->name() : std::string();
    picture = d ? d->name : std::string();
    resolved_ = d ? c : nullptr;
    resolvedIndex_ = d ? index : -1;
    resolvedCollection_ = collection;
    resolvedPicture_ = picture;
    resolvedOnce_ = true;
    if (d && c->texture()) c->texture()->prefetch();
    return d != nullptr;
}

bool SpriteBase::setSprite(std::string_view collectionName, std::string_view pic) {
    auto c = SpriteCollection::find(collectionName);
    if (!c) {
        logError(LogModule::Toolkit, "Sprite on '" + name() + "': atlas '" +
                                         std::string(collectionName) + "' not loaded");
        showNothing(collectionName, pic);
        return false;
    }
    return setSprite(c, pic);
}

bool SpriteBase::setPicture(std::string_view pic) {
    int index = -1;
    SpriteCollection* c = SpriteCollection::findPicture(pic, &index);
    if (!c) {
        logError(LogModule::Toolkit, "Sprite on '" + name() + "': picture '" + std::string(pic) +
                                         "' not found in any atlas");
        showNothing({}, pic);
        return false;
    }
    // findPicture() gives a plain pointer, so the shared pointer that resolved_ needs is fetched
    // from the registry by name.
    return setSprite(SpriteCollection::find(c->name()), index);
}

// When both modes are off, the functions that look pictures up just to prefetch them return early.
bool picturesAskedAhead() {
    return Texture::asyncDecode() || Texture::decodeAhead();
}

void prefetchNamed(const std::string& collection, const std::string& picture) {
    if (!picturesAskedAhead()) return;
    // Quietly: the draw reports a picture that is not there.
    const SpriteCollection* c = collection.empty() ? SpriteCollection::findPicture(picture)
                                                   : SpriteCollection::find(collection).get();
    if (const Texture* t = c ? c->texture() : nullptr) t->prefetch();
}

void SpriteBase::askForPicture() const {
    if (picture.empty() || !enabled || !gameObject().activeInHierarchy()) return;
    // Set only once the checks above have passed, so a sprite that is disabled or inactive now is
    // asked for again later.
    askedForPicture_ = true;
    prefetchPicture();
}

void SpriteBase::prefetchPicture() const {
    if (picture.empty() || !enabled) return;
    // The fields can be written without a setter, which leaves the cache behind. In that case the
    // names decide, through a lookup that neither loads an atlas nor touches the cache.
    const bool current =
        resolvedOnce_ && resolvedCollection_ == collection && resolvedPicture_ == picture;
    if (!current)
        prefetchNamed(collection, picture);
    else if (const Texture* t = resolved_ ? resolved_->texture() : nullptr)
        t->prefetch();
}

void prefetchPictures(const GameObject& root) {
    if (!picturesAskedAhead()) return;
    for (const SpriteBase* s : root.getComponentsInChildren<SpriteBase>(true))
        s->prefetchPicture();
    for (const SpriteAnimator* a : root.getComponentsInChildren<SpriteAnimator>(true))
        if (a->enabled()) a->prefetchClip();
}

// Works from the field values stored in the template, so no object has to be created first. A
// sprite asks for its one picture, an animator for its whole default clip, whether or not it plays
// automatically.
void prefetchPictures(const Template& tpl) {
    if (!picturesAskedAhead()) return;
    tpl.forEachComponent([](const TypeInfo& type, const Template::FieldValues& fields) {
        const bool sprite = type.isA(SpriteBase::staticType());
        if (!sprite && !type.isA(SpriteAnimator::staticType())) return;
        // A sprite's collection and picture, an animator's library and default clip.
        std::string collection, picture, library, clip;
        // A template that does not store enabled counts as enabled.
        bool enabled = true;
        for (const auto& [field, value] : fields) {
            if (!field) continue;
            if (const auto* t = std::get_if<std::string>(&value.v)) {
                if (field->name == "collection") collection = *t;
                if (field->name == "picture") picture = *t;
                if (field->name == "library") library = *t;
                if (field->name == "defaultClip") clip = *t;
            } else if (const auto* b = std::get_if<bool>(&value.v)) {
                if (field->name == "enabled") enabled = *b;
            }
        }
        if (!enabled) return;
        if (sprite) {
            if (!picture.empty()) prefetchNamed(collection, picture);
        } else if (const auto lib = library.empty() ? nullptr : ClipLibrary::find(library)) {
            if (const Clip* c = lib->clip(clip)) c->prefetch();
        }
    });
}

// Brings the cache in line with the collection and picture fields. It is const because drawing and
// bounds queries call it, so the cached members change behind a const interface.
void SpriteBase::resolve() const {
    const uint64_t version = SpriteCollection::registryVersion();
    // A picture that was not found is looked up again once the registry has changed (a scene
    // drawn before the preload, say); a found one keeps its collection.
    if (resolvedOnce_ && resolvedCollection_ == collection && resolvedPicture_ == picture &&
        (resolved_ || resolvedVersion_ == version))
        return;
    // Must be worked out before the cached names are overwritten below, or every failed lookup
    // would look like a retry and go unlogged.
    const bool retry = resolvedOnce_ && !resolved_ && resolvedCollection_ == collection &&
                       resolvedPicture_ == picture;
    resolvedOnce_ = true;
    // This version was read before the lookups, so a registry change during them still leads to
    // another try for a missing picture.
    resolvedVersion_ = version;
    resolvedCollection_ = collection;
    resolvedPicture_ = picture;
    resolved_.reset();
    resolvedIndex_ = -1;
    // An empty name is a valid way to show nothing and is not reported.
    if (picture.empty()) return;
    std::shared_ptr<SpriteCollection> c;
    if (collection.empty()) {
        int index = -1;
        if (SpriteCollection* found = SpriteCollection::findPicture(picture, &index))
            c = SpriteCollection::find(found->name());
    } else {
        c = SpriteCollection::find(collection);
        // A named atlas not loaded yet is loaded on first use.
        if (!c && Resources::isSafeKey(collection))
            c = SpriteCollection::load("atlas/" + collection);
    }
    // A missing collection and a missing picture both become -1 and share the error path.
    const int index = c ? c->indexOf(picture) : -1;
    if (index < 0) {
        if (retry) return;  // logged the first time
        logError(LogModule::Toolkit, "Sprite on '" + name() + "': picture '" + picture +
                                         "' not found" +
                                         (collection.empty() ? std::string(" in any atlas")
                                                             : " in atlas '" + collection + "'"));
        return;
    }
    resolved_ = std::move(c);
    resolvedIndex_ = index;
    // Sprites resolve on their first frame, often before they show: the pixels start now.
    if (const Texture* t = resolved_->texture()) t->prefetch();
}

SpriteCollection* SpriteBase::spriteCollection() const {
    resolve();
    return resolved_.get();
}

const SpriteDefinition* SpriteBase::definition() const {
    return shown().definition;
}

// The pointers are borrowed from resolved_, and a later change of picture can release the
// collection, so callers use them within one call and do not store them. Without a picture the
// definition is null, and callers test it before touching the collection.
SpriteBase::Shown SpriteBase::shown() const {
    resolve();
    if (!resolved_) return {};
    return {resolved_.get(), resolved_->definition(resolvedIndex_)};
}

BlendMode SpriteBase::blendMode() const {
    return ShaderRegistry::blendMode(shader);
}

// scale acts on local points before the object's transform, so it stretches along the object's own
// axes and leaves the pivot at the origin.
Mat4 SpriteBase::vertexMatrix() const {
    // The product with a scale matrix, column by column (only the sign of a zero may differ).
    const Mat4& w = transform().localToWorldMatrix();
    return Mat4(w[0] * scale.x, w[1] * scale.y, w[2] * scale.z, w[3]);
}

// The __builtin_prefetch calls are hints to the processor cache and change no result. The one
// lasting effect is askForPicture(), which may request pixels and mark the sprite as asked for.
void SpriteBase::prefetchDrawData() const {
    for (const std::string* text : {&collection, &picture, &shader})
        __builtin_prefetch(text->data());
    // Not drawn yet: its pixels start decoding now, a few renderers before its draw needs them.
    if (!resolvedOnce_ && !askedForPicture_ && picturesAskedAhead())
        askForPicture();
    // Reads the cache without calling resolve(). The index is checked against the current
    // definitions before an address is formed from it.
    if (const SpriteCollection* c = resolved_.get()) {
        const auto& defs = c->definitions();
        if (resolvedIndex_ >= 0 && resolvedIndex_ < static_cast<int>(defs.size()))
            __builtin_prefetch(&defs[static_cast<size_t>(resolvedIndex_)]);
    }
}

namespace {

/// submitGrid for a grid of NX by NY vertices (0: nx by ny, known only at run time). The usual
/// shapes, a sprite's one quad and a sliced sprite's nine, are known at compile time: their
/// loops unroll and their buffers sit on the stack.
template <int NX, int NY>
void submitGridOf(const SpriteBase& sprite, detail::TintBytes& tint, const Mat4& m,
                  RenderContext& ctx, SpriteCollection& c, const float* xs, const float* us,
                  int nx, const float* ys, const float* vs, int ny, FrameRecorder* recording) {
    if constexpr (NX > 0) nx = NX, ny = NY;
    const int count = nx * ny;
    // Each cell is two triangles of three indices. A 4 by 4 grid has 16 vertices and 9 cells,
    // hence 54 indices.
    const int indexCount = 6 * (nx - 1) * (ny - 1);
    // An array cannot have length zero, so the run-time variant gets one unused element and takes
    // the shared buffers instead.
    constexpr int kLocalVertices = NX > 0 ? NX * NY : 1;
    constexpr int kLocalIndices = NX > 0 ? 6 * (NX - 1) * (NY - 1) : 1;
    Vec2 localPositions[kLocalVertices];
    int localIdx[kLocalIndices];
    Vec2* positions = localPositions;
    int* idx = localIdx;
    if constexpr (NX == 0) {
        // One set of buffers for every grid: drawing is single-threaded and submits at once.
        static std::vector<Vec2> sharedPositions;
        static std::vector<int> sharedIdx;
        sharedPositions.resize(static_cast<size_t>(count));
        sharedIdx.resize(static_cast<size_t>(indexCount));
        positions = sharedPositions.data();
        idx = sharedIdx.data();
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // The matrix places the point in the world; its depth is dropped, as positions are
            // stored with x and y alone.
            const Vec4 p = m * Vec4(xs[i], ys[j], 0.f, 1.f);
            positions[j * nx + i] = {p.x, p.y};
        }
    // Visibility is tested before any indices are built, so a sprite out of view costs little more
    // than its transformed points.
    const DrawBox box = detail::boxOf(positions, count);
    if (recording && !recording->shown(box)) {
        // Its page may have been let go while it was out of view.
        if (recording->nearlyShown(box)) c.texture()->prefetch();
        return;
    }
    int* q = idx;
    for (int j = 0; j + 1 < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) {
            // Vertices lie row by row: a and b are neighbours in one row, d and e lie above them
            // in the next index row. In a grid 4 wide the first cell has a = 0, b = 1, d = 4, e =
            // 5 and gives triangles 0 1 5 and 0 5 4.
            const int a = j * nx + i, b = a + 1, d = a + nx, e = d + 1;
            q[0] = a, q[1] = b, q[2] = e, q[3] = a, q[4] = e, q[5] = d;
            q += 6;
        }
    if (recording) {
        detail::RecordedVertex* out =
            recording->add(c.texture(), sprite.blendMode(), count, idx, indexCount, box);
        // Without storage for the vertices there is nothing to fill.
        if (!out) return;
        // One colour for every vertex, converted only when it changes.
        uint8_t bytes[4];
        tint.put(sprite.color, bytes);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                detail::RecordedVertex& v = out[j * nx + i];
                v.position = positions[j * nx + i];
                std::memcpy(v.color, bytes, sizeof bytes);
                v.uv = {us[i], vs[j]};
            }
        return;
    }
    static std::vector<RenderVertex> verts;
    verts.clear();
    // k runs row by row as in positions, so the remainder is the column and the quotient the row:
    // with nx = 4, k = 6 takes us[2] and vs[1].
    for (int k = 0; k < count; ++k)
        verts.push_back({positions[k], sprite.color, Vec2(us[k % nx], vs[k / nx])});
    ctx.drawTriangles(c.texture(), verts.data(), count, idx, indexCount, sprite.blendMode());
}

}  // namespace

void SpriteBase::submitGrid(RenderContext& ctx, SpriteCollection& collection, const float* xs,
                            const float* us, int nx, const float* ys, const float* vs, int ny,
                            FrameRecorder* recording) const {
    // A grid needs two columns and two rows to have a cell. The texture is checked here because
    // submitGridOf() uses it without a test.
    if (!collection.texture() || nx < 2 || ny < 2) return;
    const Mat4 m = vertexMatrix();
    if (nx == 2 && ny == 2)
        submitGridOf<2, 2>(*this, tint_, m, ctx, collection, xs, us, nx, ys, vs, ny, recording);
    else if (nx == 4 && ny == 4)
        submitGridOf<4, 4>(*this, tint_, m, ctx, collection, xs, us, nx, ys, vs, ny, recording);
    else
        submitGridOf<0, 0>(*this, tint_, m, ctx, collection, xs, us, nx, ys, vs, ny, recording);
}

// All four corners are transformed, since a rotation can make any of them the outermost: a square
// from -1 to 1 turned by 45 degrees reaches about 1.41 on each axis.
Bounds SpriteBase::boundsOf(Vec2 mn, Vec2 mx) const {
    const Mat4 m = vertexMatrix();
    Bounds b;
    bool first = true;
    for (Vec2 corner : {mn, Vec2(mx.x, mn.y), mx, Vec2(mn.x, mx.y)}) {
        Vec4 p = m * Vec4(corner, 0.f, 1.f);
        // The box starts as a point at the first corner, so it encloses the corners and nothing
        // else, such as the world origin.
        if (first) {
            b = {Vec3(p), Vec3(0.f)};
            first = false;
        } else {
            b.encapsulate(Vec3(p));
        }
    }
    return b;
}

}  // namespace engine
