#pragma once
// The end of a rewarded video that an offer waits for, as the advertising component reports it:
// nothing while the video plays (or none is awaited), then once whether it was watched to the end.
// Without a component the video counts as watched, as this edition's component reports every one.

namespace game {

class ZandoltEngineAds;

enum class VideoEnd { Waiting, Completed, Failed };

// Clears `waitingVideoReward` when the video has ended.
VideoEnd TakeVideoEnd(bool& waitingVideoReward, const ZandoltEngineAds* ads);

}  // namespace game
