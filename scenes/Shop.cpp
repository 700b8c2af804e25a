#include "scenes/Shop.h"

#include <cctype>

#include "globals/game_context.h"
#include "scenes/Home.h"
#include "scenes/huds/TopHUD.h"
#include "scenes/shown_values.h"

namespace bonewild {
namespace {

constexpr const char* kPictureDir = "textures/homes/";
// The buy popup's line under the description, and its tints when the bones fall short.
constexpr const char* kDescBuy = "HOME_BUY_ITEM_DESC";
constexpr const char* kDescNoBuy = "HOME_BUY_ITEM_DESC_NO_BUY";
constexpr platform::Tint kNoBuyRed{1.0, 0.1, 0.1, 1.0};
constexpr platform::Tint kNoBuyGrey{0.5, 0.5, 0.5, 1.0};

std::string upper(std::string_view word) {
    std::string out(word);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string Shop::open_picture(const GlobalItemParam::Kind& kind) {
    return std::string(kPictureDir) + "shop_" + std::string(kind.picture_word) + ".png";
}

std::string Shop::locked_picture(const GlobalItemParam::Kind& kind) {
    return std::string(kPictureDir) + "shop_" + std::string(kind.picture_word) + "_level.png";
}

std::string Shop::overview_key(const GlobalItemParam::Kind& kind, std::string_view part) {
    return "HOME_BUY_ITEM_OVERVIEW_" + upper(kind.picture_word) + "_" + std::string(part);
}

// The lock is strict: a hero exactly at the kind's level may buy it.
bool Shop::is_open_at(const GlobalItemParam::Kind& kind, std::int64_t lv) {
    return kind.type_name == kAlwaysOpen || lv >= kind.lv;
}

void Shop::bind(platform::UiBinder& ui) {
    shop_popup_ = ui.get<platform::Popup>("ShopPopup");
    auto* close = ui.get<platform::Button>("ShopPopup/Btn_Close");
    auto* shop_bg = ui.get<platform::Control>("ShopBg");
    const auto catalogue = GlobalItemParam::catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const std::string slot = "ShopPopup/" + std::string(catalogue[i].type_name);
        slots_[i] = ui.get<platform::Control>(slot);
        icons_[i] = ui.get<platform::Picture>(slot + "/Icon");
        prices_[i] = ui.get<platform::Label>(slot + "/Price");
        stats_[i].bind(ui, slot + "/Stats");
        locks_[i] = ui.get<platform::Control>(slot + "/LockLv");
        lock_levels_[i] = ui.get<platform::Label>(slot + "/LockLv/Num");
    }
    buy_popup_ = ui.get<platform::Popup>("BuyItemPopup");
    auto* buy_bg = ui.get<platform::Control>("BuyItemBg");
    item_icon_ = ui.get<platform::Picture>("BuyItemPopup/ItemIcon");
    item_name_ = ui.get<platform::Label>("BuyItemPopup/ItemName");
    item_desc_ = ui.get<platform::Label>("BuyItemPopup/ItemDesc");
    desc_ = ui.get<platform::Label>("BuyItemPopup/Desc");
    buy_ok_ = ui.get<platform::Button>("BuyItemPopup/Btn_Ok");
    buy_price_ = ui.get<platform::Label>("BuyItemPopup/Btn_Ok/Price");
    auto* buy_cancel = ui.get<platform::Button>("BuyItemPopup/Btn_Cancel");
    if (!ui.ok()) return;

    // Nothing else closes the shop: its dim area and its close button do, so that the player
    // is never kept in it.
    shop_bg->gui_input.connect(&home_, [this](platform::Vec2) { shop_popup_->hide(); });
    close->gui_input.connect(&home_, [this](platform::Vec2) {
        game(home_).global().sound_click_1->play();
        shop_popup_->hide();
    });
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const GlobalItemParam::Kind& kind = catalogue[i];
        slots_[i]->gui_input.connect(&home_, [this, &kind](platform::Vec2) { on_slot(kind); });
    }
    buy_ok_->gui_input.connect(&home_, [this](platform::Vec2) { buy(); });
    buy_cancel->gui_input.connect(&home_, [this](platform::Vec2) {
        game(home_).global().sound_click_1->play();
        close_buy_item();
    });
    buy_bg->gui_input.connect(&home_, [this](platform::Vec2) { close_buy_item(); });
    buy_popup_->hidden.connect(&home_, [this] { buy_item_type.reset(); });
    // Back closes each the way its own button does.
    shop_popup_->set_back_control(close);
    buy_popup_->set_back_control(buy_cancel);
}

bool Shop::is_open() const {
    return shop_popup_ && shop_popup_->is_open();
}

bool Shop::buy_item_is_open() const {
    return buy_popup_ && buy_popup_->is_open();
}

// The pictures are chosen at each opening; the level cannot change on the home screen.
void Shop::open() {
    const std::int64_t lv = game(home_).data().userData.lv;
    const auto catalogue = GlobalItemParam::catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const GlobalItemParam::Kind& kind = catalogue[i];
        prices_[i]->set_number(kind.price);
        stats_[i].show(kWeaponBonuses[i]);  // the bonus rows follow the catalogue
        lock_levels_[i]->set_number(kind.lv);
        locks_[i]->set_visible(!is_open_at(kind, lv));
        slots_[i]->set_inert(!is_open_at(kind, lv));  // the keyboard's focus passes a locked kind
        if (kind.type_name == kAlwaysOpen) continue;  // its layout picture stays
        icons_[i]->set_picture(lv < kind.lv ? locked_picture(kind) : open_picture(kind));
    }
    shop_popup_->popup();
}

nlohmann::json Shop::shown_lock_level(std::size_t kind) const {
    const platform::Label* num = lock_levels_.at(kind);
    if (!num || !locks_[kind]->visible_in_tree()) return nullptr;
    return shown_number(*num);
}

// A locked kind ignores the touch altogether, without a sound.
void Shop::on_slot(const GlobalItemParam::Kind& kind) {
    if (!is_open_at(kind, game(home_).data().userData.lv)) return;
    game(home_).global().sound_click_1->play();
    open_buy_item(std::string(kind.type_name));
}

void Shop::open_buy_item(const std::string& type) {
    const GlobalItemParam::Kind* kind = nullptr;
    for (const auto& k : GlobalItemParam::catalogue())
        if (k.type_name == type) kind = &k;
    if (!kind) {
        game(home_).log().error("The shop sells no weapon named '" + type + "'");
        return;
    }
    buy_item_type = type;
    item_icon_->set_picture(open_picture(*kind));
    item_name_->set_text(overview_key(*kind, "NAME"));
    item_desc_->set_text(overview_key(*kind, "DESC"));
    buy_price_->set_number(kind->price);
    // Bones equal to the price suffice.
    isBuyable = game(home_).data().userData.bone_point >= kind->price;
    desc_->set_text(isBuyable ? kDescBuy : kDescNoBuy);
    desc_->set_modulate(isBuyable ? platform::Tint::white() : kNoBuyRed);
    buy_ok_->set_modulate(isBuyable ? platform::Tint::white() : kNoBuyGrey);
    buy_popup_->popup();
}

// Its hidden response forgets the kind.
void Shop::close_buy_item() {
    buy_popup_->hide();
}

// The affordability was decided when the popup opened. One opening buys one piece: the popup
// closes with the purchase, and a press that comes after it in the same frame finds no kind.
void Shop::buy() {
    if (!isBuyable || !buy_item_type || !buy_popup_->is_open()) return;
    const GlobalItemParam::Kind* kind = GlobalItemParam::kind_of(*buy_item_type);
    if (!kind) return;
    GameContext& g = game(home_);
    g.global().sound_coin->play();
    UserData& d = g.data().userData;
    d.bone_point -= kind->price;  // never below 0: the bones sufficed
    const std::int64_t durability = kind->hp;
    home_.top()._set_bone_point();
    std::string name = g.utils().create_unique_name(*buy_item_type);
    d.items.push_back({std::move(name), durability, durability});
    close_buy_item();
    home_._open_result("HOME_RESULT_BOUGHT_ITEM");
    home_._refresh_item_and_equip();
}

}  // namespace bonewild
