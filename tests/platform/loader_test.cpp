// Bad scene data is reported by file, object and field, and never crashes.

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/scene_loader.h"
#include "platform/store.h"

namespace dicedare {
namespace {

// Feeds scene texts to SceneBuilder::build and checks what comes back: a null scene with a telling
// first error, or a built scene whose objects, bindings and layouts hold the expected values.
// Holder is the script class those texts name, and its registration decides which fields,
// operations and lookups the builder accepts. The registry goes into one runtime, made at the
// first build and shared by all later ones, while each call returns its own result. The layout
// tests then drive the built scene directly, switching its canvas and comparing positions and
// sizes.
class Holder final : public Script {
 public:
  // Registered with a required "label" part, so a reference to an object that exists but has no
  // label is refused.
  ObjectRef label;
  // Can be given as an array of object names or as {"childrenOf": name}, which takes that object's
  // children in file order.
  std::vector<ObjectRef> list;
  // Must be written as a whole number in 32 bits: "3" in quotes is refused, and so is 4294967296,
  // which is 2 to the power 32.
  std::int32_t number = 0;
  // The text's number is read wider than a float, so 1e39 parses but is refused here, the largest
  // float being about 3.4e38.
  float speed = 0;
  // Empty because the tests only bind it to buttons by name; none of them runs it.
  void poke() {}
};

// Built once, on the first call, and kept for the rest of the run, so the reference handed to the
// shared runtime stays good.
const ScriptRegistry& holder_registry() {
  static const ScriptRegistry r = [] {
    ScriptRegistry reg;
    // looks_up makes "needed" a condition of every scene with a Holder: it must exist and must not
    // start hidden. That is why the Holder cases aimed at some other error list "needed" first.
    // Scenes without a Holder can leave it out, as the phone scene does.
    reg.add(ClassBuilder<Holder>("Holder")
                .field("label", &Holder::label, "label")
                .field("list", &Holder::list)
                .field("number", &Holder::number)
                .field("speed", &Holder::speed)
                .op("poke", &Holder::poke)
                .looks_up({"needed"})
                .build());
    return reg;
  }();
  return r;
}

// Builds one text under the file name "t.json", the name that error messages must then begin with.
// The runtime is static so that it outlasts the results returned to the tests.
BuildResult build(const std::string& text) {
  // Declared before the runtime that gets its address: statics are destroyed in reverse order, so
  // the store outlives it.
  static MemoryStore store;
  Services s;
  s.store = &store;
  // Image names are looked for under this folder, so it must never gain a "nothere.png", or the
  // missing image case would stop failing.
  s.assets_dir = DICEDARE_TEST_FIXTURE_DIR;
  static Runtime rt(s, holder_registry());
  return SceneBuilder::build(rt, 0, "t", "t.json", text, 1);
}

// Compares only the first error, so a text with several faults must have the expected one reported
// first. Further errors are allowed.
TEST(SceneLoader, ReportsTheFirstProblemWithFileObjectAndField) {
  struct Case {
    const char* text;
    // A part of the message, not the whole of it, so each case spells out just what tells its
    // error from others.
    const char* expected;
  };
  // Some cases pass one check to reach a later one. 1e400 is beyond any double and fails as JSON,
  // while 1e300 parses and fails the range of "pos". A size of 4000 and a scale of 20 are each
  // within their own limits, but together give 80000, past 4096. The case with the byte \xff is an
  // ordinary string because a raw one would keep the escape as plain characters.
  const Case cases[] = {
      {"{", "t.json: not valid JSON"},
      {"[]", "must hold a JSON object"},
      {R"({"objects": [{"shown": true}]})", "every object needs a name"},
      {R"({"objects": [{"name": "a", "colour": 1}]})",
       R"(object "a": field "colour": unknown field)"},
      {R"({"objects": [{"name": "a", "children": [{"name": "b", "pos": "x"}]}]})",
       R"(object "a/b": field "pos")"},
      {R"({"objects": [{"name": "a", "scripts": [{"class": "Nope"}]}]})",
       R"(unknown script "Nope")"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"x": 1}}]}]})",
       R"(field "Holder.x": unknown field of Holder)"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"number": "3"}}]}]})",
       "expected a whole number"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"number": 4294967296}}]}]})",
       "32-bit range"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"label": "needed"}}]}]})",
       R"(object "needed" has no label)"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"list": ["ghost"]}}]}]})",
       R"(no object named "ghost")"},
      {R"({"objects": [{"name": "a", "scripts": [{"class": "Holder"}]}]})",
       R"(looks up "needed", which the scene lacks)"},
      {R"({"objects": [{"name": "needed", "shown": false}, {"name": "a", "scripts": [{"class": "Holder"}]}]})",
       "hidden then"},
      {R"({"objects": [{"name": "needed"}, {"name": "b", "button": {"onClick": ["Holder.poke"]}}]})",
       R"(no script "Holder" in this scene)"},
      {R"({"objects": [{"name": "needed", "scripts": [{"class": "Holder"}]}, {"name": "b", "button": {"onClick": ["Holder.jump"]}}]})",
       R"(script Holder has no operation "jump")"},
      {R"({"objects": [{"name": "a", "image": "../../etc/passwd"}]})",
       "must stay inside the assets folder"},
      {R"({"objects": [{"name": "a", "image": "nothere.png"}]})", R"(no image file "nothere.png")"},
      {R"({"objects": [{"name": "a", "input": {"maxChars": 0}}]})", "from 1 to 1000"},
      {R"({"objects": [{"name": "a", "button": {}, "spoken": 3}]})",
       R"(object "a": field "spoken": expected a word the game gives a spoken text)"},
      {R"({"objects": [{"name": "a", "announce": "yes"}]})",
       R"(object "a": field "announce": expected true or false)"},
      {"{\"objects\": [{\"name\": \"a\", \"label\": {\"text\": \"\xff\"}}]}", "not valid JSON"},
      // Numbers past what their field can mean, down to one no double holds.
      {R"({"size":[1e400,1],"objects":[]})", R"(t.json: field "size[0]": not valid JSON)"},
      {R"({"objects": [{"name": "a", "pos": [1, -1e400]}]})",
       R"(t.json: field "objects[0].pos[1]": not valid JSON)"},
      {R"({"size": [1e9, 720], "objects": []})",
       R"(field "size": expected [width, height], both above 0 and at most 4096)"},
      {R"({"objects": [{"name": "dice", "size": [1e9, 1e9]}]})",
       R"(object "dice": field "size": expected [width, height], each from 0 to 4096)"},
      {R"({"objects": [{"name": "a", "size": [-5, 10]}]})", R"(object "a": field "size")"},
      {R"({"objects": [{"name": "a", "pos": [1e300, 0]}]})",
       R"(object "a": field "pos": expected [x, y] or [x, y, depth], each from -100000 to 100000)"},
      {R"({"objects": [{"name": "a", "label": {"size": 1e6}}]})",
       R"(object "a": field "size": expected a number from 1 to 512)"},
      {R"({"objects": [{"name": "a", "look": {"radius": -1}}]})",
       R"(object "a": field "radius": expected a number from 0 to 4096)"},
      {R"({"objects": [{"name": "a", "audio": {"volume": 1e39}}]})",
       R"(object "a": field "volume": expected a number from 0 to 1)"},
      {R"({"objects": [{"name": "needed"}, {"name": "a", "scripts": [{"class": "Holder", "fields": {"speed": 1e39}}]}]})",
       R"(field "Holder.speed": expected a number a float can hold)"},
      // Portrait layouts.
      {R"({"portraitSize": [720, 0], "objects": []})",
       R"(field "portraitSize": expected [width, height], both above 0)"},
      {R"({"objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4]}}]})",
       R"(object "a": field "portrait": the scene has no "portraitSize")"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "p", "children": [{"name": "a", "pos": [1, 2]}]}]})",
       R"(object "p/a": field "portrait": the scene has a portrait layout, but this object no place in it)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"size": [3, 4]}}]})",
       R"(object "a": field "portrait.pos": every portrait placement needs a position)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3]}}]})",
       R"(object "a": field "portrait.pos": expected [x, y] or [x, y, depth])"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4], "scale": 0}}]})",
       R"(object "a": field "portrait.scale": expected a number from 0.05 to 20)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4], "textSize": "big"}}]})",
       R"(object "a": field "portrait.textSize": expected a number)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4], "colour": 1}}]})",
       R"(object "a": field "portrait.colour": unknown field)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "size": [4000, 10], "portrait": {"pos": [3, 4], "scale": 20}}]})",
       R"(object "a": field "portrait.scale": makes the object larger than 4096 across)"},
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4], "size": [1, 1e9]}}]})",
       R"(object "a": field "portrait.size": expected [width, height], each from 0 to 4096)"},
      // A phone's places: only its canvas grows, along its long side.
      {R"({"portraitSize": [9, 16], "objects": [{"name": "a", "pos": [1, 2], "portrait": {"pos": [3, 4], "anchor": 1}}]})",
       R"(object "a": field "portrait.anchor": unknown field)"},
      {R"({"phoneSize": [360, 640], "objects": [{"name": "a", "pos": [1, 2], "phone": {"pos": [3, 4], "grow": 2}}]})",
       R"(object "a": field "phone.grow": expected a number from 0 to 1)"},
      {R"({"phoneSize": [640, 360], "objects": []})",
       R"(field "phoneSize": the upright phone's canvas is taller than wide)"},
      {R"({"phoneSize": [360, 640], "objects": [{"name": "a", "pos": [1, 2]}]})",
       R"(object "a": field "phone": the scene has a phone layout, but this object no place in it)"},
      {R"({"objects": [{"name": "a", "pos": [1, 2], "phoneWide": {"pos": [3, 4]}}]})",
       R"(object "a": field "phoneWide": the scene has no "phoneWideSize" for it)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    BuildResult r = build(c.text);
    EXPECT_EQ(r.scene, nullptr);
    // Must stop the test here, since front() on an empty list is undefined. The cases after a
    // failing one are then not run.
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(r.errors.front().find(c.expected), std::string::npos) << r.errors.front();
  }
}

// The accepted counterparts of the refused forms above: a negative number, a list from childrenOf,
// a position with a depth, and a button operation written both with and without the name of the
// object that holds the script.
TEST(SceneLoader, BuildsAValidSceneWithBindingsAndFields) {
  BuildResult r = build(R"({"objects": [
      {"name": "needed", "label": {"text": "hi"}},
      {"name": "path", "children": [{"name": "w0", "pos": [1, 2]}, {"name": "w1", "pos": [3, 4, 0]}]},
      {"name": "a", "scripts": [{"class": "Holder", "fields": {"label": "needed", "number": -3,
                                  "list": {"childrenOf": "path"}}}]},
      {"name": "b", "button": {"onClick": ["a:Holder.poke", "Holder.poke"]}}]})");
  // The streamed message is evaluated only when the assertion fails, which is when the list has a
  // front.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  ASSERT_NE(r.scene, nullptr);
  auto* h = dynamic_cast<Holder*>(r.scene->find_script("Holder"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->number, -3);
  ASSERT_EQ(h->list.size(), 2u);
  EXPECT_EQ(r.scene->get(h->list[1])->name, "w1");
  EXPECT_EQ(r.scene->get(h->label)->name, "needed");
  EXPECT_EQ(r.scene->objects()[r.scene->find_any("b").index].button->on_click.size(), 2u);
}

// The portrait places of a scene file, and a layout change that moves every object there and
// back: a scaled place scales size, text and corners; a script's move off an object's place is
// kept, scaled as its surroundings are.
TEST(SceneLoader, PortraitPlacesAndSwitchingLayouts) {
  // "board" and "sound" have no "pos", so they need no portrait place even though the scene has a
  // portrait layout. An object with a "pos" but no place would be an error.
  BuildResult r = build(R"({"size": [1280, 720], "portraitSize": [720, 1280], "objects": [
      {"name": "needed", "pos": [100, 50], "size": [80, 40], "portrait": {"pos": [360, 40], "size": [200, 60], "textSize": 30},
       "label": {"text": "hi", "size": 20}},
      {"name": "board", "children": [
        {"name": "square", "pos": [600, 300], "size": [70, 70], "portrait": {"pos": [300, 500], "scale": 0.5},
         "look": {"shape": "round", "radius": 10}},
        {"name": "token", "pos": [600, 300, 0], "size": [30, 30], "portrait": {"pos": [300, 500], "scale": 0.5}}]},
      {"name": "sound"}]})");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  Scene& scene = *r.scene;
  // Finds the object by name on each call, so the checks after a layout change read its current
  // values.
  auto at = [&](const char* name) -> SceneObject& {
    return scene.objects()[scene.find_any(name).index];
  };
  EXPECT_EQ(scene.layout(), Layout::Landscape);
  ASSERT_TRUE(scene.has_layout(Layout::Portrait));
  at("token").position.x += 40;  // a script walked it

  // "needed" has its own portrait size and text size, which replace the landscape ones. "square"
  // and "token" give only a scale of 0.5, so width 70 becomes 35, radius 10 becomes 5 and width 30
  // becomes 15.
  scene.set_layout(Layout::Portrait);
  EXPECT_EQ(scene.width(), 720);
  EXPECT_EQ(scene.height(), 1280);
  EXPECT_EQ(at("needed").position.x, 360);
  EXPECT_EQ(at("needed").width, 200);
  EXPECT_EQ(at("needed").label->font_size, 30);
  EXPECT_EQ(at("square").width, 35);
  EXPECT_EQ(at("square").look.radius, 5);
  EXPECT_EQ(at("token").position.x, 320);  // 40 to the right of its place, at half scale
  EXPECT_EQ(at("token").position.y, 500);
  EXPECT_EQ(at("token").width, 15);

  // The way back has to undo the scale on the token's offset as well: 20 off its portrait place
  // becomes 40 again, and 600 + 40 is 640.
  scene.set_layout(Layout::Landscape);
  EXPECT_EQ(scene.width(), 1280);
  EXPECT_EQ(at("needed").position.x, 100);
  EXPECT_EQ(at("needed").label->font_size, 20);
  EXPECT_EQ(at("square").width, 70);
  EXPECT_EQ(at("square").look.radius, 10);
  EXPECT_EQ(at("token").position.x, 640);

  // An object drawn partly off a canvas works, but the check says so, naming the layout.
  BuildResult off = build(R"({"portraitSize": [720, 1280], "objects": [
      {"name": "needed", "pos": [1270, 50], "size": [40, 40], "portrait": {"pos": [360, 40]}},
      {"name": "wide", "pos": [640, 360], "size": [1280, 720], "portrait": {"pos": [360, 640]}}]})");
  ASSERT_NE(off.scene, nullptr);
  // Positions are centres. "needed" spans 1250 to 1290 on a canvas 1280 wide, and "wide" spans
  // -280 to 1000 on one 720 wide. In landscape "wide" covers the canvas exactly, which must not
  // warn, hence two warnings and no third.
  ASSERT_EQ(off.warnings.size(), 2u);
  EXPECT_NE(off.warnings[0].find(R"(object "needed": lies partly off the landscape canvas)"),
            std::string::npos)
      << off.warnings[0];
  EXPECT_NE(off.warnings[1].find(R"(object "wide": lies partly off the portrait canvas)"),
            std::string::npos)
      << off.warnings[1];

  // A scene without a portrait layout stays as it is.
  BuildResult plain = build(R"({"objects": [{"name": "needed", "pos": [5, 6]}]})");
  ASSERT_NE(plain.scene, nullptr);
  // Asking for a layout the file does not define changes nothing, so callers need not check
  // has_layout first. The width of 1280 is the default, as this file gives no size.
  plain.scene->set_layout(Layout::Portrait);
  EXPECT_EQ(plain.scene->layout(), Layout::Landscape);
  EXPECT_EQ(plain.scene->width(), 1280);
  EXPECT_EQ(plain.scene->objects()[0].position.x, 5);
}

// A phone's canvas grows with the screen's shape: each place moves down by its anchor's share
// of the growth and lengthens by its grow's share; a squarer screen than the canvas keeps the
// canvas as the file gives it. A token moved off its place keeps its offset through a change.
TEST(SceneLoader, PhoneCanvasGrowsWithTheScreen) {
  // The portrait places at [1, 1] are there only because a scene with a portraitSize demands one
  // for each object with a position. They also make the final switch to portrait easy to
  // recognise.
  BuildResult r = build(R"({"phoneSize": [360, 640], "portraitSize": [720, 1280], "objects": [
      {"name": "top", "pos": [180, 20], "size": [100, 40], "portrait": {"pos": [1, 1]}, "phone": {"pos": [180, 20]}},
      {"name": "bottom", "pos": [180, 600], "size": [100, 40], "portrait": {"pos": [1, 1]}, "phone": {"pos": [180, 600], "anchor": 1}},
      {"name": "backdrop", "pos": [180, 320], "size": [360, 640], "portrait": {"pos": [1, 1]}, "phone": {"pos": [180, 320], "anchor": 0.5, "grow": 1}},
      {"name": "token", "pos": [100, 300], "size": [20, 20], "portrait": {"pos": [1, 1]}, "phone": {"pos": [100, 300], "anchor": 0.25}}]})");
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  Scene& scene = *r.scene;
  auto at = [&](const char* name) -> SceneObject& {
    return scene.objects()[scene.find_any(name).index];
  };
  struct Case {
    // The aspect is height over width, and the height is what the 360 wide canvas should then
    // have: 21/9 gives 840. An aspect of 1.2 would give 432, below the file's 640, so 640 stays.
    float aspect, height;
  };
  // The heights go up and down on the same scene, so growth left over from the previous aspect
  // would show as a wrong position.
  for (const Case c : {Case{740.0f / 360, 740}, Case{21.0f / 9, 840}, Case{16.0f / 9, 640},
                       Case{1.2f, 640}, Case{19.5f / 9, 780}}) {
    SCOPED_TRACE(c.aspect);
    scene.set_layout(Layout::Phone, c.aspect);
    // At a height of 840 this is 200: "bottom" with anchor 1 moves to 800, "token" with anchor
    // 0.25 to 350, and "top" without an anchor stays at 20.
    const float grown = c.height - 640;
    EXPECT_NEAR(scene.height(), c.height, 0.01);
    EXPECT_EQ(scene.width(), 360);
    EXPECT_EQ(at("top").position.y, 20);
    EXPECT_NEAR(at("bottom").position.y, 600 + grown, 0.01);
    // Its centre moves by half the growth while its height takes all of it, so the top edge stays
    // at 0 and the backdrop still covers the canvas.
    EXPECT_NEAR(at("backdrop").position.y, 320 + grown / 2, 0.01);
    EXPECT_NEAR(at("backdrop").height, c.height, 0.01);
    EXPECT_NEAR(at("token").position.y, 300 + grown / 4, 0.01);
  }
  at("token").position.x += 7;  // a script walked it
  // The same layout with another aspect, coming from 780. The 7 sideways must survive, while y is
  // worked out anew from the place: 300 + 200 / 4 is 350.
  scene.set_layout(Layout::Phone, 21.0f / 9);
  EXPECT_EQ(at("token").position.x, 107);
  EXPECT_NEAR(at("token").position.y, 350, 0.01);
  scene.set_layout(Layout::Portrait);
  EXPECT_EQ(scene.height(), 1280);
  EXPECT_EQ(at("bottom").position.y, 1);
}

// Objects inside objects as deep as the limit build; one level more is reported, and so is a
// file nested far deeper than any stack would take.
TEST(SceneLoader, NestingHasALimit) {
  // Writes an object "n" with depth further ones nested inside it, next to a top level "needed".
  // The first loop opens the levels and the second closes them, so the text is valid JSON at any
  // depth and only the nesting can be at fault.
  auto nested = [](int depth) {
    std::string text = R"({"objects": [{"name": "needed"}, {"name": "n")";
    for (int i = 0; i < depth; ++i) text += R"(, "children": [{"name": "n")";
    for (int i = 0; i < depth; ++i) text += "}]";
    return text + "}]}";
  };
  BuildResult deepest = build(nested(63));
  ASSERT_TRUE(deepest.errors.empty()) << deepest.errors.front();
  // The outer "n" and 63 inside it make 64 levels, the most allowed; "needed" is the 65th object.
  EXPECT_EQ(deepest.scene->objects().size(), 65u);
  // 64 is one level too many, and 12000 shows that the limit is applied before the depth can
  // exhaust the stack. Either way there must be exactly one error, not one for each level.
  for (int depth : {64, 12000}) {
    BuildResult r = build(nested(depth));
    EXPECT_EQ(r.scene, nullptr);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors.front().find(R"(field "children": objects are nested more than 64 deep)"),
              std::string::npos)
        << r.errors.front();
  }
}

// Cuts a good text at every length from 0 up to one byte short. Each cut loses at least the final
// brace, so none of them is complete JSON and each must give errors and no scene.
TEST(SceneLoader, TruncatedFilesNeverCrash) {
  const std::string good = R"({"objects": [{"name": "needed", "label": {"text": "hi"}},
      {"name": "a", "scripts": [{"class": "Holder", "fields": {"label": "needed"}}]}]})";
  for (std::size_t n = 0; n < good.size(); ++n) {
    BuildResult r = build(good.substr(0, n));
    EXPECT_EQ(r.scene, nullptr);
    EXPECT_FALSE(r.errors.empty());
  }
  // Shows that the text itself is good, so the failures above come from the cuts alone.
  EXPECT_NE(build(good).scene, nullptr);
}

}  // namespace
}  // namespace dicedare
