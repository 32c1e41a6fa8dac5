/*
 * Computes a figure's pose as a pure function of action, time, attack style and grip.
 * evaluate_pose turns clip time into a fraction of the act, starts from the stance for the style,
 * then lets act add the motion on top or overwrite parts of it. Attacks go on to a routine with
 * one timeline for each style. Angles are in degrees, and index 1 of a pair is the right side,
 * which holds the weapon. blend_poses mixes two finished poses for a cross-fade.
 */
#include "platform/scene3d/character_pose.h"

#include <algorithm>
#include <cmath>

namespace zg {
namespace {

constexpr float kTau = 2.0f * math::Pi;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Flat at both ends, so motions start and stop gently: 0.25 gives 0.156, 0.5 gives 0.5, and
// anything outside 0 to 1 is clamped first.
float smooth(float v) {
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}
// Progress through [a, b] of p, eased.
float span(float p, float a, float b) { return smooth((p - a) / (b - a)); }
// The phase counts whole cycles, so 0.25 is the peak, 0.75 the trough, and 0 and 1 agree.
float wave(float phase) { return std::sin(kTau * phase); }
float mix(float a, float b, float t) { return a + (b - a) * t; }

// How a figure stands holding what it holds.
CharacterPose stance(AttackStyle style, bool two) {
    CharacterPose p;
    float& right = p.arm_forward[1];
    switch (style) {
        // Auto shares the Punch stance, so a style that was never resolved still gives a usable
        // pose.
        case AttackStyle::Auto:
        case AttackStyle::Punch:
            p.arm_forward[0] = right = 10;
            p.arm_out[0] = p.arm_out[1] = 14;
            break;
        case AttackStyle::Swing:
            right = 25;
            p.item_angle = 20;
            break;
        case AttackStyle::Thrust:
            right = 35;
            p.item_angle = -35;  // the point level, ahead
            break;
        case AttackStyle::Draw: right = 20; break;
        case AttackStyle::Throw: right = 20; break;
        case AttackStyle::Shoot: right = 45; break;
        case AttackStyle::Beam: right = 50; break;
        case AttackStyle::Cast:
            right = 25;
            p.item_angle = -25;  // the staff upright
            break;
    }
    // The left arm copies the right one's angle, so this has to come after the switch has set it.
    if (two || style == AttackStyle::Beam) {
        // The other hand joins the grip.
        p.arm_forward[0] = right;
        p.arm_out[0] = -14;
    }
    return p;
}

// Both arms swinging against the legs; the weapon arm swings less.
void stride(CharacterPose& p, float phase, float legs, float arms, float bob, bool two) {
    // Walking at phase 0.25 puts the legs at +28 and -28 and moves the left arm by -24 and the
    // right by +12. A two-handed grip cuts both arms to 7.2, which keeps the hands near each
    // other.
    const float s = wave(phase);
    p.leg_forward[0] += legs * s;
    p.leg_forward[1] -= legs * s;
    p.arm_forward[0] -= (two ? 0.3f : 1.0f) * arms * s;
    p.arm_forward[1] += (two ? 0.3f : 0.5f) * arms * s;
    // Two steps a cycle, a bob on each.
    p.lift += bob * 0.5f * (1 - std::cos(2 * kTau * phase));
}

// q runs from 0 to 1 over the act, and p arrives holding the stance. Each style cuts q into
// overlapping or adjoining eased spans, one for each part of the movement. `right` is a reference
// into p, so writing it moves the weapon arm straight away.
void attack(CharacterPose& p, AttackStyle style, float q, bool two) {
    float& right = p.arm_forward[1];
    switch (style) {
        case AttackStyle::Auto:
        case AttackStyle::Punch: {
            const float out = span(q, 0.15f, 0.35f) * (1 - span(q, 0.55f, 1.0f));
            // The arm first draws back 25 degrees, from 10 to -15 at q 0.15, then reaches 90 by
            // 0.35 and stays out until 0.55. The pull fades as the punch extends, so the two don't
            // add up.
            right = mix(right, 90, out) - 25 * span(q, 0, 0.15f) * (1 - out);
            p.twist += 25 * out - 15 * span(q, 0, 0.15f) * (1 - out);
            p.lean += 10 * out;
            break;
        }
        case AttackStyle::Swing: {
            const float up = span(q, 0.0f, 0.35f), down = span(q, 0.35f, 0.55f), back = span(q, 0.6f, 1.0f);
            const float raised = mix(right, 165, up);
            // The arm goes from 25 up to 165 at q 0.35, down to 35 at 0.55, and from 0.6 eases
            // back to the stance's 25.
            right = mix(mix(raised, 35, down), stance(style, two).arm_forward[1], back);
            p.item_angle = mix(mix(p.item_angle, 10, up), 45, down) * (1 - back) + p.item_angle * back;
            p.twist += (-20 * up + 45 * down) * (1 - back);
            p.lean += (-5 * up + 20 * down) * (1 - back);
            // Copied after the right arm is final, so both hands stay on the weapon through the
            // whole stroke.
            if (two) p.arm_forward[0] = right;
            break;
        }
        case AttackStyle::Thrust: {
            const float pull = span(q, 0.0f, 0.3f), lunge = span(q, 0.3f, 0.45f), back = span(q, 0.6f, 1.0f);
            const float reach = (1 - back) * lunge;
            // The pull takes the arm from 35 back to 5 at q 0.3; the lunge then cancels the pull
            // while carrying the arm to 90 by 0.45. From 0.6 reach falls to 0 and the arm returns
            // to 35.
            right = mix(mix(right, 5, pull * (1 - lunge)), 90, reach);
            p.item_angle = mix(p.item_angle, -90, reach);
            p.twist += -25 * pull * (1 - lunge) + 25 * reach;
            p.advance += 0.12f * reach;
            p.lean += 15 * reach;
            p.leg_forward[0] += 25 * reach;
            p.leg_forward[1] -= 15 * reach;
            break;
        }
        case AttackStyle::Draw: {
            const float raise = span(q, 0.0f, 0.2f), draw = span(q, 0.15f, 0.55f), loose = span(q, 0.6f, 0.68f),
                        back = span(q, 0.75f, 1.0f);
            const float aim = raise * (1 - back);
            right = mix(right, 90, aim);
            // The drawing hand comes back to the chin as the string is pulled.
            p.arm_forward[0] = mix(p.arm_forward[0], 95, aim);
            // Once raised, the drawing arm sits at -35, moves to -50 at full draw and springs back
            // to -35 within the short loose, from q 0.6 to 0.68.
            p.arm_out[0] = mix(p.arm_out[0], -35 - 15 * draw * (1 - loose), aim);
            p.twist += (-25 * draw + 20 * loose) * (1 - back);
            p.lean -= 5 * aim;
            break;
        }
        case AttackStyle::Throw: {
            const float wind = span(q, 0.0f, 0.4f), hurl = span(q, 0.4f, 0.55f), back = span(q, 0.65f, 1.0f);
            right = mix(mix(right, 200, wind), 70, hurl);
            // The line before has already overwritten the right arm, so the angle to return to is
            // taken from a new stance. In all the arm goes 20, 200, 70 and back to 20.
            right = mix(right, stance(style, two).arm_forward[1], back);
            p.twist += (-30 * wind + 50 * hurl) * (1 - back);
            p.lean += (-10 * wind + 25 * hurl) * (1 - back);
            p.arm_forward[0] += 40 * wind * (1 - hurl);
            // The item leaves the hand at q 0.5, in the middle of the hurl, and stays hidden until
            // the arm is fully back at q 1.
            p.item_shown = q < 0.5f ? 1.0f : (back >= 1 ? 1.0f : 0.0f);
            break;
        }
        case AttackStyle::Shoot: {
            const float aim = span(q, 0.0f, 0.15f) * (1 - span(q, 0.8f, 1.0f));
            // The recoil starts at full strength just after q 0.35 and dies away quickly: 0.1
            // later it is down to about 0.17, or 3 of its 18 degrees.
            const float kick = q > 0.35f ? std::exp(-(q - 0.35f) * 18) : 0.0f;
            right = mix(right, 90, aim) + 18 * kick;
            if (two) {
                p.arm_forward[0] = right;
                p.arm_out[0] = -18;
            }
            p.lean -= 8 * kick;
            p.advance -= 0.03f * kick;
            p.head_pitch -= 5 * aim;
            break;
        }
        case AttackStyle::Beam: {
            const float brace = span(q, 0.0f, 0.15f) * (1 - span(q, 0.85f, 1.0f));
            // A tremor while the beam runs, as if holding back its force.
            const float shake = q > 0.2f && q < 0.85f ? 1.5f * std::sin(q * 220.0f) : 0.0f;
            right = mix(right, 90, brace) + shake;
            // Copied with the tremor already added, so both hands shake as one on the weapon.
            p.arm_forward[0] = right;
            p.arm_out[0] = mix(p.arm_out[0], -16, brace);
            p.lean -= 6 * brace;
            p.lift -= 0.03f * brace;
            p.leg_out[0] = p.leg_out[1] = 12 * brace;
            p.leg_forward[0] += 12 * brace;
            p.leg_forward[1] -= 8 * brace;
            // The lens is at full glow from q 0.25 to 0.8. It lights after the brace begins and
            // starts to fade before the brace is released.
            p.glow = span(q, 0.1f, 0.25f) * (1 - span(q, 0.8f, 0.95f));
            break;
        }
        case AttackStyle::Cast: {
            const float raise = span(q, 0.0f, 0.3f), point = span(q, 0.3f, 0.5f), back = span(q, 0.65f, 1.0f);
            const float a = (1 - back);
            const float arm = mix(mix(right, 150, raise), 80, point);
            right = mix(arm, right, back);
            // Taking away the arm's own angle keeps the staff upright as the arm moves: at q 0.3
            // the arm is at 150 and the item at -150. At full point it is -80 + 60 = -20, and at
            // the end -25, which is the stance again. This needs the final value of `right` from
            // the line above.
            p.item_angle = -right + mix(0.0f, 60.0f, point * a);  // upright, then tipped at the target
            p.arm_forward[0] += 30 * raise * a;
            p.lean += (-8 * raise + 12 * point) * a;
            p.glow = span(q, 0.2f, 0.45f) * (1 - span(q, 0.6f, 0.9f));
            break;
        }
    }
}

// Actions that use += keep the way the weapon is held in the stance, while those that use =
// replace it. Cyclic motions read phase and one-time acts read progress.
void act(CharacterPose& p, const ActionTime& at, float phase, float progress, AttackStyle style, bool two) {
    switch (at.action) {
        case CharacterAction::Idle:
            p.lift += 0.008f * (0.5f + 0.5f * wave(phase));
            p.arm_out[0] += 2 * wave(phase);
            p.arm_out[1] += 2 * wave(phase);
            p.head_pitch += 2 * wave(phase + 0.2f);
            break;
        case CharacterAction::Walk:
            stride(p, phase, 28, 24, 0.015f, two);
            p.lean += 4;
            break;
        case CharacterAction::Run:
            stride(p, phase, 48, 45, 0.035f, two);
            p.lean += 16;
            p.head_pitch -= 10;
            p.cape_lift = 0.8f;
            break;
        case CharacterAction::RunBack:
            // wave(1 - phase) is -wave(phase), so the limbs swing opposite to Run, while the bob
            // stays the same.
            stride(p, 1 - phase, 36, 28, 0.03f, two);
            p.lean -= 10;
            p.cape_lift = 0.3f;
            break;
        case CharacterAction::Attack: attack(p, style, progress, two); break;
        case CharacterAction::Hit: {
            // The flinch peaks at 0.15 of the act, holds to 0.3, then eases out to nothing by the
            // end, so the figure finishes in its stance.
            const float k = span(progress, 0.0f, 0.15f) * (1 - span(progress, 0.3f, 1.0f));
            p.lean -= 22 * k;
            p.advance -= 0.06f * k;
            p.head_pitch -= 15 * k;
            p.arm_out[0] += 25 * k;
            p.arm_out[1] += 25 * k;
            break;
        }
        case CharacterAction::Die: {
            const float stagger = span(progress, 0.0f, 0.2f);
            // Accelerating like a toppling body, then a small bounce on the ground.
            const float drop = clamp01((progress - 0.15f) / 0.55f);
            const float bounce = progress > 0.7f ? std::sin(clamp01((progress - 0.7f) / 0.2f) * math::Pi) : 0.0f;
            // Squaring drop makes the fall speed up: at progress 0.425 drop is 0.5 and the body
            // has tipped only 22.5 degrees. It reaches 90 at 0.7, rebounds to 83 at 0.8 and is
            // flat again from 0.9.
            p.fall = 90 * drop * drop - 7 * bounce;
            p.lift += 0.06f * drop;  // lie on the back, not in the ground
            p.lean -= 15 * stagger * (1 - drop);
            p.arm_forward[0] = mix(p.arm_forward[0], 150, stagger);
            p.arm_forward[1] = mix(p.arm_forward[1], 140, stagger);
            p.arm_out[0] = p.arm_out[1] = mix(12, 55, stagger);
            p.leg_out[0] = p.leg_out[1] = 10 * drop;
            p.head_pitch += 20 * stagger;
            break;
        }
        case CharacterAction::Victory: {
            // Two hops a cycle, arms up and waving.
            const float hop = std::abs(wave(phase));
            p.lift += 0.12f * hop;
            p.arm_forward[0] = p.arm_forward[1] = 20;
            p.arm_out[0] = 150 + 15 * wave(2 * phase);
            p.arm_out[1] = 150 - 15 * wave(2 * phase);
            p.leg_forward[0] = p.leg_forward[1] = 10 * hop;
            p.head_pitch += 12;
            p.item_angle = 0;
            break;
        }
        case CharacterAction::Jump: {
            // There are two crouches, one before take-off that peaks at 0.15 and one on landing
            // that peaks at 0.9; both are gone by progress 1.
            const float crouch = span(progress, 0.0f, 0.15f) * (1 - span(progress, 0.15f, 0.3f)) +
                                 span(progress, 0.8f, 0.9f) * (1 - span(progress, 0.9f, 1.0f));
            const float air = clamp01((progress - 0.2f) / 0.6f);
            // A parabola that is 0 at take-off and landing and 1 halfway, at progress 0.5, where
            // the lift is 0.15.
            const float height = air > 0 && air < 1 ? 4 * air * (1 - air) : 0.0f;
            // In place: a small hop; the game's own movement adds the real height.
            p.lift += 0.15f * height - 0.05f * crouch;
            const float tuck = std::sin(air * math::Pi);
            p.leg_forward[0] += 45 * tuck + 20 * crouch;
            p.leg_forward[1] += 25 * tuck + 20 * crouch;
            p.arm_forward[0] = mix(p.arm_forward[0], 150, tuck) - 30 * crouch;
            p.arm_forward[1] = mix(p.arm_forward[1], 150, tuck) - 30 * crouch;
            p.lean += 12 * crouch;
            break;
        }
        case CharacterAction::FlyUp:
            p.arm_out[0] = 150 + 10 * wave(2 * phase);
            p.arm_out[1] = 150 + 10 * wave(2 * phase);
            p.arm_forward[0] = p.arm_forward[1] = 15;
            p.leg_forward[0] = -5;
            p.leg_forward[1] = 5;
            p.lean -= 5;
            p.head_pitch += 15;
            p.cape_lift = 0.2f;
            break;
        case CharacterAction::FlyDown:
            // The opposite signs send one arm up as the other goes down, unlike FlyUp, where both
            // beat together.
            p.arm_out[0] = 100 + 25 * wave(2 * phase);
            p.arm_out[1] = 100 - 25 * wave(2 * phase);
            p.arm_forward[0] = p.arm_forward[1] = 30;
            p.leg_forward[0] = 25 * wave(2 * phase);
            p.leg_forward[1] = -25 * wave(2 * phase);
            p.lean += 10;
            p.head_pitch -= 10;
            p.cape_lift = 1.0f;
            break;
        case CharacterAction::Spin:
            // One full turn a cycle, so a looping clip wraps from 360 to 0 without a visible jump.
            p.yaw = 360 * phase;
            p.arm_out[0] = p.arm_out[1] = 85;
            p.arm_forward[0] = p.arm_forward[1] = 0;
            p.lift += 0.03f;
            p.cape_lift = 1.0f;
            break;
    }
}

}  // namespace

// A style set on the look wins; only Auto asks the right-hand item.
AttackStyle resolved_attack_style(const CharacterLook& look) {
    return look.attack_style == AttackStyle::Auto ? attack_style_for(look.item) : look.attack_style;
}

CharacterPose evaluate_pose(const ActionTime& at, AttackStyle style, bool two_handed_grip) {
    // A missing or zero length takes the action's default, which also keeps the division below
    // from dividing by zero.
    const float length = at.length > 0 ? at.length : default_action_length(at.action);
    const float cycles = std::max(at.time, 0.0f) / length;
    // A looping clip counts on; a one-shot one holds its last pose.
    const float phase = at.loop ? cycles - std::floor(cycles) : std::min(cycles, 1.0f);
    const float progress = at.loop ? phase : std::min(cycles, 1.0f);
    // The stance has to come first, because act adds to its angles and blends away from them.
    CharacterPose p = stance(style, two_handed_grip);
    act(p, at, phase, progress, style, two_handed_grip);
    return p;
}

// Gives a at t 0 and b at t 1. Each field is copied by hand, so one added to the pose later needs
// a line here, or blended poses would keep its default.
CharacterPose blend_poses(const CharacterPose& a, const CharacterPose& b, float t) {
    t = clamp01(t);
    CharacterPose r;
    const auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    r.lift = lerp(a.lift, b.lift);
    r.advance = lerp(a.advance, b.advance);
    r.fall = lerp(a.fall, b.fall);
    r.yaw = lerp(a.yaw, b.yaw);
    r.roll = lerp(a.roll, b.roll);
    r.lean = lerp(a.lean, b.lean);
    r.twist = lerp(a.twist, b.twist);
    r.head_pitch = lerp(a.head_pitch, b.head_pitch);
    r.head_yaw = lerp(a.head_yaw, b.head_yaw);
    for (int i = 0; i < 2; ++i) {
        r.arm_forward[i] = lerp(a.arm_forward[i], b.arm_forward[i]);
        r.arm_out[i] = lerp(a.arm_out[i], b.arm_out[i]);
        r.leg_forward[i] = lerp(a.leg_forward[i], b.leg_forward[i]);
        r.leg_out[i] = lerp(a.leg_out[i], b.leg_out[i]);
    }
    r.item_angle = lerp(a.item_angle, b.item_angle);
    r.cape_lift = lerp(a.cape_lift, b.cape_lift);
    r.glow = lerp(a.glow, b.glow);
    // A thrown item is in the hand or not; it follows the pose that dominates.
    r.item_shown = t < 0.5f ? a.item_shown : b.item_shown;
    return r;
}

}  // namespace zg
