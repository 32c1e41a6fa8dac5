#pragma once
// The crowd workload shared with a peer engine: a squad of 500 trigger spheres running along z and
// weaving in x, 40 chasers closing in on its centre, and 20 of its members firing a volley of
// pooled shots backwards every 6 steps; 600 steps at 60 per second. Game state is kept in doubles
// and handed to the physics as floats. Counted: shot hits, chaser kills and member-chaser overlap
// begins. Defined once here for the benchmark and for the test that checks the counts against the
// engine-free reference below.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace crowd {

constexpr int kMembers = 500;
constexpr int kChasers = 40;
constexpr int kSteps = 600;
constexpr int kShooters = 20;      // members 0..19 fire
constexpr int kVolleyEvery = 6;    // steps
constexpr int kFlightSteps = 150;  // a shot takes part in the tests of its first 150 steps
constexpr int kChaserPoints = 5;
constexpr double kMemberRadius = 0.3;
constexpr double kChaserRadius = 0.5;
constexpr double kShotRadius = 0.1;
constexpr double kChaserStep = 7.0 / 60.0;
constexpr double kShotStep = 20.0 / 60.0;

struct P {
    double x = 0, z = 0;
};

inline P centre(int step) {
    const double t = step / 60.0;
    return {3.0 * std::sin(0.7 * t), 6.0 * t};
}
inline P member_at(int i, int step) {
    const P c = centre(step);
    return {c.x + ((i % 20) - 9.5) * 0.6, c.z - (i / 20) * 0.6};
}
inline P chaser_start(int j) { return {((j % 8) - 3.5) * 2.0, -35.0 - (j / 8) * 2.0}; }
inline P chaser_respawn(int j, int step) {
    const P c = centre(step);
    return {c.x + ((j % 8) - 3.5) * 2.0, c.z - 35.0};
}
// Straight towards c by at most one step's reach, stopping on it.
inline P chase(P p, P c) {
    const double dx = c.x - p.x, dz = c.z - p.z;
    const double d = std::sqrt(dx * dx + dz * dz);
    if (d <= kChaserStep) return c;
    return {p.x + dx / d * kChaserStep, p.z + dz / d * kChaserStep};
}

struct Counts {
    long bullet_hits = 0;
    long chaser_kills = 0;
    long member_chaser_begins = 0;
};

struct Shot {
    int fired = 0;  // step
    P from;
    int slot = -1;  // pooled object (the engine run only)
    bool live = true;
    P at(int step) const { return {from.x, from.z - kShotStep * (step - fired)}; }
};

// What one step's overlaps do to the chasers: each shot on the lowest-numbered chaser it touches
// (`target` per shot, -1 for none), in turn; a kill sends the chaser back with fresh points.
inline void apply_hits(std::vector<Shot>& shots, const std::vector<int>& target, std::vector<P>& chasers,
                       std::vector<int>& points, int step, Counts& counts) {
    for (size_t s = 0; s < shots.size(); ++s) {
        const int j = target[s];
        if (j < 0) continue;
        ++counts.bullet_hits;
        shots[s].live = false;
        if (--points[static_cast<size_t>(j)] == 0) {
            ++counts.chaser_kills;
            points[static_cast<size_t>(j)] = kChaserPoints;
            chasers[static_cast<size_t>(j)] = chaser_respawn(j, step);
        }
    }
}

// The workload without an engine: centre distances, touching counts.
inline Counts reference(int steps) {
    Counts counts;
    std::vector<P> chasers(kChasers);
    std::vector<int> points(kChasers, kChaserPoints);
    for (int j = 0; j < kChasers; ++j) chasers[static_cast<size_t>(j)] = chaser_start(j);
    std::vector<Shot> shots;
    std::vector<int> target;
    std::vector<char> touching(static_cast<size_t>(kMembers * kChasers), 0);
    const auto within = [](P a, P b, double r) {
        return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z) <= r * r;
    };
    for (int k = 0; k < steps; ++k) {
        std::erase_if(shots, [k](const Shot& s) { return !s.live || k >= s.fired + kFlightSteps; });
        if (k % kVolleyEvery == 0)
            for (int i = 0; i < kShooters; ++i) shots.push_back(Shot{k, member_at(i, k)});
        const P c = centre(k);
        for (P& p : chasers) p = chase(p, c);
        for (int i = 0; i < kMembers; ++i) {
            const P m = member_at(i, k);
            for (int j = 0; j < kChasers; ++j) {
                const bool now = within(m, chasers[static_cast<size_t>(j)], kMemberRadius + kChaserRadius);
                char& was = touching[static_cast<size_t>(i * kChasers + j)];
                if (now && !was) ++counts.member_chaser_begins;
                was = now;
            }
        }
        target.assign(shots.size(), -1);
        for (size_t s = 0; s < shots.size(); ++s)
            for (int j = 0; j < kChasers && target[s] < 0; ++j)
                if (within(shots[s].at(k), chasers[static_cast<size_t>(j)], kShotRadius + kChaserRadius)) target[s] = j;
        apply_hits(shots, target, chasers, points, k, counts);
    }
    return counts;
}

// The workload on our physics world: every piece a trigger sphere on a kinematic body, moved
// through its Transform each step. Members, shots and chasers each have a layer; members and shots
// never meet each other or their own kind, nor do chasers meet chasers.
class Scene {
public:
    static constexpr int kMemberLayer = 20, kShotLayer = 21, kChaserLayer = 22;

    Scene() {
        zg::PhysicsWorld& world = engine_->physics();
        for (int a : {kMemberLayer, kShotLayer})
            for (int b : {kMemberLayer, kShotLayer}) world.set_layer_collision(a, b, false);
        world.set_layer_collision(kChaserLayer, kChaserLayer, false);
        for (int i = 0; i < kMembers; ++i) {
            zg::GameObject* o = make("member", kMemberLayer, kMemberRadius);
            members_.push_back(&o->transform());
            place(*members_.back(), member_at(i, 0));
        }
        for (int j = 0; j < kChasers; ++j) {
            zg::GameObject* o = make("chaser", kChaserLayer, kChaserRadius);
            o->add_component<Listener>(*this, j);
            chasers_.push_back(chaser_start(j));
            chaser_objects_.push_back(o);
            place(o->transform(), chasers_.back());
        }
        points_.assign(kChasers, kChaserPoints);
        // Enough shots for a full flight of volleys: the pool never grows during the run.
        for (int s = 0; s < kShooters * (kFlightSteps / kVolleyEvery + 1); ++s) {
            zg::GameObject* o = make("shot", kShotLayer, kShotRadius);
            o->set_active(false);
            free_.push_back(static_cast<int>(pool_.size()));
            pool_.push_back(o);
        }
        shots_.reserve(pool_.size());
        target_.reserve(pool_.size());
    }

    void run_step(int k) {
        // Shots past their flight and those that hit last step go back to the pool.
        std::erase_if(shots_, [&](const Shot& s) {
            if (s.live && k < s.fired + kFlightSteps) return false;
            if (s.live) pool_[static_cast<size_t>(s.slot)]->set_active(false);
            free_.push_back(s.slot);
            return true;
        });
        if (k % kVolleyEvery == 0)
            for (int i = 0; i < kShooters; ++i) {
                Shot s{k, member_at(i, k)};
                s.slot = free_.back();
                free_.pop_back();
                place(pool_[static_cast<size_t>(s.slot)]->transform(), s.from);
                pool_[static_cast<size_t>(s.slot)]->set_active(true);
                shots_.push_back(s);
            }
        const P c = centre(k);
        for (int i = 0; i < kMembers; ++i) place(*members_[static_cast<size_t>(i)], member_at(i, k));
        for (int j = 0; j < kChasers; ++j) {
            P& p = chasers_[static_cast<size_t>(j)];
            p = chase(p, c);
            place(chaser_objects_[static_cast<size_t>(j)]->transform(), p);
        }
        for (const Shot& s : shots_) place(pool_[static_cast<size_t>(s.slot)]->transform(), s.at(k));
        target_.assign(shots_.size(), -1);
        engine_->physics().step(1.0f / 60.0f);
        apply_hits(shots_, target_, chasers_, points_, k, counts);
        // A shot that hit leaves the world at once.
        for (size_t s = 0; s < shots_.size(); ++s)
            if (!shots_[s].live) pool_[static_cast<size_t>(shots_[s].slot)]->set_active(false);
    }

    Counts counts;

private:
    // On each chaser: hears the shots and members that begin to overlap it.
    class Listener : public zg::Component {
    public:
        Listener(Scene& scene, int index) : scene_(scene), index_(index) {}
        void on_trigger_enter(zg::Collider& other) override {
            if (other.game_object().layer() == kMemberLayer) {
                ++scene_.counts.member_chaser_begins;
                return;
            }
            for (size_t s = 0; s < scene_.shots_.size(); ++s)
                if (scene_.pool_[static_cast<size_t>(scene_.shots_[s].slot)] == &other.game_object()) {
                    int& t = scene_.target_[s];
                    if (t < 0 || index_ < t) t = index_;
                    return;
                }
        }

    private:
        Scene& scene_;
        int index_;
    };

    zg::GameObject* make(const char* name, int layer, double radius) {
        zg::GameObject* o = engine_->create(name);
        o->set_layer(layer);
        o->add_component<zg::SphereCollider>(static_cast<float>(radius))->set_trigger(true);
        o->add_component<zg::Rigidbody>()->set_kinematic(true);
        return o;
    }
    static void place(zg::Transform& t, P p) {
        t.set_position({static_cast<float>(p.x), 0.0f, static_cast<float>(p.z)});
    }

    std::unique_ptr<zg::Engine> engine_ = std::make_unique<zg::Engine>();
    std::vector<zg::Transform*> members_;
    std::vector<P> chasers_;
    std::vector<int> points_;
    std::vector<zg::GameObject*> chaser_objects_;
    std::vector<zg::GameObject*> pool_;  // shots
    std::vector<int> free_;
    std::vector<Shot> shots_;
    std::vector<int> target_;  // per shot this step: the lowest chaser it began to touch, or -1
};

}  // namespace crowd
