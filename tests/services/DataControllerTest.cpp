// Remote settings: what each key keeps, what is refused, the offline retries, and the values
// arriving from a loopback database.
#include <gtest/gtest.h>

#include "platform/net/RealtimeDatabase.h"
#include "platform/os/SystemInfo.h"
#include "services/DataController.h"
#include "services/ServicesRig.h"
#include "support/DatabasePump.h"
#include "support/LoopbackDatabaseServer.h"

namespace vexlo::services {
namespace {

using nlohmann::json;
using platform::net::DatabaseEvent;

// Checks how DataController turns remote values into its fields. Most tests hand values straight
// to OnValue through Report, so no database or waiting is involved; a null value stands for a
// deleted key, and an event with an error text for a failed read. The last two tests attach a real
// database client to the rig before adding the controller, one with the network reported as down
// and one against a loopback server.
class DataControllerTest : public ::testing::Test {
  protected:
    DataControllerTest() { controller = &rig.Object("Data").AddComponent<DataController>(); }
    void Report(const char* key, json value) {
        controller->OnValue(key, DatabaseEvent{std::nullopt, std::move(value)});
    }

    testing::ServicesRig rig;
    DataController* controller = nullptr;
};

TEST_F(DataControllerTest, AdSwitchFollowsTrueIgnoringCaseAndADeletionChangesNothing) {
    Report("IsAdmob", "TRUE");
    EXPECT_TRUE(DataController::isAdmob);
    Report("IsAdmob", "yes");
    EXPECT_FALSE(DataController::isAdmob);
    // The deletion leaves both the switch and the text last received, unlike a deleted name or
    // score, which falls back to its default.
    Report("IsAdmob", nullptr);
    EXPECT_FALSE(DataController::isAdmob);
    EXPECT_EQ(controller->IsAdmob, "yes");
    controller->OnValue("IsAdmob", DatabaseEvent{"denied", nullptr});
    EXPECT_FALSE(rig.log.Contains("denied"));  // errors of the switch are silent
    // The switch is static and outlives the fixture, so it is put back for the tests that follow.
    DataController::isAdmob = true;
}

TEST_F(DataControllerTest, NameAndScoreWithTheirFallbacks) {
    Report("name", "Ann");
    EXPECT_EQ(controller->nameOfPlayer, "Ann");
    Report("name", nullptr);
    EXPECT_EQ(controller->nameOfPlayer, "Anonymous");
    // A score may arrive as text or as a number: "12" and 30 are both taken.
    Report("score", "12");
    EXPECT_EQ(controller->highScoreFromServer, 12);
    Report("score", 30);
    EXPECT_EQ(controller->highScoreFromServer, 30);
    Report("score", nullptr);
    EXPECT_EQ(controller->highScoreFromServer, 0);
}

struct Refused {
    const char* key;
    json value;
};

class RefusedValueTest : public DataControllerTest,
                         public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedValueTest, IsLoggedAndThePreviousValueStays) {
    // Known good values go in first, so that a refused one which still overwrote or reset a field
    // would be noticed.
    Report("score", 7);
    Report("BannerAndroid", "scene/kept");
    Report("name", "Kept");
    Report(GetParam().key, GetParam().value);
    EXPECT_EQ(controller->highScoreFromServer, 7);
    EXPECT_EQ(controller->bannerAndroidID, "scene/kept");
    EXPECT_EQ(controller->nameOfPlayer, "Kept");
    EXPECT_TRUE(rig.log.Contains(std::string("Remote setting \"") + GetParam().key + "\" refused"));
}

// The whole numbers sit just outside a 32-bit int: 2147483648 is one above its maximum and
// -2147483649 one below its minimum. 18446744073709551615 would turn into -1 if narrowed
// unchecked, so the range has to be tested first. Text with trailing letters, fractions and values
// of another type are refused too.
INSTANTIATE_TEST_SUITE_P(Values, RefusedValueTest,
                         ::testing::Values(Refused{"score", "12abc"}, Refused{"score", 3.5},
                                           Refused{"score", "99999999999"}, Refused{"score", true},
                                           Refused{"score", json(18446744073709551615ull)},
                                           Refused{"score", json(2147483648ull)},
                                           Refused{"score", json(-2147483649ll)},
                                           Refused{"BannerAndroid", "has space"},
                                           Refused{"BannerAndroid", std::string(129, 'a')},
                                           Refused{"BannerAndroid", 42},
                                           Refused{"name", json::array()}));

TEST_F(DataControllerTest, EmptyIdentifierIsKeptAndErrorsAreLoggedWithoutChange) {
    Report("RewardAndroid", "r/1");
    // An empty identifier is a valid value and replaces "r/1"; AdManager then keeps the scene's
    // own.
    Report("RewardAndroid", "");
    EXPECT_EQ(controller->rewardAndroidID, "");
    Report("InterAndroid", "i/1");
    controller->OnValue("InterAndroid", DatabaseEvent{"the server answered HTTP 401", nullptr});
    EXPECT_EQ(controller->interAndroidID, "i/1");
    EXPECT_TRUE(rig.log.Contains("XXXXXXXXX InterAndroid: the server answered HTTP 401"));
}

TEST(DataControllerOfflineTest, SixAttemptsOverTwoAndAHalfSecondsThenNoMore) {
    testing::ServicesRig rig;
    std::string why;
    platform::net::RealtimeDatabase db(
        *platform::net::Endpoint::Parse("https://db.example.invalid", why));
    // Has to be in place before the controller is added and starts looking for it.
    rig.services->database = &db;
    rig.engine->system.SetNetworkProbe([] { return false; });
    rig.Object("Data").AddComponent<DataController>();
    // Attempts come half a second apart from the start: 0, 0.5, 1, 1.5 and 2 s make five, and the
    // sixth falls at 2.5 s. The 10 s after that add no more.
    rig.Run(2.4);
    EXPECT_EQ(rig.log.Count("XXXXXXXXX No Internet connection"), 5u);
    rig.Run(10);
    EXPECT_EQ(rig.log.Count("XXXXXXXXX No Internet connection"), 6u);
    EXPECT_FALSE(rig.log.Contains("following 7 keys"));
    // The database is declared after the rig and so destroyed before it; clearing the pointer
    // keeps the rig from holding a dead one.
    rig.services->database = nullptr;
}

TEST(DataControllerOnlineTest, ValuesFromTheDatabaseReachTheFields) {
    vexlo::testing::LoopbackDatabaseServer server;
    server.Set("BannerAndroid", "remote/banner");
    server.Set("score", "41");
    std::string why;
    platform::net::RealtimeDatabase db(*platform::net::Endpoint::Parse(server.url(), why),
                                       vexlo::testing::FastOptions());
    // Declared after the database, so the rig and its controller go first and the pointer needs no
    // clearing.
    testing::ServicesRig rig;
    rig.services->database = &db;
    rig.engine->system.SetNetworkProbe([] { return false; });  // loopback needs no network
    auto& controller = rig.Object("Data").AddComponent<DataController>();
    rig.Run(0.1);
    // The values arrive through the database client, which has to be pumped until they reach the
    // fields; the score was stored as text and ends up as the number 41.
    ASSERT_TRUE(vexlo::testing::PumpUntil(db, [&] {
        return controller.bannerAndroidID == "remote/banner" &&
               controller.highScoreFromServer == 41;
    }));
    // One stream of the root for all seven keys.
    ASSERT_TRUE(server.WaitForStreams("", 1));
    EXPECT_EQ(server.StreamsOpened("BannerAndroid"), 0);
    EXPECT_EQ(controller.nameOfPlayer, "Anonymous");  // absent at the first reading
    server.Set("messages/m1", {{"from", "ops"}});     // not a setting: nothing of it is kept
    server.Set("BannerAndroid", "remote/banner-2");
    ASSERT_TRUE(vexlo::testing::PumpUntil(
        db, [&] { return controller.bannerAndroidID == "remote/banner-2"; }));
    EXPECT_TRUE(
        rig.log.Contains("XXXXXXXXX Remote setting \"BannerAndroid\" is now \"remote/banner-2\""));
    controller.UploadHighScore(50);
    // The upload is written as a number, although the server first held the score as text.
    EXPECT_EQ(server.WaitForWrite("score"), json(50));
}

}  // namespace
}  // namespace vexlo::services
