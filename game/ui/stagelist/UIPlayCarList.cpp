/*
 * Builds a row of numbered cars from a template and switches their used marks. SetItemList
 * replaces the whole row and hands each new car its number through SetInfo; UnUseCar later finds
 * cars by that number. A reference that no longer resolves is passed over.
 */
#include "game/ui/stagelist/UIPlayCarList.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace game {

void UIStageCar::Reflect(engine::Fields<UIStageCar>& f) {
    f("carNo", &UIStageCar::carNo)("image", &UIStageCar::image)("used", &UIStageCar::used)("empty", &UIStageCar::empty);
}

// Also clears the used mark, so a new car starts unmarked whatever state the template was saved
// in.
void UIStageCar::SetInfo(int no) {
    carNo = no;
    empty = false;
    UnUseCar();
}

void UIStageCar::UseCar() {
    if (engine::GameObject* go = used.Get()) go->SetActive(true);
}

void UIStageCar::UnUseCar() {
    if (engine::GameObject* go = used.Get()) go->SetActive(false);
}

void UIScrollViewPlayCarList::Reflect(engine::Fields<UIScrollViewPlayCarList>& f) {
    f("itemBase", &UIScrollViewPlayCarList::itemBase)("item", &UIScrollViewPlayCarList::item)(
        "viewPort", &UIScrollViewPlayCarList::viewPort)("itemList", &UIScrollViewPlayCarList::itemList);
}

void UIScrollViewPlayCarList::SetItemList(const std::vector<int>& numbers) {
    for (auto& car : itemList)
        if (UIStageCar* c = car.Get()) engine::Destroy(c->gameObject());
    itemList.clear();
    // Without an itemBase the cars go directly under this object.
    engine::Transform* parent = itemBase ? itemBase->transform() : transform();
    for (int no : numbers) {
        engine::GameObject* go = engine::Instantiate(item, engine::InstantiateOptions::Under(parent));
        UIStageCar* car = go ? go->GetComponent<UIStageCar>() : nullptr;
        if (!car) {
            engine::Log::Info("UIStageCar null !!!");
            if (go) engine::Destroy(go);
            // A number whose car could not be made is skipped, so itemList can be shorter than
            // numbers and its indexes need not match.
            continue;
        }
        car->SetInfo(no);
        itemList.emplace_back(car);
    }
}

// Does not stop at the first match: a list built from 3, 5, 3 has both cars numbered 3 cleared.
void UIScrollViewPlayCarList::UnUseCar(int no) {
    for (auto& car : itemList)
        if (UIStageCar* c = car.Get(); c && c->GetNo() == no) c->UnUseCar();
}

}  // namespace game
