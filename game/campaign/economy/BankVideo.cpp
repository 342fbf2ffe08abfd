#include "game/campaign/economy/BankVideo.h"

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/campaign/economy/BankController.h"
#include "game/ui/UIWindowKit.h"

namespace game {

void BankVideo::RegisterTemplates() {
    engine::Resources::RegisterTemplate(WINDOW_PATH, [](engine::GameObject& root) {
        UIWindowKit::WindowCanvas(root, UIWindowKit::kWindowSortingOrder);
        engine::RectTransform& panel = UIWindowKit::Panel(root, {520, 280});
        auto* window = root.AddComponent<BankVideo>();
        UIWindowKit::Title(panel.gameObject(), "CAMP/bank");
        engine::Button& close = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonClose", "NORMAL/ok",
                                                            {0.5f, 0}, {0, 36}, {200, 60});
        close.onClick.AddListener(engine::Callback<>::Bind(window, &BankVideo::ButtonClose));
    });
}

void BankVideo::Initialize(engine::Ref<BankController> bank, engine::Ref<SfxUIController> sfxUIController,
                           engine::Ref<UIBankIcon> uiBankIcon, float rewardAmount) {
    (void)sfxUIController;
    (void)uiBankIcon;
    bankController = bank;
    rewardAmountPercentage = rewardAmount;
}

void BankVideo::ButtonVideo() {
    ButtonClose();
}

void BankVideo::ButtonClose() {
    if (BankController* bank = bankController.get()) bank->PayReward(false);
    engine::Destroy(&gameObject());
}

}  // namespace game
