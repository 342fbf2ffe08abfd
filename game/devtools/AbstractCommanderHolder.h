#pragma once
// The base of every console tab. A holder lists its commands in a table, in the order their buttons
// appear; each entry keeps the command's name ("CMD_" and its label), its parameter types and an
// invoker that turns the fields' texts into arguments. Developer builds only.
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace game {

enum class MethodInputType { INT = 0, FLOAT = 1, BOOL = 2, STRING = 3 };

class AbstractCommanderHolder;

// Reads one field's text as the parameter's type; nothing when the text is not a whole value of it.
std::optional<std::int32_t> ParseCommandInt(const std::string& text);
std::optional<float> ParseCommandFloat(const std::string& text);
std::optional<bool> ParseCommandBool(const std::string& text);

template <class T>
inline constexpr bool kCommandParameter = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                                          std::is_same_v<T, bool> || std::is_same_v<T, std::string>;

template <class T>
constexpr MethodInputType CommandInputType() {
    if constexpr (std::is_same_v<T, std::int32_t>) return MethodInputType::INT;
    else if constexpr (std::is_same_v<T, float>) return MethodInputType::FLOAT;
    else if constexpr (std::is_same_v<T, bool>) return MethodInputType::BOOL;
    else return MethodInputType::STRING;
}

template <class T>
std::optional<T> ParseCommandValue(const std::string& text) {
    if constexpr (std::is_same_v<T, std::int32_t>) return ParseCommandInt(text);
    else if constexpr (std::is_same_v<T, float>) return ParseCommandFloat(text);
    else if constexpr (std::is_same_v<T, bool>) return ParseCommandBool(text);
    else return text;
}

struct HolderCommand {
    std::string name;
    std::vector<MethodInputType> parameters;
    // Runs the command on the holder with the fields' texts; false (nothing run) when a text does not
    // convert, with the failing field's index in `badField`.
    std::function<bool(AbstractCommanderHolder&, const std::vector<std::string>&, int& badField)> invoke;
};

class CommandTable {
  public:
    template <class H, class... A>
    void add(std::string name, void (H::*method)(A...)) {
        static_assert((kCommandParameter<A> && ...),
                      "console commands take only int32, float, bool and std::string parameters");
        HolderCommand c;
        c.name = std::move(name);
        c.parameters = {CommandInputType<A>()...};
        c.invoke = [method](AbstractCommanderHolder& holder, const std::vector<std::string>& texts,
                            int& badField) {
            return Invoke<H, A...>(static_cast<H&>(holder), method, texts, badField,
                                   std::index_sequence_for<A...>{});
        };
        commands.push_back(std::move(c));
    }
    const std::vector<HolderCommand>& entries() const { return commands; }

  private:
    template <class H, class... A, std::size_t... I>
    static bool Invoke(H& holder, void (H::*method)(A...), const std::vector<std::string>& texts, int& badField,
                       std::index_sequence<I...>) {
        if (texts.size() != sizeof...(A)) {
            badField = static_cast<int>(texts.size());
            return false;
        }
        std::tuple<std::optional<A>...> values{ParseCommandValue<A>(texts[I])...};
        badField = -1;
        // The first field that does not convert, so the log can name it.
        ((badField < 0 && !std::get<I>(values) ? (badField = static_cast<int>(I)) : 0), ...);
        if (badField >= 0) return false;
        (holder.*method)(std::move(*std::get<I>(values))...);
        return true;
    }
    std::vector<HolderCommand> commands;
};

class AbstractCommanderHolder {
  public:
    virtual ~AbstractCommanderHolder() = default;
    std::string tabName{"AbstractCommandHolder"};

    // Binds the holder to its collaborators; the console calls it once while it builds the tabs.
    virtual void Init() = 0;
    // Lists the holder's commands in their declaration order.
    virtual void Commands(CommandTable& reg) = 0;
};

}  // namespace game
