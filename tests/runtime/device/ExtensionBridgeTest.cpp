/*
 * Opens extension contexts through the host registered in Services and checks what their calls
 * return and what they leave on disk. Most tests use the desktop host on a private folder, where
 * the device id has to outlive the context that made it; the last one uses a fake host that counts
 * contexts and calls. Values come back as a variant, whose empty state answers an unknown function
 * name.
 */
#include <gtest/gtest.h>

#include "tests/support/TestDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "runtime/device/DesktopExtensionHost.h"
#include "runtime/device/DeviceId.h"
#include "runtime/device/DeviceInfoContext.h"
#include "runtime/device/Services.h"
#include "tests/support/FakeExtensionHost.h"

using namespace device;

namespace {

// The folder is removed but not created here, so a test that puts files in it first must create it
// or let an earlier getUUID call do so. The host's callback captures the fixture, which is why
// TearDown resets Services.
class ExtensionBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = uniqueTestDir("vexilune-device");
    std::filesystem::remove_all(dir);
    Services::setExtensions(std::make_shared<DesktopExtensionHost>([this] { return dir; }));
  }
  void TearDown() override {
    Services::reset();
    std::filesystem::remove_all(dir);
  }
  // Uses the host registered at the time of the call, so a test that swaps the host gets its
  // contexts from the new one.
  static std::shared_ptr<ExtensionContext> open() {
    return createExtensionContext(DeviceInfoContext::kExtensionId, DeviceInfoContext::kContextType);
  }
  // A value of another type becomes a marker that is no valid id, so the check that follows fails
  // instead of throwing.
  static std::string text(const ExtensionValue& v) {
    const Text* t = std::get_if<Text>(&v);
    return t ? text::toUtf8(*t) : "<not a text>";
  }
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string.
  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path idFile() const { return dir / DesktopExtensionHost::kIdFileName; }

  std::filesystem::path dir;
};

}  // namespace

TEST_F(ExtensionBridgeTest, DesktopOffersOnlyTheDeviceInformationExtension) {
  auto ctx = open();
  ASSERT_NE(ctx, nullptr);
  for (const char* f : {"getLanguageCode", "getCountryCode", "getIP", "getUUID", "getUserAgent"})
    EXPECT_TRUE(std::holds_alternative<Text>(ctx->call(f))) << f;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(ctx->call("getSomethingElse")));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text(ctx->call("getUserAgent")).rfind("Vexilune/", 0), 0u);
  // The extension id alone is not enough: an unknown context type gives null too.
  EXPECT_EQ(createExtensionContext(DeviceInfoContext::kExtensionId, "other"), nullptr);
  EXPECT_EQ(createExtensionContext("com.example.Other", "main"), nullptr);
}

TEST_F(ExtensionBridgeTest, DeviceIdIsKeptAcrossBridgesAndRemadeWhenCorrupt) {
  std::string first = text(open()->call("getUUID"));
  EXPECT_TRUE(DeviceId::isValid(first)) << first;
  EXPECT_EQ(text(open()->call("getUUID")), first);

  // The two last bytes are not printable text, so the comparison below also shows that the file
  // was set aside without any conversion.
  const std::string junk = "not-an-id\x01\xff";
  std::ofstream(idFile(), std::ios::binary | std::ios::trunc) << junk;
  ::testing::internal::CaptureStderr();
  std::string second = text(open()->call("getUUID"));
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("device-id does not hold a device id; kept as device-id.corrupt-"), std::string::npos) << told;
  EXPECT_TRUE(DeviceId::isValid(second)) << second;
  EXPECT_NE(second, first);
  // The replacement was saved as well, so the next call reads it back instead of making a third
  // id.
  EXPECT_EQ(text(open()->call("getUUID")), second);

  // The bad file is kept aside, bytes unchanged.
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    // What follows the prefix is not fixed, so the file is found by listing the folder.
    if (entry.path().filename().string().rfind("device-id.corrupt-", 0) != 0) continue;
    ++aside;
    EXPECT_EQ(readFile(entry.path()), junk);
  }
  EXPECT_EQ(aside, 1);
}

TEST_F(ExtensionBridgeTest, TheIdIsWrittenLikeAStoredObject) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path leftover = dir / "device-id.tmp-Ab3dE9";  // of a write a crash cut short
  std::ofstream(leftover) << "half";
  std::string id = text(open()->call("getUUID"));
  EXPECT_EQ(readFile(idFile()), id + "\n");
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_EQ(std::filesystem::status(idFile()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1) << "no temporary file is left";
}

TEST_F(ExtensionBridgeTest, UnwritableFolderStillGivesAnIdAndSaysSo) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  // The parent of this path is a regular file, so the folder cannot be created whatever rights the
  // user running the test has.
  Services::setExtensions(std::make_shared<DesktopExtensionHost>([this] { return dir / "file" / "sub"; }));
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(DeviceId::isValid(text(open()->call("getUUID"))));
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("cannot save the device id in " + (dir / "file" / "sub").string()), std::string::npos) << told;
}

TEST_F(ExtensionBridgeTest, DisabledExtensionsOpenNoContext) {
  auto fake = std::make_shared<FakeExtensionHost>();
  fake->add("com.example.Ext", "main", {{"getFlag", ExtensionValue(true)}, {"getNumber", ExtensionValue(4.5)}});
  Services::setExtensions(fake);
  setExtensionsEnabled(false);
  EXPECT_EQ(createExtensionContext("com.example.Ext", "main"), nullptr);
  // The switch is tested before the host is asked, so the fake has made nothing.
  EXPECT_EQ(fake->contextsCreated(), 0);

  setExtensionsEnabled(true);
  auto ctx = createExtensionContext("com.example.Ext", "main");
  ASSERT_NE(ctx, nullptr);
  EXPECT_EQ(ctx->call("getNumber"), ExtensionValue(4.5));
  EXPECT_EQ(ctx->call("getNumber"), ExtensionValue(4.5));
  EXPECT_EQ(ctx->call("getMissing"), ExtensionValue());
  EXPECT_EQ(fake->calls("getNumber"), 2);
  // Two calls of getNumber and one of getMissing: a call to an unknown name is counted too.
  EXPECT_EQ(fake->totalCalls(), 3);

  Services::reset();  // the fake's context keeps working after the fake is gone
  fake.reset();
  EXPECT_EQ(ctx->call("getFlag"), ExtensionValue(true));
  EXPECT_TRUE(extensionsEnabled());
}
