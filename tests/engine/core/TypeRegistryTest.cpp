// Plain objects chosen by type name, nested structs and configuration assets.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace hf {

// Base for a field whose class is chosen by the data. The virtual destructor is needed because
// TestConfig deletes the object through a pointer to this base.
struct Controller {
  virtual ~Controller() = default;
  virtual std::string Kind() const { return "plain"; }
};
struct FancyController : Controller {
  float speed = 1;
  std::string Kind() const override { return "fancy"; }
  static void Describe(TypeBuilder<FancyController>& t) {
    t.Field("speed", &FancyController::speed);
  }
};
// Ties the class to its base, so that the name "FancyController" in a file can fill a field
// declared as a Controller pointer.
HF_TYPE_OF(FancyController, Controller);

// Held by value in a list, so its class is never in question: Describe is enough and no macro
// registers it.
struct LevelEntry {
  int stars = 0;
  std::string label = "easy";
  static void Describe(TypeBuilder<LevelEntry>& t) {
    t.Field("stars", &LevelEntry::stars).Field("label", &LevelEntry::label);
  }
};

struct TestConfig {
  std::string title;
  std::vector<LevelEntry> levels;
  std::unique_ptr<Controller> controller;
  Color colour;
  int untouched = 7;
  static void Describe(TypeBuilder<TestConfig>& t) {
    t.Field("title", &TestConfig::title)
        .Field("levels", &TestConfig::levels)
        .Field("controller", &TestConfig::controller)
        .Field("colour", &TestConfig::colour)
        .Field("untouched", &TestConfig::untouched);
  }
};

namespace {

TEST(TypeRegistry, ConfigAssetReadsNestedAndPolymorphicFields) {
  Resources::AddSearchRoot(HF_TEST_DIR "/engine/core/fixtures");
  auto config = Resources::LoadConfig<TestConfig>();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->title, "Ten levels");
  ASSERT_EQ(config->levels.size(), 2u);
  EXPECT_EQ(config->levels[0].label, "easy") << "absent fields keep their defaults";
  EXPECT_EQ(config->levels[1].label, "hard");
  ASSERT_TRUE(config->controller);
  EXPECT_EQ(config->controller->Kind(), "fancy");
  EXPECT_FLOAT_EQ(static_cast<FancyController&>(*config->controller).speed, 2.5f);
  // Channels are floats from 0 to 1, so a byte of 128 becomes 128 / 255, about 0.502.
  EXPECT_FLOAT_EQ(config->colour.g, 128 / 255.0f);
  // Still the initial value, so reading left this field alone.
  EXPECT_EQ(config->untouched, 7);

  // Written back through the same declaration, the data round-trips.
  WriteContext w(nullptr);
  Json out = WriteFields(TypeRegistry::Get().Of<TestConfig>(), config.get(), w);
  // The writer stores the concrete class beside its fields; without it the read below could not
  // tell which class to create.
  EXPECT_EQ(out["controller"]["type"], "FancyController");
  TestConfig again;
  ReadContext r("again");
  ReadFields(TypeRegistry::Get().Of<TestConfig>(), &again, out, r);
  EXPECT_EQ(r.errorCount(), 0);
  EXPECT_EQ(again.levels[1].stars, 4);
  EXPECT_EQ(again.controller->Kind(), "fancy");

  Log::SetStderrEnabled(false);
  // A missing asset gives an empty result, so callers must test it before use.
  EXPECT_FALSE(Resources::LoadConfig<TestConfig>("NoSuchConfig"));
  Log::SetStderrEnabled(true);
  Resources::ClearSearchRoots();
}

TEST(TypeRegistry, SimpleNamesDropNamespaces) {
  EXPECT_EQ(TypeRegistry::Get().Of<TestConfig>().name, "TestConfig");
  EXPECT_EQ(TypeRegistry::SimpleName(typeid(Handle<GameObject>)), "Handle<hf::GameObject>")
      << "only the outer namespaces go";
}

}  // namespace
}  // namespace hf
