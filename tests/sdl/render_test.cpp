// Real frames of the fixture scene, checked by their pixels: what is shown is drawn, what is
// hidden is not, every state that the players must see changes the picture where it should.
// No golden images: a font update must not break these.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "looks/board_looks.h"
#include "platform/sdl/looks.h"
#include "sdl/sdl_fixture.h"

namespace dicedare {
namespace {

using sdltest::FixtureRun;
using sdltest::Frame;

int differing(const Frame& a, const Frame& b, FixtureRun::Bounds r) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += a.at(x, y) != b.at(x, y) ? 1 : 0;
  return n;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(run.loaded()) << run.runtime().error(); }
  FixtureRun run;
};

TEST_F(RenderTest, FrameHasTheScenesSizeAndShowsThePanelOverTheBackdrop) {
  const Frame f = run.render();
  ASSERT_EQ(f.w, 1280);
  ASSERT_EQ(f.h, 720);
  // The white panel stands out from the dark backdrop around it.
  const auto b = run.bounds("panel");
  const int cx = (b.x0 + b.x1) / 2, y = b.y1 - 30;  // below the title, inside the panel
  EXPECT_GT(Frame::r(f.at(cx, y)), 240);
  EXPECT_GT(Frame::b(f.at(cx, y)), 240);
  EXPECT_LT(Frame::r(f.at(cx, b.y1 + 40)), 120);
}

TEST_F(RenderTest, HiddenObjectsDrawNothingWhateverTheyHold) {
  const Frame before = run.render();
  const auto area = run.bounds("hiddenPanel");
  EXPECT_EQ(before.count(area.x0, area.y0, area.x1, area.y1,
                         [](std::uint32_t p) { return Frame::r(p) > 200 && Frame::g(p) < 80; }),
            0);
  // Changing what a hidden object looks like, or its hidden child's text, changes no pixel.
  run.object("hiddenPanel").look.fill = {0, 0, 255, 255};
  run.object("hiddenText").label->text = "still hidden";
  EXPECT_EQ(differing(before, run.render(), {0, 0, 1280, 720}), 0);
  // Shown, it covers its area.
  run.object("hiddenPanel").own_shown = true;
  const Frame shown = run.render();
  EXPECT_GT(shown.count(area.x0, area.y0, area.x1, area.y1,
                        [](std::uint32_t p) { return Frame::b(p) > 200 && Frame::r(p) < 60; }),
            (area.x1 - area.x0) * (area.y1 - area.y0) / 2);
}

// Each change that players must notice shows in the object's own box, also when the scene
// had kept still long enough to be drawn from the layer of still objects, and that frame is
// the very frame a fresh renderer draws.
TEST_F(RenderTest, EveryVisibleChangeShowsInItsObjectsBox) {
  struct Case {
    const char* what;
    const char* object;
    std::function<void(FixtureRun&)> change;
    std::function<void(FixtureRun&)> before = [](FixtureRun&) {};
  };
  auto focus_field = [](FixtureRun& r) { r.runtime().set_focus(r.scene().find_any("field")); };
  const Case cases[] = {
      {"a label in Chinese", "zh", [](FixtureRun& r) { r.object("zh").own_shown = false; }},
      {"a label in Greek", "el", [](FixtureRun& r) { r.object("el").own_shown = false; }},
      {"a label in Turkish", "tr", [](FixtureRun& r) { r.object("tr").own_shown = false; }},
      {"the card text", "cezaP",
       [](FixtureRun& r) { r.object("cezaP").label->text = "Do ten push-ups."; }},
      {"a button pressed", "go", [](FixtureRun& r) { r.object("go").button->pressed_until = 1e9; }},
      {"a button refusing taps", "go",
       [](FixtureRun& r) { r.object("go").button->interactable = false; }},
      {"a button whose operation would refuse", "go",
       [](FixtureRun& r) { r.object("go").button->dimmed = true; }},
      {"a button under the mouse", "go",
       [](FixtureRun& r) {
         const SceneObject& go = r.object("go");
         r.runtime().pointer_at(go.position.x, go.position.y);
       }},

      {"text typed into a field", "field",
       [](FixtureRun& r) { r.object("field").input->text = "Sing"; }},
      {"a field taking the keyboard", "field", focus_field},
      {"the caret blinking", "field", [](FixtureRun& r) { r.runtime().frame(0.7f); },
       [&](FixtureRun& r) {
         focus_field(r);
         r.object("dice").touchable = false;  // its glow would follow the clock too
       }},
      {"the dice face", "dice",
       [](FixtureRun& r) {
         r.object("dice").image = r.runtime().sprites().intern("DiceSides/2.png");
       }},
      {"a token's colour", "Player1",
       [](FixtureRun& r) {
         r.object("Player1").look.fill = {40, 200, 90, 255};
       }},
      {"a token moving", "Player1", [](FixtureRun& r) { r.object("Player1").position.y += 20; }},
      {"a square's kind", "sq1", [](FixtureRun& r) { r.object("sq1").look.kind = "dare"; }},
      {"a winner banner hidden", "winner",
       [](FixtureRun& r) { r.object("winner").own_shown = false; }},
      {"the panel hidden", "panel", [](FixtureRun& r) { r.object("panel").own_shown = false; }},
  };
  for (const Case& c : cases) {
    FixtureRun fresh;
    ASSERT_TRUE(fresh.loaded());
    c.before(fresh);
    sdltest::LiveRenderer live(1280, 720, fresh.assets());
    live.settle(fresh.view());
    const Frame before = live.draw(fresh.view());
    ASSERT_GT(live.scene.layered_objects(), 0u) << c.what;
    // A window draws a frame only when it changed: this one must, the one before must not.
    EXPECT_FALSE(live.scene.changed(fresh.view())) << c.what;
    c.change(fresh);
    EXPECT_TRUE(live.scene.changed(fresh.view())) << c.what;
    const Frame after = live.draw(fresh.view());
    EXPECT_GT(differing(before, after, fresh.bounds(c.object)), 40) << c.what;
    EXPECT_EQ(differing(after, fresh.render(), {0, 0, 1280, 720}), 0) << c.what;
    // Once the change has settled the layer takes it in again, drawn once, not twice.
    const std::size_t layered = live.scene.layered_objects();
    live.settle(fresh.view());
    EXPECT_GT(live.scene.layered_objects(), layered) << c.what;
    EXPECT_EQ(differing(live.draw(fresh.view()), fresh.render(), {0, 0, 1280, 720}), 0) << c.what;
  }
}

// The dice offered to a tap pulses, then rests lit: a screen left alone asks for no frames.
TEST_F(RenderTest, AStillScreenNeedsNoFrameOnceTheDiceGlowHasRested) {
  sdltest::LiveRenderer live(1280, 720, run.assets());
  live.draw(run.view());
  const double pulsing = live.scene.next_change(run.view());
  EXPECT_GT(pulsing, run.runtime().time());
  EXPECT_LT(pulsing, run.runtime().time() + 0.5);
  run.runtime().frame(static_cast<float>(dice_glow_seconds) + 1);
  EXPECT_TRUE(live.scene.changed(run.view()));  // the glow moved on to its resting step
  live.draw(run.view());
  EXPECT_EQ(live.scene.next_change(run.view()), std::numeric_limits<double>::infinity());
  run.runtime().frame(30);
  EXPECT_FALSE(live.scene.changed(run.view()));
}

// The focus ring lies over everything, around the control in it, and goes with the focus.
TEST_F(RenderTest, TheFocusRingShowsAroundTheControlInIt) {
  sdltest::LiveRenderer live(1280, 720, run.assets());
  live.settle(run.view());
  const Frame before = live.draw(run.view());
  run.runtime().key(Key::Tab);
  ASSERT_EQ(run.runtime().key_focus(), run.scene().find_any("go"));
  const Frame ringed = live.draw(run.view());
  auto around = run.bounds("go");
  around = {around.x0 - 6, around.y0 - 6, around.x1 + 6, around.y1 + 6};
  EXPECT_GT(differing(before, ringed, around), 400);
  EXPECT_EQ(differing(before, ringed, {0, 0, 1280, 720}), differing(before, ringed, around));
  EXPECT_EQ(differing(ringed, run.render(), {0, 0, 1280, 720}), 0);
  run.runtime().pointer_down(5, 5);  // the pointer takes over: the ring goes
  run.runtime().frame(0.016f);
  EXPECT_EQ(differing(before, live.draw(run.view()), {0, 0, 1280, 720}), 0);
}

// The ring is two-toned, near white inside near black: whatever lies behind it, one of the
// two stands out from it by at least 4 to 1 (the lighter the background, the more the dark
// band does; the darker, the more the white one does).
TEST_F(RenderTest, TheFocusRingHasADarkAndAWhiteBand) {
  auto luminance = [](std::uint32_t p) {
    auto lin = [](int c) {
      const double v = c / 255.0;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(Frame::r(p)) + 0.7152 * lin(Frame::g(p)) + 0.0722 * lin(Frame::b(p));
  };
  for (const Color fill : {Color{255, 200, 69, 255}, Color{255, 255, 255, 255},
                           Color{34, 30, 48, 255}, Color{46, 204, 113, 255}}) {
    FixtureRun fresh;
    ASSERT_TRUE(fresh.loaded());
    fresh.object("go").look.fill = fill;
    sdltest::LiveRenderer live(1280, 720, fresh.assets());
    live.settle(fresh.view());
    const Frame before = live.draw(fresh.view());
    fresh.runtime().key(Key::Tab);
    const Frame ringed = live.draw(fresh.view());
    const auto box = fresh.bounds("go");
    int dark = 0, light = 0;
    for (int y = box.y0 - 5; y < box.y1 + 5; ++y)
      for (int x = box.x0 - 5; x < box.x1 + 5; ++x) {
        if (ringed.at(x, y) == before.at(x, y)) continue;
        const double l = luminance(ringed.at(x, y));
        dark += l <= 0.02 ? 1 : 0;
        light += l >= 0.9 ? 1 : 0;
      }
    EXPECT_GT(dark, 200) << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
    EXPECT_GT(light, 200) << int(fill.r) << "," << int(fill.g) << "," << int(fill.b);
  }
}

TEST_F(RenderTest, LabelsInEveryScriptLeaveInkInTheirBox) {
  const Frame f = run.render();
  for (const char* name : {"zh", "el", "tr", "panelTitle"}) {
    const auto b = run.bounds(name);
    // White text on the dark backdrop, dark text on the white panel: count strong contrast.
    const int ink = f.count(b.x0, b.y0, b.x1, b.y1, [&](std::uint32_t p) {
      const int luma = Frame::r(p) + Frame::g(p) + Frame::b(p);
      return std::string(name) == "panelTitle" ? luma < 300 : luma > 600;
    });
    EXPECT_GT(ink, 150) << name;
  }
}

TEST_F(RenderTest, RefusedButtonIsGreyedOut) {
  const Frame f = run.render();
  auto saturation = [&](const char* name) {
    const auto b = run.bounds(name);
    long total = 0;
    int n = 0;
    for (int y = b.y0 + 10; y < b.y1 - 10; ++y)
      for (int x = b.x0 + 20; x < b.x1 - 20; ++x) {
        const std::uint32_t p = f.at(x, y);
        total += std::max({Frame::r(p), Frame::g(p), Frame::b(p)}) -
                 std::min({Frame::r(p), Frame::g(p), Frame::b(p)});
        ++n;
      }
    return total / std::max(1, n);
  };
  // Same face colour in the scene; only the refused one is washed out.
  EXPECT_GT(saturation("go"), 150);
  EXPECT_LT(saturation("refused"), 60);
}

TEST_F(RenderTest, SquaresOfEachKindHaveTheirOwnColourAndAMark) {
  const Frame f = run.render();
  std::vector<std::uint32_t> colours;
  for (int i = 0; i <= 6; ++i) {
    const auto b = run.bounds("sq" + std::to_string(i));
    // The face colour, just inside the lower left corner...
    const std::uint32_t face = f.at(b.x0 + 10, b.y1 - 12);
    for (std::uint32_t other : colours) {
      const int distance = std::abs(Frame::r(face) - Frame::r(other)) +
                           std::abs(Frame::g(face) - Frame::g(other)) +
                           std::abs(Frame::b(face) - Frame::b(other));
      EXPECT_GT(distance, 60) << "square " << i << " looks like an earlier kind";
    }
    colours.push_back(face);
    // ...and a mark in the middle that is not the face colour.
    const int mark = f.count(b.x0 + 15, b.y0 + 15, b.x1 - 15, b.y1 - 15, [&](std::uint32_t p) {
      return std::abs(Frame::r(p) - Frame::r(face)) + std::abs(Frame::g(p) - Frame::g(face)) +
                 std::abs(Frame::b(p) - Frame::b(face)) >
             150;
    });
    EXPECT_GT(mark, 40) << "square " << i << " has no mark";
  }
  for (const char* kind : {"start", "question", "dare", "luck", "song", "continue", "finish"})
    EXPECT_NE(square_look(kind), nullptr) << kind;
}

TEST_F(RenderTest, AdOverlayCoversTheSceneWithItsCloseButton) {
  FrameView v = run.view();
  const Frame plain = run.render(v);
  v.ad.showing = true;
  v.ad.rewarded = true;
  v.ad.unit_id = "unit-7";
  v.ad.seconds_left = 3;
  v.texts.advert_ends_in = "Ends in {n} s";
  v.texts.advert_can_close = "You can close it now";
  v.texts.advert_watch_to_end = "Watch to the end to earn your reward";
  v.texts.advert_reward_earned = "Reward earned!";
  const Frame ad = run.render(v);
  const AdLayout layout = ad_layout(1280, 720);
  // The scene around the panel is dimmed...
  EXPECT_LT(Frame::r(ad.at(40, 360)) + Frame::g(ad.at(40, 360)),
            Frame::r(plain.at(40, 360)) + Frame::g(plain.at(40, 360)));
  // ...the panel is light, and the close button is a dark disc inside it, top right.
  const auto& p = layout.panel;
  EXPECT_GT(Frame::g(ad.at(static_cast<int>(p.x + 10), static_cast<int>(p.y + p.h - 10))), 230);
  const auto& x = layout.close;
  EXPECT_GT(x.x, p.x + p.w / 2);
  EXPECT_LT(x.y, p.y + p.h / 4);
  EXPECT_LT(Frame::g(ad.at(static_cast<int>(x.x + 6), static_cast<int>(x.cy()))), 80);
  // The countdown and the reward note change with the seconds left.
  v.ad.seconds_left = 0;
  const Frame done = run.render(v);
  EXPECT_GT(differing(ad, done,
                      {static_cast<int>(p.x), static_cast<int>(p.y + p.h * 0.74f),
                       static_cast<int>(p.x + p.w), static_cast<int>(p.y + p.h)}),
            100);
}

TEST_F(RenderTest, UnsavedProgressShowsASmallNoteInTheBottomLeftCornerOnly) {
  FrameView v = run.view();
  const Frame plain = run.render(v);
  v.unsaved = true;
  const Frame note = run.render(v);
  EXPECT_GT(differing(plain, note, {0, 660, 460, 720}), 500);
  EXPECT_EQ(differing(plain, note, {0, 0, 1280, 660}), 0);
  EXPECT_EQ(differing(plain, note, {460, 0, 1280, 720}), 0);
}

TEST_F(RenderTest, SceneIsLetterboxedIntoAnOutputOfAnotherShape) {
  // A square output: the 16:9 scene fills its width, centred, with bars above and below.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 640, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_TRUE(renderer);
  {
    SceneRenderer r(renderer.get(), run.assets(), board_painters());
    r.draw(run.view());
    EXPECT_EQ(r.viewport().w, 640);
    EXPECT_EQ(r.viewport().h, 360);
    EXPECT_EQ(r.viewport().y, 140);
  }
  const Frame f = sdltest::pixels_of(surface.get());
  const Frame full = run.render();
  // Bars are plain; the panel's white appears at half scale inside the band.
  EXPECT_EQ(f.at(320, 20), f.at(10, 630));
  const auto b = run.bounds("panel");
  EXPECT_GT(Frame::r(f.at((b.x0 + b.x1) / 4, 140 + (b.y1 - 30) / 2)), 240);
  EXPECT_NE(f.at(320, 20), full.at(640, 40));
}

TEST_F(RenderTest, WhatACoveringObjectHidesIsNotDrawnAndComesBackWhenItGoes) {
  // The winner banner made into a plain opaque overlay over the whole scene.
  SceneObject& cover = run.object("winner");
  cover.look.shape = "rect";
  cover.look.role = "overlay";
  cover.look.fill = {20, 30, 40, 255};
  cover.position = {640, 360};
  cover.width = 1280;
  cover.height = 720;
  sdltest::LiveRenderer skipping(1280, 720, run.assets()), drawing_all(1280, 720, run.assets());
  drawing_all.scene.skip_covered(false);
  EXPECT_EQ(differing(skipping.draw(run.view()), drawing_all.draw(run.view()), {0, 0, 1280, 720}),
            0);
  EXPECT_LT(skipping.scene.canvas().texts().rasterised(),
            drawing_all.scene.canvas().texts().rasterised());
  skipping.settle(run.view());
  drawing_all.settle(run.view());
  EXPECT_EQ(differing(skipping.draw(run.view()), drawing_all.draw(run.view()), {0, 0, 1280, 720}),
            0);
  cover.own_shown = false;
  skipping.draw(run.view());
  EXPECT_EQ(differing(skipping.draw(run.view()), run.render(), {0, 0, 1280, 720}), 0);
}

// What an object's role and shape mean for drawing is worked out when its scene loads and
// again whenever its look changes: an object changed at run time is drawn as one loaded that
// way, and one made into an opaque overlay over the whole scene hides what lies beneath it
// from the next frame on.
TEST_F(RenderTest, ALookChangedAtRunTimeIsDrawnAsIfItHadBeenLoadedSo) {
  // What moves by itself starts with each renderer: kept still, so that a new renderer draws
  // the same picture.
  run.object("dice").touchable = false;
  for (const char* name : {"Player1", "Player2"}) run.object(name).look.active = false;
  sdltest::LiveRenderer live(1280, 720, run.assets());
  live.draw(run.view());
  live.settle(run.view());
  SceneObject& panel = run.object("panel");
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a panel becomes a banner", [&] { panel.look.role = "banner"; }},
      {"then a card", [&] { panel.look.role = "card"; }},
      {"then loses its shape", [&] { panel.look.shape.clear(); }},
      {"a button becomes a panel", [&] { run.object("go").look.role = "panel"; }},
      {"the card becomes a plain shape", [&] { run.object("cezaP").look.role.clear(); }},
      {"a hidden panel shows as a card",
       [&] {
         SceneObject& hidden = run.object("hiddenPanel");
         hidden.look.role = "card";
         hidden.own_shown = true;
       }},
  };
  for (const auto& c : changes) {
    c.change();
    live.draw(run.view());
    run.runtime().frame(1.0f);  // a card that came into view has opened by then
    EXPECT_EQ(differing(live.draw(run.view()), run.render(), {0, 0, 1280, 720}), 0) << c.what;
    live.settle(run.view());
  }
  SceneObject& cover = run.object("winner");
  cover.look.shape = "rect";
  cover.look.role = "overlay";
  cover.look.fill = {20, 30, 40, 255};
  cover.position = {640, 360};
  cover.width = 1280;
  cover.height = 720;
  live.draw(run.view());
  const std::size_t texts = live.scene.canvas().texts().rasterised();
  run.object("panelTitle").label->text = "Beneath the overlay";
  EXPECT_EQ(differing(live.draw(run.view()), run.render(), {0, 0, 1280, 720}), 0);
  EXPECT_EQ(live.scene.canvas().texts().rasterised(), texts);
}

TEST_F(RenderTest, NothingUnchangedIsRasterisedAgain) {
  sdltest::LiveRenderer live(1280, 720, run.assets());
  SceneRenderer& r = live.scene;
  r.keep_still_layer(false);  // every object drawn every frame, from the caches
  r.draw(run.view());
  const std::size_t texts = r.canvas().texts().rasterised();
  const std::size_t shapes = r.canvas().pictures().baked();
  EXPECT_GT(texts, 5u);
  EXPECT_GT(shapes, 10u);
  for (int i = 0; i < 3; ++i) r.draw(run.view());
  EXPECT_EQ(r.canvas().texts().rasterised(), texts);
  EXPECT_EQ(r.canvas().pictures().baked(), shapes);
  // A new card text is one new text; moving a token makes no new shape.
  run.object("cezaP").label->text = "Tell the group your most embarrassing moment.";
  run.object("Player1").position.x += 33;
  r.draw(run.view());
  EXPECT_EQ(r.canvas().texts().rasterised(), texts + 1);
  EXPECT_EQ(r.canvas().pictures().baked(), shapes);
}

// A field shows the start of its text unless it is being typed in; while it is, the number of
// characters still free shows at its right end, and typing that the limit refused turns the
// field red for a moment.
TEST_F(RenderTest, InputFieldsShowTheirStartTheCharactersLeftAndTheLimitsCue) {
  InputField& f = *run.object("field").input;
  const auto box = run.bounds("field");
  const FixtureRun::Bounds left{box.x0, box.y0, box.x0 + (box.x1 - box.x0) / 3, box.y1};
  const FixtureRun::Bounds right_end{box.x1 - (box.x1 - box.x0) / 6, box.y0, box.x1, box.y1};
  auto red = [](std::uint32_t p) {
    return Frame::r(p) > 200 && Frame::g(p) < 90 && Frame::b(p) < 120;
  };

  Runtime::assign_input(f, "Sing a song");
  const Frame start = run.render();
  Runtime::assign_input(f, "Sing a song about the moon on one leg!");  // longer than the field
  const Frame whole = run.render();
  EXPECT_EQ(differing(start, whole, left), 0) << "an unfocused field shows the start of its text";

  run.runtime().set_focus(run.scene().find_any("field"));
  f.caret = 0;  // the caret at the start: no scrolling either way
  const Frame typing = run.render();
  f.text.pop_back();  // one character more left
  EXPECT_GT(differing(typing, run.render(), right_end), 0) << "the count of characters left";
  EXPECT_EQ(typing.count(box.x0, box.y0, box.x1, box.y1, red), 0);

  EXPECT_FALSE(Runtime::type_into(f, " and a very long word", run.runtime().time()));
  EXPECT_GT(run.render().count(box.x0, box.y0, box.x1, box.y1, red), 50) << "the limit's cue";
}

// A renderer that redraws only what changed, over the picture it drew before, ends each frame
// with the same picture as a whole frame drawn afresh: nothing is left behind where an object
// was, nothing is drawn twice, a text that outgrew its box is drawn whole.
TEST_F(RenderTest, RedrawingOnlyWhatChangedGivesTheWholeFramesPicture) {
  // What moves by itself (the dice's glow, the turn marker) starts with each renderer: kept
  // still here, so that the two renderers may be compared at any time.
  run.object("dice").touchable = false;
  for (const char* name : {"Player1", "Player2"}) run.object(name).look.active = false;
  // The banner made a part of the card, as a card's header is: it enters with the card.
  SceneObject& card = run.object("cezaP");
  SceneObject& header = run.object("winner");
  header.parent = static_cast<std::uint32_t>(&card - run.scene().objects().data());
  header.position = {1040, 360};
  header.width = 300;
  header.height = 50;
  sdltest::LiveRenderer live(1280, 720, run.assets());
  live.scene.redraw_changes_only(true);
  live.draw(run.view());
  live.settle(run.view());
  SceneObject& token = run.object("Player1");
  const struct {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"a token steps", [&] { token.position.x += 40; }},
      {"and again, into the dice's corner",
       [&] {
         token.position = {990, 250};
       }},
      {"the card hides", [&] { run.object("cezaP").own_shown = false; }},
      {"the card comes back", [&] { run.object("cezaP").own_shown = true; }},
      {"a hidden panel shows", [&] { run.object("hiddenPanel").own_shown = true; }},
      {"a label grows past its box",
       [&] {
         Label& l = *run.object("panelTitle").label;
         l.wrap = false;
         l.text = "A title much too long to fit the box it was given, far beyond";
       }},
      {"the token walks under the card",
       [&] {
         token.position = {1040, 440};
       }},
      {"the card's text changes over it", [&] { run.object("cezaP").label->text = "Sing!"; }},
      {"the token lands far away",
       [&] {
         token.position = {100, 700};
       }},
  };
  for (const auto& step : steps) {
    step.change();
    ASSERT_TRUE(live.scene.changed(run.view())) << step.what;
    live.draw(run.view());
    // A card that came back has risen into place by then; what keeps still joins the layer
    // between frames.
    run.runtime().frame(1.0f);
    live.scene.tidy_layer(run.view());
    const sdltest::Frame partial = live.draw(run.view());
    EXPECT_EQ(differing(partial, run.render(), {0, 0, 1280, 720}), 0) << step.what;
  }
}

TEST_F(RenderTest, ImagesNotShownYetAreLoadedAheadOneAtATime) {
  sdltest::LiveRenderer live(1280, 720, run.assets());
  SpriteTable& sprites = run.runtime().sprites();
  for (int face = 1; face <= 6; ++face)
    sprites.intern("DiceSides/" + std::to_string(face) + ".png");
  live.draw(run.view());
  const ImageCache& images = live.scene.canvas().images();
  const std::size_t shown = images.size();
  std::size_t ahead = 0;
  while (live.scene.load_image_ahead(run.view())) ASSERT_EQ(images.size(), shown + ++ahead);
  EXPECT_GE(ahead, 5u) << "the dice's other faces";
  EXPECT_EQ(images.size(), sprites.size());
  EXPECT_FALSE(live.scene.load_image_ahead(run.view()));
  // The frame that shows one of them loads nothing more.
  run.object("dice").image = sprites.intern("DiceSides/4.png");
  live.draw(run.view());
  EXPECT_EQ(images.size(), sprites.size());
}

// A look drawn out of sight ahead of its first frame (the dice's tumble, while the dice is
// still hidden under a card) changes nothing on screen, leaves that frame nothing to bake,
// and that frame looks as it does without the rehearsal.
TEST_F(RenderTest, TheTumbleIsRehearsedOutOfSightAheadOfItsFirstFrame) {
  run.runtime().frame(1.0f);
  sdltest::LiveRenderer live(1280, 720, run.assets());
  SceneObject& dice = run.object("dice");
  dice.own_shown = false;
  const Frame before = live.draw(run.view());
  const PictureCache& pictures = live.scene.canvas().pictures();
  const std::size_t baked = pictures.baked();
  EXPECT_TRUE(live.scene.rehearse_ahead(run.view()));
  EXPECT_FALSE(live.scene.rehearse_ahead(run.view())) << "once a scene, for its only dice";
  EXPECT_GT(pictures.baked(), baked) << "the dice's base as it looks while it rolls";
  SDL_RenderPresent(live.renderer.get());
  EXPECT_EQ(differing(sdltest::pixels_of(live.surface.get()), before, {0, 0, 1280, 720}), 0);

  dice.own_shown = true;
  dice.touchable = false;
  dice.look.pose.since = run.view().time - 0.05;
  const std::size_t rehearsed = pictures.baked();
  ASSERT_TRUE(live.scene.changed(run.view()));
  const Frame tumbling = live.draw(run.view());
  EXPECT_EQ(pictures.baked(), rehearsed);
  EXPECT_EQ(differing(tumbling, run.render(), {0, 0, 1280, 720}), 0);
}

}  // namespace
}  // namespace dicedare
