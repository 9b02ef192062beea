#pragma once

// The renderer records' types, for headers that only name them.
namespace platform::render {

class MeshRenderer;
class RenderSettings;
class Renderer;
class SkinnedMeshRenderer;
class Skybox;
class SpriteRenderer;
class TextMesh;
struct Bounds;
struct Mesh;

}
