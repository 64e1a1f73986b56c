#include "screens/UISettingController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "persistence/ConfigDataController.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "presentation/MirroredRow.h"
#include "presentation/SceneParts.h"
#include "presentation/ThemeSkin.h"
#include "screens/IReceiveMenuStatus.h"
#include "screens/ScreenParts.h"
#include "screens/ScreenServices.h"
#include "screens/UIAccountPanel.h"
#include "services/IChangeLanguage.h"
#include "services/Lang.h"
#include "services/OnlineGames.h"
#include "services/ReviewManager.h"
#include "services/WebPage.h"

#include <algorithm>
#include <functional>

namespace zt {
namespace {

constexpr const char* Owner = "UISettingController";

void bindButton(engine::SceneObject& root, const char* name, std::function<void()> action) {
    BindButton(root, name, Owner, std::move(action));
}

} // namespace

void UISettingController::Configure(const nlohmann::ordered_json& properties) {
    // The position in this list is the skin id that showSkinColor looks up. It is cleared first,
    // so without a usable list there are no colours to show and stepSkin stores nothing.
    skinColor.clear();
    const auto colors = properties.find("skinColor");
    if (colors == properties.end() || !colors->is_array()) {
        return;
    }
    for (const auto& entry : *colors) {
        if (!entry.is_array() || entry.size() != 4) {
            platform::Log("UISettingController: a skin colour is not [r, g, b, a]");
            continue;
        }
        skinColor.push_back(engine::Color{entry[0].get<float>(), entry[1].get<float>(),
                                          entry[2].get<float>(), entry[3].get<float>()});
    }
}

// ---------------------------------------------------------------------------------------------
// Opening

void UISettingController::Awake() {
    CanUnloadPause = false;
    findParts();
    online = OnlineGames();
    if (online != nullptr) {
        addAccountRow();
    }
    settings.ShowCurrent();
    isTapped.fill(false);
    // Placed before the first frame is drawn, so the controls never show at their resting
    // place before they rise.
    panel.Prepare(panelObject);
    setBackgroundAlpha(0.0f);
    bindControls();
}

void UISettingController::Start() {
    setLanguage();
    configDataInstance = &ConfigDataController::Instance();
    currentSkinId = oldSkinId = configDataInstance->GetSkinId();
    showSkinColor();
    settings.ShowStored(*configDataInstance);
    MenuObject = World().FindWithTag("MenuController");
    if (MenuObject == nullptr) {
        platform::Log("UISettingController: no MenuController in the scene");
    }
}

void UISettingController::findParts() {
    engine::SceneObject& root = Object();
    settings.FindParts(root, Owner,
                       {.colorblindToggle = "ColorblindToggle",
                        .signPattern = "SignPattern",
                        .langLeft = "LangLeft",
                        .langRight = "LangRight"});
    skinImage = PartComponent<engine::Image>(root, "SkinColor", Owner);
    const SlidingScreenParts parts = FindSlidingScreenParts(root, Owner);
    BackGroundImage = parts.background;
    panelObject = parts.panel;
}

void UISettingController::bindControls() {
    engine::SceneObject& root = Object();
    bindButton(root, "Pause_Close", [this] { TapCloseButton(); });
    bindButton(root, "Pause_Review", [this] { TapReviewButton(); });
    bindButton(root, "PrivacyPolicy", [this] { TapPrivacyPolicyButton(); });
    bindButton(root, "LangLeft", [this] { TapLangLeftButton(); });
    bindButton(root, "LangRight", [this] { TapLangRightButton(); });
    bindButton(root, "SkinColorLeft", [this] { TapSkinColorLeft(); });
    bindButton(root, "SkinColorRight", [this] { TapSkinColorRight(); });
    settings.BindControls([this] { afterLanguageChange(); }, nullptr);
}

void UISettingController::setLanguage() {
    static constexpr std::pair<const char*, const char*> Labels[] = {
        {"Pause_SfxLabel", "SfxSlider"},     {"Pause_MusicLabel", "MusicSlider"},
        {"Pause_CloseLabel", "CloseButton"}, {"Pause_ReviewLabel", "ReviewButton"},
        {"LanguageLabel", "LangLabel"},      {"LanguageSelected", "LangSelected"},
        {"ColorLabel", "ThemeLabel"},        {"ColorblindLabel", "Colorblind"},
        {"PrivacyPolicyLabel", "Privacy"},
    };
    for (const auto& [label, key] : Labels) {
        SetScreenLabel(FindPart(Object(), label, Owner), ScreenMessage(key));
    }
    if (accountRow != nullptr) {
        SetScreenLabel(accountRow->FindChild("AccountLabel"), ScreenText("Account"));
        shownAccountName.clear();
        showAccountName();
    }
}

void UISettingController::showSkinColor() {
    const auto at = static_cast<std::size_t>(currentSkinId);
    // An id that is negative or beyond the configured colours leaves the image's colour as it is.
    if (skinImage != nullptr && currentSkinId >= 0 && at < skinColor.size()) {
        skinImage->color = skinColor[at];
    }
}

// ---------------------------------------------------------------------------------------------
// Each frame

void UISettingController::Update() {
    showAccountName();
    // The account's panel takes the back key while it is open.
    if (!accountPanel && World().BackKeyDown()) {
        TapCloseButton();
        return;
    }
    const float dt = World().DeltaTime();
    stepBackground(dt);
    openTime += dt;
    panel.StepUp(openTime);
    if (IsTapped(ButtonType::Close)) {
        stepClose(dt);
    }
}

void UISettingController::setBackgroundAlpha(float alpha) {
    // The number is kept even when no image was found, since stepClose counts down from it.
    backgroundAlpha = alpha;
    if (BackGroundImage != nullptr) {
        BackGroundImage->color.a = alpha;
    }
}

void UISettingController::stepBackground(float deltaTime) {
    if (backgroundShown) {
        return;
    }
    // The timer may overshoot the goal, but the alpha is capped at it. With a goal of 0.8, a step
    // from 0.79 to 0.84 draws 0.8 and ends the fade in that same frame.
    if (updateTimeBackgroundColor <= goalShowingAlphaColor) {
        updateTimeBackgroundColor += FadeRate * deltaTime;
        setBackgroundAlpha(std::min(updateTimeBackgroundColor, goalShowingAlphaColor));
    }
    backgroundShown = updateTimeBackgroundColor > goalShowingAlphaColor;
}

void UISettingController::stepClose(float deltaTime) {
    if (CanUnloadPause) {
        return;
    }
    closeTime += deltaTime;
    panel.StepDown(closeTime);
    if (!backgroundHidden) {
        const float alpha = backgroundAlpha - FadeRate * deltaTime;
        backgroundHidden = alpha < goalHidingAlphaColor;
        setBackgroundAlpha(std::max(alpha, goalHidingAlphaColor));
    }
    // Child 0 leaves last; an empty panel has nothing to wait for.
    if (!panel.DownFinished()) {
        return;
    }
    CanUnloadPause = true;
    // The menu destroys this screen when it hears Menu; what the switch needs is copied first.
    engine::World& world = World();
    const std::int32_t chosen = currentSkinId;
    const bool skinChanged = currentSkinId != oldSkinId;
    if (MenuObject != nullptr) {
        MenuObject->Broadcast(&IReceiveMenuStatus::OnReceiveMenuStatus, MenuStatus::Menu);
    }
    if (skinChanged) {
        ChangeSkin(world, chosen);
    }
}

// ---------------------------------------------------------------------------------------------
// The account, with an online side

namespace {

// The rows as they stand with the Account row among them: closer, so the buttons keep their
// places.
constexpr std::pair<const char*, float> OnlineRows[] = {
    {"SfxRow", 205.0f},  {"MusicRow", 160.0f},     {"LanguageRow", 115.0f},
    {"ColorRow", 70.0f}, {"ColorblindRow", 25.0f},
};
constexpr float AccountRowY = -20.0f;
constexpr engine::Vec2 AccountButtonSize{150.0f, 34.0f};

void copyLabel(engine::SceneObject* from, engine::Label& to) {
    const auto* label = from != nullptr ? from->GetComponent<engine::Label>() : nullptr;
    if (label != nullptr) {
        to.font = label->font;
        to.fontSize = label->fontSize;
        to.color = label->color;
        to.size = label->size;
        to.align = label->align;
    }
    to.bestFit = true;
}

engine::Color colorOf(engine::SceneObject* object, engine::Color otherwise) {
    if (const auto* image = object != nullptr ? object->GetComponent<engine::Image>() : nullptr) {
        return image->color;
    }
    return otherwise;
}

engine::Color labelColorOf(engine::SceneObject* object, engine::Color otherwise) {
    if (const auto* label = object != nullptr ? object->GetComponent<engine::Label>() : nullptr) {
        return label->color;
    }
    return otherwise;
}

} // namespace

// Built from the screen's own parts (the language row's label, the close button's look), so
// the row wears each theme's colours without a template of its own.
void UISettingController::addAccountRow() {
    engine::SceneObject& root = Object();
    if (panelObject == nullptr) {
        return;
    }
    for (const auto& [name, y] : OnlineRows) {
        if (engine::SceneObject* row = FindPart(root, name, Owner)) {
            row->SetLocalPosition({0.0f, y, 0.0f});
        }
    }
    engine::World& world = World();
    accountRow = &world.CreateObject("AccountRow", panelObject);
    accountRow->SetLocalPosition({0.0f, AccountRowY, 0.0f});
    engine::SceneObject& label = world.CreateObject("AccountLabel", accountRow);
    label.SetLocalPosition({-82.0f, 0.0f, 0.0f});
    copyLabel(FindPart(root, "LanguageLabel", Owner), label.AddComponent<engine::Label>());

    engine::SceneObject& button = world.CreateObject("AccountButton", accountRow);
    button.SetLocalPosition({62.0f, 0.0f, 0.0f});
    auto& image = button.AddComponent<engine::Image>();
    image.sprite = "RoundedRect";
    image.size = AccountButtonSize;
    image.cornerRadius = 9.0f;
    image.color = colorOf(FindPart(root, "LangRight", Owner), image.color);
    button.AddComponent<engine::Button>().onClick = [this] { TapAccountButton(); };
    engine::SceneObject& name = world.CreateObject("AccountName", &button);
    auto& text = name.AddComponent<engine::Label>();
    copyLabel(FindPart(root, "Pause_CloseLabel", Owner), text);
    text.fontSize = 14.0f;
    text.size = {AccountButtonSize.x - 10.0f, AccountButtonSize.y - 6.0f};
    accountRow->AddComponent<MirroredRow>();
}

void UISettingController::showAccountName() {
    if (accountRow == nullptr) {
        return;
    }
    std::string name = online->AccountName();
    if (name.empty()) {
        name = ScreenText("Account_NotSignedIn");
    }
    if (name != shownAccountName) {
        shownAccountName = name;
        SetScreenLabel(accountRow->FindChild("AccountButton/AccountName"), name);
    }
}

void UISettingController::TapAccountButton() {
    if (online == nullptr || accountPanel || IsTapped(ButtonType::Close)) {
        return;
    }
    PlayButtonSound();
    engine::SceneObject& root = Object();
    UIAccountPanel::Look look;
    look.card = colorOf(FindPart(root, "Card", Owner), look.card);
    look.button = colorOf(FindPart(root, "Pause_Close", Owner), look.button);
    look.buttonText = labelColorOf(FindPart(root, "Pause_CloseLabel", Owner), look.buttonText);
    look.text = labelColorOf(FindPart(root, "LanguageLabel", Owner), look.text);
    accountPanel = MakeHandle(UIAccountPanel::Open(World(), *online, look));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UISettingController::TapCloseButton() {
    if (IsTapped(ButtonType::Close)) {
        return;
    }
    PlayButtonSound();
    if (configDataInstance != nullptr) {
        settings.StoreInto(*configDataInstance);
        if (!configDataInstance->SaveData()) {
            platform::Log("UISettingController: the settings could not be saved");
        }
    }
    isTapped[index(ButtonType::Close)] = true;
    updateTimeBackgroundColor = goalShowingAlphaColor;
    backgroundShown = true;
    panel.StopRising();
}

// The flag is raised even when there is no review manager, and it is not lowered afterwards as the
// privacy policy's is, so later taps are ignored.
void UISettingController::TapReviewButton() {
    if (IsTapped(ButtonType::Review)) {
        return;
    }
    PlayButtonSound();
    if (ReviewManager* review = ReviewManager::Instance(World())) {
        review->RequestReviewDeepLink();
    }
    isTapped[index(ButtonType::Review)] = true;
}

void UISettingController::TapPrivacyPolicyButton() {
    if (IsTapped(ButtonType::PrivacyPolicy)) {
        return;
    }
    // Up only while this call runs: it blocks a second entry while the page is being opened, and
    // later taps can open the page again.
    isTapped[index(ButtonType::PrivacyPolicy)] = true;
    PlayButtonSound();
    const std::string address =
        PrivacyPolicyAddress(PrivacyPolicyBaseAddress(), Lang::Instance().GetLangType());
    if (address.empty()) {
        platform::Log("UISettingController: this build has no privacy policy address");
    } else {
        OpenWebPage(address);
    }
    isTapped[index(ButtonType::PrivacyPolicy)] = false;
}

// ---------------------------------------------------------------------------------------------
// Settings

void UISettingController::SetSfxVolume() {
    settings.SetSfxVolume();
}

void UISettingController::SetMusicVolume() {
    settings.SetMusicVolume();
}

void UISettingController::TapLangLeftButton() {
    settings.TapLangLeftButton();
}

void UISettingController::TapLangRightButton() {
    settings.TapLangRightButton();
}

// The menu behind the screen follows the language at once.
void UISettingController::afterLanguageChange() {
    if (MenuObject != nullptr) {
        MenuObject->Broadcast(&IChangeLanguage::OnChangeLanguage, settings.LangId());
    }
    // After the menu has loaded the browsed language's texts, which the Account row reads.
    setLanguage();
}

void UISettingController::TapSkinColorLeft() {
    stepSkin(-1);
}

void UISettingController::TapSkinColorRight() {
    stepSkin(1);
}

// At either end the choice stays where it is and nothing is stored.
void UISettingController::stepSkin(std::int32_t step) {
    PlayButtonSound();
    // With three colours last is 2: from 2 a step of 1 gives 3, which is refused, and the choice
    // stays 2. With no colours last is -1, and std::max lifts the upper bound to 0 because
    // std::clamp needs its bounds in order.
    const auto last = static_cast<std::int32_t>(skinColor.size()) - 1;
    const std::int32_t next = currentSkinId + step;
    if (next < 0 || next > last) {
        currentSkinId = std::clamp(next, 0, std::max(last, 0));
        return;
    }
    currentSkinId = next;
    showSkinColor();
    if (configDataInstance != nullptr) {
        // The configuration hears of the choice at once, but the skin in use changes only when
        // stepClose finishes.
        configDataInstance->SetSkinId(currentSkinId);
    }
}

void UISettingController::SetColorblindToggle() {
    settings.SetColorblindToggle();
}

} // namespace zt
