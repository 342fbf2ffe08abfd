/*
 * Polls an awaited rewarded video and uses the caller's flag to report its end a single time.
 */
#include "game/campaign/economy/VideoRewardWait.h"

#include "game/services/ZandoltEngineAds.h"

namespace game {

VideoEnd TakeVideoEnd(bool& waitingVideoReward, const ZandoltEngineAds* ads) {
    using Status = ZandoltEngineAds::VideoRewardStatus;
    if (!waitingVideoReward) return VideoEnd::Waiting;
    const Status status = ads ? ads->GetVideoRewardStatus() : Status::COMPLETED;
    if (status == Status::PLAYING) return VideoEnd::Waiting;
    // With the flag cleared, the next poll returns Waiting, so one ending is not handled twice.
    waitingVideoReward = false;
    return status == Status::COMPLETED ? VideoEnd::Completed : VideoEnd::Failed;
}

}  // namespace game
