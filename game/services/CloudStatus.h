#pragma once

namespace game {

// Where the cloud save stands.
enum class CloudStatus {
    LOADING = 0,
    SAVING = 1,
    ERROR = 2,
    NO_SAVE_GAME = 3,
    LOCAL_PREFERED = 4,
    SUCCESS = 5
};

}  // namespace game
