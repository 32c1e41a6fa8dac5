#pragma once
// Draws every enabled CharacterModel the main camera sees as a figure of primitives posed from
// its Animator, and the outline band of those under an enabled Outline.
//
// Figures of one kind (the same headgear, items and extras at the same detail level) share one
// mesh (character_figure.h) and go out in one instanced draw call; each figure's bones and colours
// are a row of a float texture written once a frame. So a crowd costs a draw call per kind and
// about the triangles it shows. Figures small on the screen use coarser meshes that drop the small
// pieces (eyes, pads, sword tips): the software rasteriser's cost follows the triangle count, and
// at 30 pixels tall the difference does not show.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene3d/crowd_pose_cache.h"
#include "render/characters/character_figure.h"
#include "render/characters/character_mesh_builder.h"
#include "render/gl/shader_program.h"
#include "render/mesh/outlined_set.h"
#include "render/render_feature.h"
#include "render/render_stats.h"
#include "render/seen_set.h"

namespace zg {

class CharacterModel;
class Outline;

class CharacterFeature final : public RenderFeature {
public:
    CharacterFeature(const GlFunctions& gl, RenderStats& stats);
    ~CharacterFeature() override;
    bool init(std::string& error);

    void collect(const FrameContext& frame, uint16_t feature_id, DrawList& list) override;
    void draw(const FrameContext& frame, RenderPass pass, std::span<const DrawItem> items) override;

    // Half the figure's height on the screen, in pixels, from which each finer level is used
    // (level 0 from the first).
    static constexpr float kDetailRadius[kCharacterDetailLevels - 1] = {50.0f, 26.0f};
    static int detail_for(float screen_half_height);
    // From this many crowd figures drawn in a frame, crowd figures take a level coarser than
    // their size gives.
    static constexpr uint32_t kBigCrowd = 120;
    // Kinds of figure met so far (each a mesh on the GPU, kept for the feature's life).
    size_t figure_kinds() const { return figures_.size(); }

private:
    struct GpuFigure {
        GLuint vertex_array = 0, vertex_buffer = 0, index_buffer = 0;
        GLsizei index_count = 0;
    };
    static constexpr uint32_t kOwnPose = ~0u;
    struct Record {
        const CharacterModel* model;
        const Outline* outline;
        uint32_t figure;
        uint32_t pose;  // in crowd_poses_, or kOwnPose
    };
    struct Group {
        uint32_t figure, first_row, count;
    };
    struct OutlineDraw {
        uint32_t figure, row;
    };
    // A screen-space figure: its row, and the projection that stands it in its UI rectangle.
    struct UiFigure {
        uint32_t figure, row;
        Mat4 view_projection;
    };
    // Draw-list indices from here on are UI figures (index - kUiItemBase into ui_).
    static constexpr uint32_t kUiItemBase = 2;

    uint32_t figure_for(uint32_t key, const FigureKey& k);
    void write_row(uint32_t row, const CharacterModel& model, const Outline* outline, const Mat4& world,
                   uint32_t pose = kOwnPose);
    // False when a crowd figure of the same kind already stands there in the same pose and colours.
    bool first_on_spot(const CharacterModel& model, uint32_t figure, uint32_t pose, const Mat4& world);
    // The UI figures' pending records; false when the model has no rectangle on a drawn canvas.
    bool collect_ui(const FrameContext& frame, const CharacterModel& model, uint16_t id, DrawList& list);
    void draw_ui(const FrameContext& frame, std::span<const DrawItem> items);
    void upload_rows();
    void set_lit_uniforms(const FrameContext& frame);
    void draw_figure(uint32_t figure, uint32_t first_row, uint32_t count, GLint first_row_uniform);

    const GlFunctions& gl_;
    RenderStats& stats_;
    ShaderProgram lit_;
    ShaderProgram outline_;
    struct {
        GLint figures, first_row, view_projection, camera_position, camera_forward, to_light, light_color, ambient, fog,
            fog_color;
    } lit_u_{};
    struct {
        GLint figures, first_row, view_projection, pixel_to_ndc, expand;
    } outline_u_{};
    GLuint rows_texture_ = 0;
    uint32_t rows_capacity_ = 0;
    uint32_t max_rows_ = 0;
    bool warned_full_ = false;

    std::vector<GpuFigure> figures_;
    std::unordered_map<uint32_t, uint32_t> figure_by_key_;

    // Per-frame storage, kept between frames so steady frames allocate nothing.
    std::vector<Record> records_;
    CrowdPoseCache crowd_poses_;
    SeenSet drawn_;  // crowd figures drawn this frame
    uint32_t crowd_drawn_ = 0;
    std::vector<uint32_t> counts_;  // figures of each kind this frame
    std::vector<Group> groups_;
    std::vector<uint32_t> next_row_;
    std::vector<OutlineDraw> outlines_;
    std::vector<UiFigure> ui_;
    std::vector<const CharacterModel*> ui_models_;
    std::vector<float> rows_;  // kFigureTexels RGBA texels a figure
    bool uploaded_ = false;
    OutlinedSet<CharacterModel> outlined_;
};

}  // namespace zg
