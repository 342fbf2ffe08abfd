#pragma once
// The values the injector self-test registers and looks up. They are plain data, handed out as shared
// objects, so they live as long as anyone holds them.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Resources.h"

namespace game {

// A data asset whose text the registrars of the test scene carry.
class InjectedDataAsset : public engine::Asset {
  public:
    std::string testString;
};

// Registered by the self-test once its first second has passed.
class TimedTestValue : public engine::Asset {
  public:
    std::string stringValue = "I should be added 1 second after RunTests Start function runs.";
};

class LiveReferenceTestValue : public engine::Asset {
  public:
    std::string stringValue =
        "This is a live reference test value, it should be called every time the value is setted";
};

class FloatHolder : public engine::Asset {
  public:
    explicit FloatHolder(float v) : value(v) {}
    float value;
};

// An array registered under a key; the locator hands out objects, so arrays travel in one.
template <class T>
class TestArray : public engine::Asset {
  public:
    explicit TestArray(std::vector<T> v) : values(std::move(v)) {}
    std::vector<T> values;
};

// "RGBA(1.000, 0.000, 0.000, 1.000)": how the self-tests write a colour.
std::string ColorText(const engine::Color& color);

}  // namespace game
