#pragma once
// Draws a mesh in a flat colour, lit by the scene's light. The mesh is a built-in
// primitive by name ("box", "sphere", "cylinder", "cone", "capsule", "plane", see
// Primitives.h) or a small mesh given inline:
//   { "type": "MeshRenderer", "vertices": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2],
//     "color": "#e0a030" }
// A colour with alpha below 1 is drawn in the transparent pass, after every opaque mesh.
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T> class Fields;

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Color color{1, 1, 1, 1};
    float emissive = 0;          // 0 lit only .. 1 shows the full colour regardless of light
    bool castShadows = true;
    bool receiveShadows = true;
    bool fog = true;             // fades into the fog gradient beyond its distance
    // One colour over the whole mesh: the light a face turned to the sky gets, no
    // shadows. For thin things lying flat on the ground (the range disc), which cover
    // much of the screen and look the same either way.
    bool flat = false;
    std::vector<Vec3> vertices;  // inline mesh (used when not empty)
    std::vector<int> indices;

    static void Reflect(Fields<MeshRenderer>& f);

    // The mesh drawn; null when the name is unknown or the inline mesh is broken (the
    // content check reports both).
    const MeshData* meshData() const;
    void SetMesh(std::shared_ptr<const MeshData> m);
    bool isTransparent() const { return color.a < 0.999f; }

    void OnEnable() override;
    void OnDisable() override;
    void Validate(LoadContext& ctx) const override;

private:
    friend class RenderWorld;
    // The render world's bookkeeping: whether it counts this renderer as drawn, and
    // whether its entry is still in the world's list (a removal is swept up later).
    bool listed_ = false;
    bool entryKept_ = false;
    mutable std::shared_ptr<const MeshData> resolved_;
    mutable std::string resolvedName_;
    mutable size_t resolvedInline_ = 0;  // vertex + index count the inline mesh was built from
};

}  // namespace engine
