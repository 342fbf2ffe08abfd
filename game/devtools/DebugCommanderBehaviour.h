#pragma once
// The developer console: a row of tab buttons, one per command holder, each showing a panel with a
// button per command and a text field per parameter. Pressing a command converts the fields and runs
// the command. The first console made is the only live one; a later one destroys itself before it
// builds anything. Developer builds only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "game/devtools/AbstractCommanderHolder.h"

namespace game {

struct DebugTab {
    std::string tabName;
    engine::Ref<engine::GameObject> panel;
    engine::Vector2 offset{0, 0};  // where the next row of this panel goes; only y moves
};

struct MethodInput {
    MethodInputType type = MethodInputType::STRING;
    engine::Ref<engine::InputField> reference;
};

struct MethodCallback {
    HolderCommand method;
    std::shared_ptr<AbstractCommanderHolder> holder;
    std::vector<MethodInput> methodInputs;
};

class DebugCommanderBehaviour : public engine::Behaviour {
  public:
    using Prefab = std::function<engine::GameObject&(engine::GameObject& parent)>;

    engine::Ref<engine::RectTransform> tabsTransform;
    engine::Ref<engine::RectTransform> commandsTransform;
    Prefab buttonPrefab;  // a button with its label in a child
    Prefab inputPrefab;   // a text field, used for every parameter type
    std::vector<std::shared_ptr<AbstractCommanderHolder>> commandHolders;  // empty entries get no tab
    engine::Vector2 elementOffsets{200, -40};  // y: the step between rows
    int commandIndex = 0;
    int tabIndex = 0;
    std::vector<DebugTab> debugTabs;
    std::vector<MethodCallback> methodCallbacks;

    static engine::Ref<DebugCommanderBehaviour> the;

    // The console of developer builds, hidden, with every tab of the game; empty when one is already
    // live (the new one is destroyed at the frame's end).
    static engine::Ref<DebugCommanderBehaviour> Create();
    static engine::Ref<DebugCommanderBehaviour> Create(std::vector<std::shared_ptr<AbstractCommanderHolder>> holders);
    // The holders of the game's console, in tab order.
    static std::vector<std::shared_ptr<AbstractCommanderHolder>> GameHolders();
    static void ResetStatics();

    void Awake() override;

    DebugTab CreateDebugPanel(AbstractCommanderHolder& holder);
    void CreateTabButton(DebugTab& tab);
    void CreateCommandButton(DebugTab& tab, const HolderCommand& method,
                             const std::shared_ptr<AbstractCommanderHolder>& holder);
    MethodInput CreateParameterInput(MethodInputType parameter, DebugTab& tab);
    void InvokeCommand(int methodIndex);
    void ChangeTab(int i);
    void CloseWindow();

  private:
    void Build();
};

}  // namespace game
