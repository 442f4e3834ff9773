// From window events to the game's input: pointer positions through the letterbox (and the
// pixel density of the screen), taps that the ad on show takes, typing into the focused field.

#include "platform/sdl/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/ads.h"
#include "platform/sdl/looks.h"
#include "sdl/sdl_fixture.h"

namespace dicedare {
namespace {

using sdltest::FixtureRun;

// Expected sizes are worked out by hand. For a 1000 x 1000 output the scale is the smaller of
// 1000/1280 and 1000/720, that is 0.78125. The height is then 562.5, which must come out as 563
// whole pixels, and the 437 left over give an upper bar of 218.
TEST(Letterbox, FitsTheSceneCentredAndMapsPointsBack) {
  struct Case {
    int out_w, out_h;
    Viewport want;
  };
  const Case cases[] = {
      {1280, 720, {1.0f, 0, 0, 1280, 720}},
      {1920, 1080, {1.5f, 0, 0, 1920, 1080}},
      {1000, 1000, {1000 / 1280.0f, 0, 218, 1000, 563}},  // bars above and below
      {2000, 720, {1.0f, 360, 0, 1280, 720}},             // bars left and right
  };
  for (const Case& c : cases) {
    const Viewport v = Viewport::fit(1280, 720, c.out_w, c.out_h);
    EXPECT_FLOAT_EQ(v.scale, c.want.scale) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.x, c.want.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.y, c.want.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.w, c.want.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.h, c.want.h) << c.out_w << "x" << c.out_h;
    // The scene's corner and centre come back from their output pixels; the bars give nothing.
    auto centre = v.to_logical(v.x + v.w / 2.0f, v.y + v.h / 2.0f);
    // An assertion that ends the test here, because the next lines dereference the optional.
    ASSERT_TRUE(centre);
    // The tolerance covers the rounding to whole pixels: half of 563 divided by 0.78125 is 360.32,
    // not 360.
    EXPECT_NEAR(centre->first, 640, 1);
    EXPECT_NEAR(centre->second, 360, 1);
    // Each bar is probed only where it exists. The other coordinate, 10, lies within the scene's
    // span, so the point misses on one axis alone.
    if (v.y > 0) {
      EXPECT_FALSE(v.to_logical(10, v.y - 1.0f));
    }
    if (v.x > 0) {
      EXPECT_FALSE(v.to_logical(v.x - 1.0f, 10));
    }
  }
}

// Mouse positions come in window points and SDL's touch positions as fractions of the window, so
// each takes its own path to output pixels before the viewport is undone.
TEST(Letterbox, HighDensityWindowsMapMouseAndTouchToTheSamePoint) {
  // A 1000 x 500 point window with twice as many pixels: the scene spans 1778 x 1000 of them.
  PointerSpace s;
  s.window_w = 1000;
  s.window_h = 500;
  s.output_w = 2000;
  s.output_h = 1000;
  s.viewport = Viewport::fit(1280, 720, 2000, 1000);
  auto mouse = s.from_window(500, 250);
  auto touch = s.from_touch(0.5f, 0.5f);
  ASSERT_TRUE(mouse && touch);
  EXPECT_NEAR(mouse->first, 640, 1);
  EXPECT_NEAR(mouse->second, 360, 1);
  // Much tighter than the check against the centre: both inputs name the same output pixel, so the
  // viewport's rounding shifts them alike and cancels out.
  EXPECT_NEAR(touch->first, mouse->first, 0.01);
  EXPECT_NEAR(touch->second, mouse->second, 0.01);
  // Point 5 is output pixel 10, and the bar is (2000 - 1778) / 2 = 111 pixels wide.
  EXPECT_FALSE(s.from_window(5, 250));  // in the bar on the left
}

// Takes a scene box out to CSS pixels and to window points, then sends points of the result back
// through the pointer's own mapping. An error in one direction alone shows up as a box that no
// longer lies under the pointer.
TEST(Letterbox, SceneBoxesMapToCssPixelsAndBackWhereThePointerLands) {
  struct Case {
    const char* name;
    int window_w, window_h, output_w, output_h;
    float points_per_css;
  };
  const Case cases[] = {
      {"a desktop window", 1280, 720, 1280, 720, 1},
      {"a high-density desktop window", 1000, 500, 2000, 1000, 1},
      {"a phone's page drawn at ratio 2", 780, 1688, 780, 1688, 2},
      {"a page at ratio 1.5, a portrait scene", 585, 1266, 585, 1266, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerSpace s;
    s.window_w = c.window_w;
    s.window_h = c.window_h;
    s.output_w = c.output_w;
    s.output_h = c.output_h;
    s.points_per_css = c.points_per_css;
    // The scene turns with the window, so the phone cases fit 720 x 1280. At 780 x 1688 the width
    // decides the scale, 780/720 = 1.0833, and the bars stand above and below.
    const bool portrait = c.window_h > c.window_w;
    s.scene_w = portrait ? 720 : 1280;
    s.scene_h = portrait ? 1280 : 720;
    s.viewport = Viewport::fit(s.scene_w, s.scene_h, c.output_w, c.output_h);
    const SDL_FRect box{100, 40, 120, 42};
    const SDL_FRect css = s.to_css(box);
    const SDL_FRect points = s.to_window(box);
    // At ratio 2 the box's 120 scene units are 130 window points and 65 CSS pixels.
    EXPECT_NEAR(points.w, css.w * c.points_per_css, 0.01);
    // The box's corners in CSS pixels lead back to its corners, as a mouse there would.
    auto corner = s.from_css(css.x + 0.01f, css.y + 0.01f);
    // The corners are taken 0.01 CSS pixel inside the box. That moves the result by less than 0.02
    // scene units in these cases, well within the 0.1 allowed below.
    auto far = s.from_css(css.x + css.w - 0.01f, css.y + css.h - 0.01f);
    auto mouse = s.from_window(points.x + points.w / 2, points.y + points.h / 2);
    ASSERT_TRUE(corner && far && mouse);
    EXPECT_NEAR(corner->first, box.x, 0.1);
    EXPECT_NEAR(corner->second, box.y, 0.1);
    EXPECT_NEAR(far->first, box.x + box.w, 0.1);
    EXPECT_NEAR(far->second, box.y + box.h, 0.1);
    EXPECT_NEAR(mouse->first, box.x + box.w / 2, 0.1);
    EXPECT_NEAR(mouse->second, box.y + box.h / 2, 0.1);
    // The first case has no bars, so this point also covers a position outside the window itself.
    EXPECT_FALSE(s.from_css(-1, -1));
  }
}

// An ad service that makes no ads. Tests write the overlay's state straight into `shown`, the
// router reads it through overlay(), and `closed` counts how often the router asked for the ad to
// go.
class FakeAds final : public AdService {
 public:
  std::shared_ptr<RewardedAd> rewarded_video(AdEventSink, const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<InterstitialAd> interstitial(const std::string&, AdEventSink) override {
    return nullptr;
  }
  AdOverlay overlay() const override { return shown; }
  void advance(double) override {}
  void close_overlay() override {
    ++closed;
    // Hides the ad as well as counting, so that the events after a close are routed as with no ad
    // on show.
    shown.showing = false;
  }
  void reset() override {}
  void shutdown() override {}
  AdOverlay shown;
  int closed = 0;
};

// Builds SDL events by hand from scene coordinates and passes them to a real router over a loaded
// scene. The window has the scene's proportions at half its size, so there are no bars and every
// conversion is a plain division.
class InputTest : public ::testing::Test {
 protected:
  InputTest() : router(run.runtime(), &ads) {
    space.window_w = 640;  // a window at half the scene's size
    space.window_h = 360;
    space.output_w = 640;
    space.output_h = 360;
    space.viewport = Viewport::fit(1280, 720, 640, 360);
    space.scene_w = 1280;
    space.scene_h = 720;
  }
  // Checked here and not in the constructor, because a fatal assertion needs a function returning
  // void. A failure also keeps the test's body from running.
  void SetUp() override { ASSERT_TRUE(run.loaded()) << run.runtime().error(); }

  SDL_Event click(float lx, float ly, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    // Scene to window points: half the value. The cast drops the fraction, so a click can land up
    // to two scene units off its target.
    e.button.x = static_cast<int>(lx / 2);
    e.button.y = static_cast<int>(ly / 2);
    return e;
  }
  SDL_Event touch(float lx, float ly, SDL_FingerID finger = 0) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // Dividing by the scene's size gives the fraction of the window only because this viewport
    // fills it; with bars the touch would land elsewhere.
    e.tfinger.x = lx / 1280;
    e.tfinger.y = ly / 720;
    return e;
  }
  SDL_Event key(SDL_Keycode k, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
  }
  SDL_Event text(const char* utf8, bool editing = false) {
    SDL_Event e{};
    e.type = editing ? SDL_TEXTEDITING : SDL_TEXTINPUT;
    SDL_strlcpy(editing ? e.edit.text : e.text.text, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    return e;
  }
  // Runs a 16 ms frame after the event, so the checks that follow see the state one frame on. The
  // router's answer is dropped; tests that need it call handle() themselves.
  void deliver(const SDL_Event& e) {
    router.handle(e, space);
    run.runtime().frame(0.016f);
  }
  // Turns a copy of the event into its release, keeping the position, button and finger. Whatever
  // is not a mouse press becomes a lifted finger, so a finger's motion event can be passed too.
  SDL_Event up(SDL_Event e) {
    e.type = e.type == SDL_MOUSEBUTTONDOWN ? SDL_MOUSEBUTTONUP : SDL_FINGERUP;
    return e;
  }
  // A press and a release at one point.
  void click_at(float lx, float ly, Uint32 which = 0) {
    deliver(click(lx, ly, which));
    deliver(up(click(lx, ly, which)));
  }
  void touch_at(float lx, float ly) {
    deliver(touch(lx, ly));
    deliver(up(touch(lx, ly)));
  }

  // The order of these members matters: the router is built from `run` and `ads`, so both must be
  // declared before it.
  FixtureRun run;
  FakeAds ads;
  InputRouter router;
  PointerSpace space;
};

TEST_F(InputTest, ClicksAndTouchesTapTheObjectUnderThem) {
  const auto& go = run.object("go");
  click_at(go.position.x, go.position.y);
  EXPECT_EQ(run.taps(), 1);
  touch_at(go.position.x, go.position.y);
  EXPECT_EQ(run.taps(), 2);
  // The mouse click that SDL makes up for a touch, and other buttons, are no taps.
  click_at(go.position.x, go.position.y, SDL_TOUCH_MOUSEID);
  SDL_Event right = click(go.position.x, go.position.y);
  // up() copies the button, so the release below is the right button's too.
  right.button.button = SDL_BUTTON_RIGHT;
  deliver(right);
  deliver(up(right));
  EXPECT_EQ(run.taps(), 2);
}

TEST_F(InputTest, APressThatSlidesOffBeforeTheReleaseDoesNothing) {
  const auto& go = run.object("go");
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = static_cast<int>(go.position.x / 2);
  move.motion.y = static_cast<int>(go.position.y / 2);
  deliver(move);
  EXPECT_EQ(run.runtime().hovered(), run.scene().find_any("go"));
  deliver(click(go.position.x, go.position.y));
  EXPECT_EQ(run.runtime().held(), run.scene().find_any("go"));
  EXPECT_EQ(run.taps(), 0);  // pressed, not yet released
  // A full height below the object's position, which is off the control.
  move.motion.y = static_cast<int>((go.position.y + go.height) / 2);
  deliver(move);
  EXPECT_TRUE(run.runtime().held().empty());
  deliver(up(click(go.position.x, go.position.y + go.height)));
  EXPECT_EQ(run.taps(), 0);
  // The same with a finger.
  deliver(touch(go.position.x, go.position.y));
  // No motion comes between here: the release itself carries the position off the control, and
  // that alone must cancel the tap.
  deliver(up(touch(go.position.x + go.width, go.position.y)));
  EXPECT_EQ(run.taps(), 0);
  // A full tap still counts, so the abandoned presses left nothing behind.
  touch_at(go.position.x, go.position.y);
  EXPECT_EQ(run.taps(), 1);
}

// Several fingers on the screen at once: the first to land is the pointer until it lifts, so one
// touch acts once, on the control it pressed, and a second hand neither steals, doubles nor
// cancels that press. "go" counts its taps; a tap on "field" gives it the keyboard.
TEST_F(InputTest, TheFirstFingerDownIsThePointerUntilItLifts) {
  enum Where { Go, Field, Away };
  // The values index `types` below, so the two must keep the same order.
  enum Kind { Down, Move, Up };
  struct Step {
    SDL_FingerID finger;
    Kind kind;
    Where where;
    bool same_frame = false;  // handled in the frame of the step before
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int taps;
    bool field_focused;
  };
  // A finger that lands while another is down stays ignored for its whole touch. In the slide-off
  // case the first finger has already let go of "go" when the second lands there, and the second
  // lifts last, yet no tap is counted.
  const Case cases[] = {
      {"two controls touched in one frame, first lifts first",
       {{1, Down, Go}, {2, Down, Field, true}, {1, Up, Go}, {2, Up, Field}},
       1,
       false},
      {"two controls touched, second lifts first",
       {{1, Down, Go}, {2, Down, Field}, {2, Up, Field}, {1, Up, Go}},
       1,
       false},
      {"a second finger lands on the control that is held",
       {{1, Down, Go}, {2, Down, Go}, {2, Up, Go}, {1, Up, Go}},
       1,
       false},
      {"a second finger taps while the first rests on nothing",
       {{1, Down, Away}, {2, Down, Go}, {2, Up, Go}, {1, Up, Away}},
       0,
       false},
      {"the first finger slides off before it lifts",
       {{1, Down, Go}, {1, Move, Away}, {2, Down, Go}, {1, Up, Away}, {2, Up, Go}},
       0,
       false},
      {"a pinch that starts on a control",
       {{1, Down, Go},
        {2, Down, Away},
        {1, Move, Away},
        {2, Move, Field},
        {1, Up, Away},
        {2, Up, Field}},
       0,
       false},
      {"the field is touched first",
       {{1, Down, Field}, {2, Down, Go}, {2, Up, Go}, {1, Up, Field}},
       0,
       true},
  };
  const SceneObject& go = run.object("go");
  const SceneObject& field = run.object("field");
  auto place = [&](Where w) -> std::pair<float, float> {
    switch (w) {
      case Go: return {go.position.x, go.position.y};
      case Field: return {field.position.x, field.position.y};
      case Away: return {60, 60};
    }
    return {0, 0};
  };
  const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touch_at(60, 60);  // on nothing: the field lets go of the keyboard
    // The scene is shared by the cases, so taps are counted from here and not from zero.
    const int taps = run.taps();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // The frame runs before a step and not after it, so that a step marked same_frame reaches
      // the router with no frame in between. The last step gets its frame after the loop.
      if (i > 0 && !s.same_frame) run.runtime().frame(0.016f);
      const auto [x, y] = place(s.where);
      SDL_Event e = touch(x, y, s.finger);
      e.type = types[s.kind];
      router.handle(e, space);
    }
    run.runtime().frame(0.016f);
    EXPECT_EQ(run.taps() - taps, c.taps);
    EXPECT_EQ(run.runtime().focused() == run.scene().find_any("field"), c.field_focused);
    EXPECT_TRUE(run.runtime().held().empty());
    // Every finger has lifted: the next touch is the pointer, whichever finger it is.
    deliver(touch(go.position.x, go.position.y, 7));
    deliver(up(touch(go.position.x, go.position.y, 7)));
    EXPECT_EQ(run.taps() - taps, c.taps + 1);
  }
}

TEST_F(InputTest, TheHeldLookStaysUnderTheFirstFingerWhileASecondComesAndGoes) {
  const auto& go = run.object("go");
  const ObjectRef go_ref = run.scene().find_any("go");
  deliver(touch(go.position.x, go.position.y, 1));
  EXPECT_EQ(run.runtime().held(), go_ref);
  SDL_Event other = touch(60, 60, 2);
  deliver(other);
  other.type = SDL_FINGERMOTION;
  // Only x changes, to 0.9 * 1280 = 1152 in the scene. The release below is made from this event
  // and lifts at the same place.
  other.tfinger.x = 0.9f;
  deliver(other);
  EXPECT_EQ(run.runtime().held(), go_ref);
  deliver(up(other));
  EXPECT_EQ(run.runtime().held(), go_ref);
  EXPECT_EQ(run.taps(), 0);
  deliver(up(touch(go.position.x, go.position.y, 1)));
  EXPECT_TRUE(run.runtime().held().empty());
  EXPECT_TRUE(run.runtime().hovered().empty());  // a lifted finger hovers over nothing
  EXPECT_EQ(run.taps(), 1);
}

TEST_F(InputTest, TheKeysDriveTheControlsAndTheAdOnShowHearsNoneButEscape) {
  // "refused" refuses taps, so Tab goes from "go" to the field, then to the dice.
  deliver(key(SDLK_TAB));
  EXPECT_EQ(run.runtime().key_focus(), run.scene().find_any("go"));
  deliver(key(SDLK_RETURN));
  EXPECT_EQ(run.taps(), 1);
  deliver(key(SDLK_TAB));
  EXPECT_EQ(run.runtime().key_focus(), run.scene().find_any("field"));
  EXPECT_EQ(run.runtime().focused(), run.scene().find_any("field"));  // it takes the typing
  // Asked of the router directly because the answer is what counts: false leaves the key to arrive
  // as text.
  EXPECT_FALSE(router.handle(key(SDLK_SPACE), space));                // a blank is typed text
  deliver(key(SDLK_TAB, KMOD_LSHIFT));
  EXPECT_EQ(run.runtime().key_focus(), run.scene().find_any("go"));
  EXPECT_TRUE(run.runtime().focused().empty());
  deliver(key(SDLK_SPACE));
  EXPECT_EQ(run.taps(), 2);
  ads.shown.showing = true;
  ads.shown.can_close = true;
  // The ad claims the key, so handle() returns true though no control hears it. The frame that
  // follows gives a wrongly passed tap the chance to show.
  EXPECT_TRUE(router.handle(key(SDLK_SPACE), space));
  run.runtime().frame(0.016f);
  EXPECT_EQ(run.taps(), 2);
  EXPECT_TRUE(router.handle(key(SDLK_ESCAPE), space));
  EXPECT_EQ(ads.closed, 1);
  // No panel to close: Escape is left to the window (it leaves fullscreen).
  EXPECT_FALSE(router.handle(key(SDLK_ESCAPE), space));
}

TEST_F(InputTest, AnAdOnShowTakesEveryTapAndClosesFromItsButton) {
  ads.shown.showing = true;
  const auto& go = run.object("go");
  click_at(go.position.x, go.position.y);
  EXPECT_EQ(run.taps(), 0);
  EXPECT_EQ(ads.closed, 0);
  ads.shown.can_close = false;
  // Laid out at the scene's size, so the box is in the coordinates that click_at() takes.
  const Box close = ad_layout(1280, 720).close;
  click_at(close.cx(), close.cy());
  EXPECT_EQ(ads.closed, 0);
  ads.shown.can_close = true;
  click_at(close.cx(), close.cy());
  EXPECT_EQ(ads.closed, 1);
  // Neither the press nor the release of the closing click may fall through to the scene.
  EXPECT_EQ(run.taps(), 0);
  // Gone: taps reach the scene again.
  click_at(go.position.x, go.position.y);
  EXPECT_EQ(run.taps(), 1);
}

TEST_F(InputTest, TypingEditingAndPastingGoToTheFocusedField) {
  // Replaces the clipboard's source, so the result does not depend on what the system's clipboard
  // holds.
  router.clipboard = [] { return std::string(" loud\nly"); };
  const auto& field = run.object("field");
  deliver(text("ignored"));  // no field has the keyboard yet
  EXPECT_EQ(field.input->text, "");
  click_at(field.position.x, field.position.y);
  ASSERT_EQ(run.runtime().focused(), run.scene().find_any("field"));
  // Text still being composed is kept apart from the field's text; the committed "Sing" then
  // clears it.
  deliver(text("大聲", true));
  EXPECT_EQ(field.input->composition, "大聲");
  deliver(text("Sing"));
  EXPECT_EQ(field.input->composition, "");
  deliver(key(SDLK_v, KMOD_LCTRL));
  EXPECT_EQ(field.input->text, "Sing loud ly");  // the pasted line break is a space
  // Home and Delete take the "S", End and Backspace take the "y", and Left puts the cursor before
  // the last "l".
  for (SDL_Keycode k : {SDLK_HOME, SDLK_DELETE, SDLK_END, SDLK_BACKSPACE, SDLK_LEFT})
    deliver(key(k));
  EXPECT_EQ(field.input->text, "ing loud l");
  // Back to the end, or the "!" would land before the "l".
  deliver(key(SDLK_RIGHT));
  deliver(text("!"));
  EXPECT_EQ(field.input->text, "ing loud l!");
  EXPECT_FALSE(router.handle(key(SDLK_a), space));  // letters come as text, not as keys
}

TEST(AdOverlayCaptions, ShowWhatAPlayerSeesInTheGamesWordsAndNeverTheUnitId) {
  SystemTexts texts;
  texts.advert_title = "Advertisement";
  texts.advert_rewarded = "Rewarded video";
  texts.advert_goes_on = "The game goes on";
  // The placeholder stands twice to check that both are filled in.
  texts.advert_ends_in = "{n} s, {n} s left";
  texts.advert_can_close = "Close it";
  texts.advert_watch_to_end = "Watch to the end";
  texts.advert_reward_earned = "Earned!";
  struct Case {
    bool rewarded;
    double seconds_left;
    const char* line;
    const char* countdown;
    const char* note;
  };
  // Seconds are rounded up: 4.2 shows as 5, while exactly 1.0 stays 1. At 0 the countdown gives
  // way to the closing text, and the note of a rewarded ad changes with it. An ad without a reward
  // has no note.
  const Case cases[] = {
      {true, 4.2, "Rewarded video", "5 s, 5 s left", "Watch to the end"},
      {true, 0, "Rewarded video", "Close it", "Earned!"},
      {false, 1.0, "The game goes on", "1 s, 1 s left", ""},
  };
  for (const Case& c : cases) {
    AdOverlay ad;
    ad.showing = true;
    ad.rewarded = c.rewarded;
    ad.unit_id = "menu-rewarded-lives";
    ad.seconds_left = c.seconds_left;
    const AdCaptions t = ad_captions(ad, texts);
    EXPECT_EQ(t.title, "Advertisement");
    EXPECT_EQ(t.line, c.line);
    EXPECT_EQ(t.countdown, c.countdown);
    EXPECT_EQ(t.note, c.note);
    for (const std::string& s : {t.title, t.line, t.countdown, t.note})
      EXPECT_EQ(s.find(ad.unit_id), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace dicedare
