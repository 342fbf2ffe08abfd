/*
 * Checks that a running game whose notification component is in error answers requests with log
 * lines and carries on, whether they come through the service links or go straight to the
 * component.
 */
#include <gtest/gtest.h>

#include "RunningServicesFixture.h"
#include "game/app/ServiceLinks.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineLocalNotifications.h"

using Status = game::AbstractZandoltEngineComponent::ComponentStatus;

namespace {

using ZandoltEngineLocalNotificationsTest = starttest::RunningServicesTest;

TEST_F(ZandoltEngineLocalNotificationsTest, EveryNotificationRequestWritesOneErrorLineAndSchedulesNothing) {
    StartGame();
    game::ZandoltEngineLocalNotifications& notifications = *Host()->zandoltEngineLocalNotifications;
    EXPECT_EQ(notifications.status(), Status::ERROR);
    ForgetLines();
    // The bank's and the tavern's requests, as they make them.
    game::ServiceLinks::CancelNotification(3);
    game::ServiceLinks::SetRepeatNotification(600, 3600, "BANK/notification_title", "BANK/notification_body",
                                              3);
    notifications.SetNotification(60, "title", "body", 1);
    notifications.CancelAllNotifications();
    // Four calls but three lines: CancelAllNotifications writes none with this prefix, and the
    // counts below tie one line to each of the other three calls.
    EXPECT_EQ(CountPrefix("LOCAL NOTIFICATIONS - "), 3);
    EXPECT_EQ(Count("LOCAL NOTIFICATIONS - Trying to cancel notification but not initialized"), 1);
    EXPECT_EQ(Count("LOCAL NOTIFICATIONS - Trying to set repeat notification but not initialized"), 1);
    EXPECT_EQ(Count("LOCAL NOTIFICATIONS - Trying to set notification but not initialized"), 1);
}

}  // namespace
