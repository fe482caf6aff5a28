/*
 * Checks three parts of the analytics layer: token parsing during scene load, the log lines of the
 * attribution SDK, and the callbacks of the social SDK. Token cases go through a real scene load,
 * so the fixture registers a small component that holds a token. The SDK tests fetch their system
 * from the engine, drive it, then compare its recorded calls, the log or the time scale.
 */
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/services/analytics_types.h"
#include "platform/services/app_token.h"
#include "platform/services/attribution_sdk.h"
#include "platform/services/social_sdk.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

struct TokenHolder : Component {
  AppToken token;
};

class AnalyticsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterAnalyticsTypes(r);
    RegisterComponent<TokenHolder>(r, "TokenHolder").Field("token", &TokenHolder::token);
  }
};

TEST_F(AnalyticsTest, AppTokenMustBeTwelveLowercaseLettersOrDigits) {
  // Each row breaks one rule: length, case, character set or JSON type. The message reports only
  // the length, so "abcdefghijk-" fails with a correct count of 12.
  const std::pair<const char*, const char*> bad[] = {
      {R"("abc")", "an app token is 12 lowercase letters and digits (got 3 characters)"},
      {R"("ABCDEFGHIJKL")", "an app token is 12 lowercase letters and digits (got 12 characters)"},
      {R"("abcdefghijk-")", "an app token is 12 lowercase letters and digits (got 12 characters)"},
      {R"("abcdefghijklm")", "an app token is 12 lowercase letters and digits (got 13 characters)"},
      {"12", "expected an app token string, got an integer"},
  };
  for (auto [value, message] : bad) {
    std::string scene =
        std::string(R"({"objects": [{"components": [{"type": "TokenHolder", "token": )") + value +
        "}]}]}";
    // Column 63 is where the token value starts: the scene text before it is 62 characters long.
    // Editing that prefix shifts the expected column.
    EXPECT_EQ(LoadSceneText(scene, "t.json"),
              std::string("t.json:1:63: objects[0].components[0].token: ") + message);
  }
  ASSERT_EQ(
      LoadSceneText(
          R"({"objects": [{"name": "H", "components": [{"type": "TokenHolder", "token": "a1b2c3d4e5f6"}]}]})"),
      "");
  EXPECT_EQ(Find("H")->GetComponent<TokenHolder>()->token.value, "a1b2c3d4e5f6");
}

TEST_F(AnalyticsTest, TheTokenNeverReachesTheLogInTheClear) {
  AttributionConfig c;
  c.appToken.value = "a1b2c3d4e5f6";
  c.environment = AttributionEnvironment::Production;
  c.sendInBackground = true;
  auto& sdk = engine().System<AttributionSdk>();
  sdk.Start(c);
  sdk.TrackEvent("LevelCompleteCPI");
  ASSERT_EQ(sdk.calls().size(), 2u);
  // The first eight of twelve characters are masked and the last four stay readable.
  EXPECT_EQ(log().lines()[0].text,
            "attribution: Start token=********e5f6 environment=production log=info background=on");
  EXPECT_EQ(log().lines()[1].text, "attribution: TrackEvent LevelCompleteCPI");
  EXPECT_FALSE(log().Contains("a1b2c3d4e5f6"));
}

TEST_F(AnalyticsTest, SocialInitCallbacksAndVisibility) {
  auto& sdk = engine().System<SocialSdk>();
  bool completed = false;
  // The check right after Init requires the callback to have run inside that call, with
  // IsInitialized already true.
  sdk.Init([&] { completed = sdk.IsInitialized(); },
           [](bool shown) { Time::SetTimeScale(shown ? 1.0f : 0.0f); });
  EXPECT_TRUE(completed);
  sdk.NotifyVisibility(false);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  sdk.NotifyVisibility(true);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  sdk.LogAppEvent("LevelCompleteCPI");
  EXPECT_EQ(sdk.calls().back().method, "LogAppEvent");
  EXPECT_EQ(sdk.calls().back().detail, "LevelCompleteCPI");

  auto& failing = engine().System<SocialSdk>();
  failing.SetInitFails(true);
  // completed is still true from the first Init, so the check below passes only if a failed Init
  // also runs the callback and IsInitialized then reads false.
  failing.Init([&] { completed = failing.IsInitialized(); }, nullptr);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace boxer
