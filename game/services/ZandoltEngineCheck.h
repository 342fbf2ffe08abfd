#pragma once

namespace game {

// An empty marker class of the engine host.
class ZandoltEngineCheck {};

}  // namespace game
