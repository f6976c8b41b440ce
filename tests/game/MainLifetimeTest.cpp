// What the root clip and the inspector's probes leave behind when their owner goes.
#include <gtest/gtest.h>

#include "tests/support/GameFixture.h"

#include "game/VexiluneMain.h"
#include "runtime/Inspector.h"
#include "runtime/time/Scheduler.h"

namespace {

// Lets an owner go while something that outlives it stays, then checks that nothing of the owner
// is left there. The root clip goes while its stage lives on and is still resized and switched on
// and off; the app goes while the process-wide Scheduler stays; one probe set goes while another
// holds a name they both used.
class MainLifetime : public GameFixture {};

TEST_F(MainLifetime, AGoneRootHearsNoStageEventAndLeavesNoProbe) {
  app = std::make_unique<Application>(640, 1136);
  auto root = make<VexiluneMain>();
  app->stage().addChild(root);
  app->resize(1280, 1920);
  // 1280 / 640 gives 2, while 1920 / 1136 would give about 1.69, so the vertical scale does not
  // come from the two stage heights.
  EXPECT_DOUBLE_EQ(root->scaleY(), 2.0) << "the live root follows the stage";
  EXPECT_TRUE(Inspector::hasProbe("designHeight"));
  app->stage().removeChild(root);
  // removeChild took the root off the stage; this drops the test's own pointer to it.
  root.reset();
  // Under AddressSanitizer a call into the destroyed root fails here.
  app->resize(640, 1136);
  app->setActive(false);
  app->setActive(true);
  EXPECT_FALSE(app->stage().hasListener(events::kResize));
  EXPECT_FALSE(Inspector::hasProbe("designHeight"));
  // Stricter than the check before it: no probe of any name may be left.
  EXPECT_NE(Inspector::dump(app->stage()).find("\"probes\":{}"), std::string::npos);
}

TEST_F(MainLifetime, AGoneAppLeavesNoTickHook) {
  // Compared with a count taken first, not with zero, since the Scheduler is shared by the whole
  // process.
  const auto before = Scheduler::instance().tickHookCount();
  app = std::make_unique<Application>(640, 1136);
  EXPECT_EQ(Scheduler::instance().tickHookCount(), before + 1);
  app.reset();
  EXPECT_EQ(Scheduler::instance().tickHookCount(), before);
}

TEST(InspectorProbes, ASetRemovesOnlyTheProbesItStillOwns) {
  // Declared outside the block so that it outlives the other set, whose destructor runs at the
  // closing brace.
  auto later = std::make_unique<Inspector::Probes>();
  {
    Inspector::Probes first;
    first.set("lifetime.a", [] { return std::string("first"); });
    first.set("lifetime.b", [] { return std::string("first"); });
    later->set("lifetime.b", [] { return std::string("later"); });  // replaces first's
  }
  EXPECT_FALSE(Inspector::hasProbe("lifetime.a"));
  ASSERT_TRUE(Inspector::hasProbe("lifetime.b"));
  later.reset();
  EXPECT_FALSE(Inspector::hasProbe("lifetime.b"));
}

}  // namespace
